#include "components/shell/application.h"

#include "components/controls/grid/cancel_mode.h"
#include "components/graphics/jpeg_image.h"
#include "components/graphics/xpm_reader.h"
#include "components/look/classic_colors.h"
#include "components/look/classic_font.h"
#include "components/look/classic_style.h"
#include "components/shell/application_error_text.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "core/string_table.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <cxxabi.h>  // __cxa_current_exception_type, __cxa_demangle: the class of any thrown object
#include <dlfcn.h>   // dladdr: where the module holding a code address starts

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace race {

TApplication* Application = nullptr;

namespace {

// Qt's own fallback scheme (window and buttons #EFEFEF, highlight #308CC6) is what the
// platform theme gives when it found no desktop scheme to read.
bool IsToolkitFallback(const QPalette& palette) {
  return palette.color(QPalette::Window) == QColor(0xEF, 0xEF, 0xEF) &&
         palette.color(QPalette::Button) == QColor(0xEF, 0xEF, 0xEF) &&
         palette.color(QPalette::Highlight) == QColor(0x30, 0x8C, 0xC6) &&
         palette.color(QPalette::Base) == QColor(Qt::white);
}

// The class of the exception being handled, as its source spells it; our own classes
// without their namespace ("EConvertError", but "std::runtime_error").
std::string CaughtClassName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return "unknown";
  int status = 0;
  char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 ? demangled : type->name();
  std::free(demangled);
  const std::string_view own = "race::";
  if (name.starts_with(own)) name.erase(0, own.size());
  return name;
}

// How far `code` lies from the start of the module that holds it; 0 when it cannot be told.
std::uint32_t ModuleOffset(const void* code) {
  Dl_info info{};
  if (dladdr(code, &info) == 0 || !info.dli_fbase) return 0;
  return static_cast<std::uint32_t>(static_cast<const char*>(code) -
                                    static_cast<const char*>(info.dli_fbase));
}

bool IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// What a modal box must not take away from the user: the active window and its focus.
class FocusReturn {
 public:
  FocusReturn()
      : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}
  ~FocusReturn() {
    if (!window_) return;
    window_->activateWindow();
    if (focus_) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// A pressed button or a dragging control must not act on a release that comes after the box.
void CancelMouseMode() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->isDown()) button->setDown(false);
  }
  CancelModes();
}

}  // namespace

TApplication::TApplication(const SystemQuery& system, const ResourceLookup& resources,
                           const LocaleQuery& locale)
    : RunTimeStart(system, locale),
      QApplication(ArgumentCount(), Arguments()),
      system_(system),
      resources_(resources),
      locale_(locale),
      title_(StartTitle()) {
  DisplayConnected();
  Application = this;
  // Only the main window's close ends the loop, never the close of the last box.
  setQuitOnLastWindowClosed(false);
  LoadIcon();
  // Hints need nothing: tool tips are on by default, and no component has one. The notice of
  // changed settings needs no registration either: it arrives in event().
  UseClassicLook();
  RegisterJPEGImageClass();
}

TApplication::~TApplication() {
  Shutdown();
  UnregisterJPEGImageClass();
  Application = nullptr;
}

void TApplication::LoadIcon() {
  // Without MAINICON the windows keep the desktop's standard application icon.
  const std::optional<QByteArray> data = resources_.Find(QStringLiteral("MAINICON"));
  const QImage icon = data ? ReadXpm(*data) : QImage();
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void TApplication::UseClassicLook() {
  const QPalette desktop = palette();
  setStyle(CreateClassicStyle());
  setPalette(IsToolkitFallback(desktop) ? ClassicPalette() : desktop);
  InstallFontSubstitutes();
}

void TApplication::AdoptForm(QWidget* form, std::function<void()> forget) {
  owned_forms_.push_back({std::unique_ptr<QWidget>(form), std::move(forget)});
  if (main_form_) return;
  main_form_ = form;
  // The task bar reads the icon text. Qt never leaves a title empty (it puts the
  // application's name there), so an empty caption becomes one blank.
  form->setWindowIconText(title_);
  if (form->windowTitle().isEmpty()) form->setWindowTitle(QStringLiteral(" "));
  // A screen reader names the window by the task bar's name, not by the blank title.
  if (form->accessibleName().isEmpty()) form->setAccessibleName(title_);
}

void TApplication::Run() {
  if (!main_form_) return;
  ShowMainForm();
  if (!terminated_) exec();
  Shutdown();
}

void TApplication::ShowMainForm() {
  switch (StartShowCommand()) {
    case StartupShow::kMaximized:
      main_form_->showMaximized();
      break;
    case StartupShow::kMinimizedNoActivate:
      main_form_->showMinimized();
      break;
    case StartupShow::kDefault:
    case StartupShow::kNormal:
      main_form_->show();
      break;
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  exit(0);
}

void TApplication::EndSession() {
  if (main_form_) {
    main_form_->close();
  } else {
    Terminate();
  }
}

void TApplication::Shutdown() {
  terminated_ = false;
  for (QWidget* window : topLevelWidgets())
    window->hide();
  while (!owned_forms_.empty()) {
    OwnedForm owned = std::move(owned_forms_.back());
    owned_forms_.pop_back();
    owned.form.reset();
    owned.forget();
  }
}

TApplication::WindowsBlocked::WindowsBlocked(TApplication& application)
    : application_(application), outer_(std::move(application.blocked_windows_)) {
  for (QWidget* window : topLevelWidgets()) {
    if (window->isVisible() && window->isEnabled())
      application_.blocked_windows_.emplace_back(window);
  }
}

TApplication::WindowsBlocked::~WindowsBlocked() {
  application_.blocked_windows_ = std::move(outer_);
}

bool TApplication::IsBlocked(const QObject* receiver, const QEvent& event) const {
  if (blocked_windows_.empty() || !receiver->isWidgetType() || !IsInput(event)) return false;
  const QWidget* window = static_cast<const QWidget*>(receiver)->window();
  return std::find(blocked_windows_.begin(), blocked_windows_.end(), window) !=
         blocked_windows_.end();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  if (IsBlocked(receiver, *event)) return true;
  bool handled = true;
  ++notify_depth_;
  try {
    handled = QApplication::notify(receiver, event);
    if (receiver == main_form_) FollowMainForm(*event);
  } catch (...) {
    // Thrown past RunHandler: still reported, though the toolkit's frames it crossed were
    // not cleaned up.
    if (!pending_error_) pending_error_ = std::current_exception();
  }
  --notify_depth_;
  if (pending_error_) {
    std::exception_ptr error = std::exchange(pending_error_, nullptr);
    if (event->type() == QEvent::Paint) {
      ReportAfterPaint(std::move(error));
    } else {
      ReportError(std::move(error), receiver);
    }
  }
  return handled;
}

void TApplication::RunHandler(const std::function<void()>& handler) {
  if (notify_depth_ == 0) {
    handler();
    return;
  }
  try {
    handler();
  } catch (...) {
    if (!pending_error_) pending_error_ = std::current_exception();
  }
}

void TApplication::FollowMainForm(const QEvent& event) {
  if (event.type() == QEvent::Close && event.isAccepted()) Terminate();
}

void TApplication::ReportAfterPaint(std::exception_ptr error) {
  // No modal loop may run inside a paint: the box waits until the paint has finished.
  QMetaObject::invokeMethod(
      this, [this, error] { ReportError(error, nullptr); }, Qt::QueuedConnection);
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RefreshSettings();
  return QApplication::event(event);
}

void TApplication::RefreshSettings() {
  LoadDecimalMark(locale_);
}

void TApplication::ReportError(std::exception_ptr error, QObject*) {
  CancelMouseMode();
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    ShowErrorBox(e);
  } catch (...) {
    ShowApplicationError(std::current_exception());
  }
}

void TApplication::ShowErrorBox(const Exception& error) {
  const QWidget* active = activeWindow();
  QWidget* owner = main_form_ && main_form_->isVisible() ? main_form_.data() : nullptr;
  MessageBox({title_, QString::fromStdString(WithFullStop(error.Message())),
              active ? active->screen() : nullptr, owner});
}

void TApplication::ShowApplicationError(std::exception_ptr error) {
  std::string class_name;
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    class_name = CaughtClassName();
    message = e.what();
  } catch (...) {
    class_name = CaughtClassName();
  }
  const std::string module = std::filesystem::path(system_.ExecutablePath()).filename().string();
  const std::string text =
      ApplicationErrorText(class_name, module, ModuleOffset(__builtin_return_address(0)), message);
  MessageBox({QString::fromUtf8(LoadStr(StringId::SApplicationError)), QString::fromStdString(text),
              nullptr});
}

void TApplication::MessageBox(const MessageBoxRequest& request) {
  const FocusReturn focus_return;
  const WindowsBlocked blocked(*this);
  if (answerer_) {
    answerer_(request);
  } else {
    ShowStopBox(request);
  }
}

}  // namespace race
