// The one error guard: every event passes through notify, and every error that escapes the
// handling of one is reported here once the toolkit's own frames have returned.
#include "components/shell/application.h"

#include "components/shell/caught_error.h"
#include "components/shell/focus_return.h"
#include "components/shell/modal_input.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "core/string_table.h"

#include <utility>

namespace race {

bool TApplication::notify(QObject* receiver, QEvent* event) {
  if (blocked_windows_.Blocks(receiver, *event)) return true;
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
  const std::string text =
      ApplicationErrorTextOf(error, system_.ExecutablePath(), __builtin_return_address(0));
  MessageBox({QString::fromUtf8(LoadStr(StringId::SApplicationError)), QString::fromStdString(text),
              nullptr});
}

void TApplication::MessageBox(const MessageBoxRequest& request) {
  const FocusReturn focus_return;
  const BlockedWindows::Scope blocked(blocked_windows_);
  if (answerer_) {
    answerer_(request);
  } else {
    ShowStopBox(request);
  }
}

}  // namespace race
