#pragma once
// The shell's seams as the tests set them: the executable's path and show command, the
// resources with some names hidden, the decimal separator, and every box taken down instead of
// shown.

#include "components/shell/message_box.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"

#include <QSet>

#include <optional>
#include <string>
#include <vector>

namespace race {

class TestSystem final : public SystemQuery {
 public:
  TestSystem(std::string path, StartupShow show) : path_(std::move(path)), show_(show) {}
  std::string ExecutablePath() const override { return path_; }
  StartupShow StartupShowCommand() const override { return show_; }

 private:
  std::string path_;
  StartupShow show_;
};

// The embedded resources without the names in `hidden`.
class TestResources final : public ResourceLookup {
 public:
  std::optional<QByteArray> Find(const QString& name) const override {
    if (hidden.contains(name)) return std::nullopt;
    return EmbeddedResources().Find(name);
  }
  QSet<QString> hidden;
};

class TestLocale final : public LocaleQuery {
 public:
  std::optional<std::string> DecimalSeparator() const override { return separator; }
  std::optional<std::string> separator = ".";
};

}  // namespace race
