#pragma once
// What the window-description tests share: a stand-in component that records what the reader
// hands it, a window that logs the order of loading, and a resource lookup from a map.

#include "components/shell/form.h"
#include "components/stored/component_registry.h"
#include "components/stored/resource_lookup.h"
#include "components/stored/stored_property.h"
#include "tools/form_compiler/form_compiler.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <string_view>

namespace race::testing {

// The stream of a description written in the readable text; graphic files come from `dir`.
inline QByteArray Compile(std::string_view text, const std::filesystem::path& dir = ".") {
  const std::string stream = CompileFormText(text, dir);
  return QByteArray(stream.data(), static_cast<qsizetype>(stream.size()));
}

class MapLookup : public ResourceLookup {
 public:
  explicit MapLookup(QMap<QString, QByteArray> resources) : resources_(std::move(resources)) {}
  std::optional<QByteArray> Find(const QString& name) const override {
    const auto found = resources_.constFind(name);
    if (found == resources_.constEnd()) return std::nullopt;
    return *found;
  }

 private:
  QMap<QString, QByteArray> resources_;
};

// A window of class "TForm1" that logs, in order, what happens to it and its components.
class LogWindow : public TForm {
 public:
  LogWindow() {
    PublishField(QStringLiteral("First"), first);
    PublishMethod(QStringLiteral("FormCreate"), &LogWindow::FormCreate);
    PublishMethod(QStringLiteral("Clicked"), &LogWindow::Clicked);
  }
  QString ClassName() const override { return QStringLiteral("TForm1"); }

  void FormCreate(QObject* sender) {
    log.append(QStringLiteral("FormCreate"));
    if (sender != this) log.append(QStringLiteral("wrong sender"));
  }
  void Clicked(QObject* sender) {
    log.append(QStringLiteral("Clicked by ") + sender->objectName());
  }

  QStringList log;
  QWidget* first = nullptr;
  int pixels_per_inch = 96;

 protected:
  int LogicalPixelsPerInch() const override { return pixels_per_inch; }
};

// Takes Caption and Kind, the event OnClick, and nothing else; logs every call to its window.
class StandIn : public QWidget, public TPersistent {
 public:
  explicit StandIn(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

  void SetStoredProperty(const QString& name, const StoredValue& value) override {
    if (name != u"Caption" && name != u"Kind") ThrowNoSuchProperty(name);
    Log(name + QStringLiteral(" = ") + Describe(value));
  }
  void SetStoredEvent(const QString& name, TNotifyEvent handler) override {
    if (name != u"OnClick") return TPersistent::SetStoredEvent(name, std::move(handler));
    on_click = std::move(handler);
    Log(name);
  }
  void Loaded() override {
    loaded_box = geometry();
    Log(QStringLiteral("Loaded"));
  }

  TNotifyEvent on_click;
  QRect loaded_box;

 private:
  static QString Describe(const StoredValue& value) {
    if (const auto* text = std::get_if<QString>(&value)) return *text;
    if (const auto* id = std::get_if<Identifier>(&value)) return id->name;
    return QStringLiteral("?");
  }
  void Log(const QString& entry) {
    if (auto* log_window = dynamic_cast<LogWindow*>(window())) {
      log_window->log.append(objectName() + QLatin1Char('.') + entry);
    }
  }
};

inline ComponentRegistry StandInRegistry() {
  ComponentRegistry registry;
  registry.Register<StandIn>(QStringLiteral("TStandIn"));
  return registry;
}

}  // namespace race::testing
