#pragma once
// TForm: the base of the program's windows. A window class derives from it, publishes its
// component fields and its event handlers in its constructor, and is then filled from its
// stored description by InitFromResource:
//
//   1. the description named after the class in capitals ("TForm1" → TFORM1) is read: the
//      window's own settings, then its components in stored order (form_reader.h);
//   2. the tab chain is built from the components' TabOrder;
//   3. scaling at load: on a screen whose logical resolution is not the stored PixelsPerInch,
//      the font height becomes height × resolution / PixelsPerInch, rounded (−11 → −14 at 120);
//      then, if the font's text height is not the stored TextHeight, every component's edges
//      are multiplied by measured / TextHeight, rounded. The window's outer size is not scaled;
//   4. Loaded() for every component, in creation order;
//   5. OnCreate; an error escaping it is reported at once and the creation goes on.
//
// Components sit at fixed places on a content area that scrolls: while the client area is
// smaller than the components' extent (the largest right and bottom edge), scroll bars show,
// scrolling moves all components together, and a control that gets the focus is scrolled
// into view. Resizing the window never moves a component.
//
// The stored Width and Height are the outer size, frame and title bar included: the client
// area is what the window manager's frame leaves of it, fitted again whenever the frame
// changes (in the normal state only: maximized, the window manager decides).
//
// Window settings it understands: Left, Top, Width, Height (the outer frame, on the screen),
// Caption, BorderStyle bsSizeable, BorderIcons, Color, Font.*, OldCreateOrder False, Position
// poDesigned, PixelsPerInch, TextHeight, OnCreate.

#include "components/look/classic_colors.h"
#include "components/shell/window_frame.h"
#include "components/stored/form_reader.h"
#include "core/errors.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QScrollArea;

namespace race {

class ComponentRegistry;
class ResourceLookup;

class TForm : public QWidget, public StoredWindow {
  Q_OBJECT

 public:
  explicit TForm(QWidget* parent = nullptr);

  // The class name that names the stored description: by default the meta-object's name
  // without its namespace ("race::TForm1" → "TForm1").
  virtual QString ClassName() const;

  // Loads the description of this class from `resources` with the program's component
  // classes. Throws Exception "Resource TForm1 not found" when there is none, and whatever
  // reading the description throws.
  void InitFromResource(const ResourceLookup& resources);
  // The same with the component classes of `components`.
  void InitFromResource(const ResourceLookup& resources, const ComponentRegistry& components);

  void SetStoredProperty(const QString& name, const StoredValue& value) override;
  void SetStoredEvent(const QString& name, TNotifyEvent handler) override;

  QWidget* ComponentParent() override;
  TNotifyEvent FindMethod(const QString& name) const override;
  void BindComponent(const QString& name, QWidget* component) override;

 protected:
  // Fills `field` with the component named `name` when the description is read.
  template <class T>
  void PublishField(const QString& name, T*& field) {
    fields_.insert(name, [name, &field](QWidget* component) {
      T* typed = dynamic_cast<T*>(component);
      if (typed == nullptr) {
        throw Exception("Component " + name.toStdString() + " has the wrong class");
      }
      field = typed;
    });
  }

  // Makes `method` of the window class F the handler named `name` in the description.
  template <class F>
  void PublishMethod(const QString& name, void (F::*method)(QObject* sender)) {
    static_assert(std::is_base_of_v<TForm, F>, "a handler is a method of the window class");
    methods_.insert(name,
                    [this, method](QObject* sender) { (static_cast<F*>(this)->*method)(sender); });
  }

  // The logical resolution of the screen the window is loaded on, in pixels per inch.
  virtual int LogicalPixelsPerInch() const;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ApplyWindowFlags();
  void ApplyColors();
  void ApplyTabOrder();
  void ScaleAtLoad();
  void ScaleComponents(int measured, int stored);
  void WatchComponents();
  void ScrollInView(const QWidget& control);
  void UpdateScrollExtent();
  void FitOuterSize();
  void RunOnCreate();

  QScrollArea* scroll_area_;
  QWidget* content_;
  std::vector<ReadComponent> components_;
  QHash<QString, std::function<void(QWidget*)>> fields_;
  QHash<QString, TNotifyEvent> methods_;
  TNotifyEvent on_create_;

  TColor color_ = TColor::clBtnFace;
  QSize outer_size_;
  std::optional<WindowFrame> frame_;  // from the first show on
  QMargins fitted_frame_;
  bool system_menu_ = true;
  bool minimize_box_ = true;
  bool maximize_box_ = true;
  int stored_pixels_per_inch_ = 0;  // 0: not stored, no scaling
  int stored_text_height_ = 0;
};

}  // namespace race
