#pragma once
// TApplication: the application object. It does the start-up in its fixed order, holds the
// title and the icon, owns the windows made through CreateForm, runs the loop, and is the
// one error guard that every event passes through (notify): an error that escapes the
// handling of an event is reported in a box and the loop goes on. Closing the main window
// ends the loop; the shutdown then hides and destroys the windows. The end of the session
// (SIGTERM, SIGHUP, SIGINT) closes the main window as its close box does.
//
// It reads no command line and no environment of its own; QApplication is given a command
// line of one argument, the title.

#include "components/controls/handler_host.h"
#include "components/shell/blocked_windows.h"
#include "components/shell/message_box.h"
#include "components/shell/run_time_start.h"
#include "components/shell/session_end.h"
#include "components/shell/system.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace race {

class Exception;
class LocaleQuery;
class ResourceLookup;

// Takes a box instead of showing it; a test answers every box this way.
using MessageBoxAnswerer = std::function<void(const MessageBoxRequest& request)>;

class TApplication : private RunTimeStart, public QApplication, public HandlerHost {
 public:
  // `system`, `resources` and `locale` must outlive the application object. Throws Exception
  // with the line to write when the display's screen cannot be drawn on.
  TApplication(const SystemQuery& system, const ResourceLookup& resources,
               const LocaleQuery& locale);
  ~TApplication() override;

  // The program installs no initialisation hook, so there is nothing to do here.
  void Initialize() {}

  // Makes a window of class T and loads its stored description. `reference` points at the
  // new window before the description is loaded, so that handlers run during loading reach
  // it; on failure it is reset to nullptr and the error goes on. The first window made
  // becomes the main window.
  template <class T>
  void CreateForm(T*& reference);

  // Shows the main window as the start-up show command asks, runs the loop until the
  // application is terminated, then shuts down. Returns at once without a main window.
  void Run();
  // Ends the loop at its next step, or keeps it from running when it has not started yet; the
  // windows stay on screen until the shutdown.
  void Terminate();

  const QString& Title() const { return title_; }
  QWidget* MainForm() const { return main_form_; }

  // EAbort: nothing. Another Exception: ShowErrorBox. Anything else: the "Application Error"
  // box. A mouse grab, a pressed button and a control's drag are ended first. The sender is
  // not used.
  void ReportError(std::exception_ptr error, QObject* sender) override;
  // The message by the full-stop rule, the title as caption, on the active window's monitor.
  void ShowErrorBox(const Exception& error);
  // The "Application Error" box: the error's class, this module, an offset, the message.
  void ShowApplicationError(std::exception_ptr error);

  // The one way every box is shown: modal, every other visible top-level window taking no
  // input while it is open (yet drawn as usual, not greyed), and afterwards the window that was
  // active activated again with the focus on the control that had it.
  void MessageBox(const MessageBoxRequest& request);
  void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { answerer_ = std::move(answerer); }

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs one handler of the program from inside the toolkit's handling of an event. An error
  // that escapes it waits here and is reported by notify once the toolkit's own frames have
  // returned: those are built without unwinding cleanup, so no exception may cross them.
  // Outside the handling of an event the error goes on to the caller.
  void RunHandler(const std::function<void()>& handler) override;

 protected:
  bool event(QEvent* event) override;

 private:
  struct OwnedForm {
    std::unique_ptr<QWidget> form;
    std::function<void()> forget;  // resets the caller's reference
  };

  void AdoptForm(QWidget* form, std::function<void()> forget);
  void ShowMainForm();
  void FollowMainForm(const QEvent& event);
  void ReportAfterPaint(std::exception_ptr error);
  void EndSession();
  void RefreshSettings();
  void Shutdown();

  const SystemQuery& system_;
  const ResourceLookup& resources_;
  const LocaleQuery& locale_;
  const QString title_;
  QPointer<QWidget> main_form_;
  std::vector<OwnedForm> owned_forms_;
  BlockedWindows blocked_windows_;
  MessageBoxAnswerer answerer_;
  int notify_depth_ = 0;
  bool terminated_ = false;           // until the shutdown
  std::exception_ptr pending_error_;  // the first error a handler left during an event
  SessionEnd session_end_{[this] { EndSession(); }};
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  auto form = std::make_unique<T>();
  reference = form.get();
  try {
    form->InitFromResource(resources_);
  } catch (...) {
    reference = nullptr;
    throw;
  }
  AdoptForm(form.release(), [&reference] { reference = nullptr; });
}

}  // namespace race
