#pragma once
// How a control hands a handler of the program to whoever reports its errors, without knowing
// the application object: the application object is the host, for as long as it lives, by
// implementing this interface. With no host a handler runs plainly and its error goes on to
// the caller, as it does in a test that makes controls without the program's shell.

#include <QObject>

#include <exception>
#include <functional>

namespace race {

class HandlerHost {
 public:
  // Runs one handler from inside the toolkit's handling of an event; an error that escapes it
  // is reported once the toolkit's own frames have returned.
  virtual void RunHandler(const std::function<void()>& handler) = 0;
  // Reports an error that a handler left at once, in the error box.
  virtual void ReportError(std::exception_ptr error, QObject* sender) = 0;

 protected:
  ~HandlerHost() = default;
};

// The host of this process, or nullptr.
HandlerHost* CurrentHandlerHost();

// Runs `handler` through the current host, or plainly when there is none.
void RunProgramHandler(const std::function<void()>& handler);

}  // namespace race
