#include "components/controls/handler_host.h"

#include <QCoreApplication>

namespace race {

// The application object is the host by what it is, so there is nothing to install or reset.
HandlerHost* CurrentHandlerHost() {
  return dynamic_cast<HandlerHost*>(QCoreApplication::instance());
}

void RunProgramHandler(const std::function<void()>& handler) {
  if (HandlerHost* host = CurrentHandlerHost()) {
    host->RunHandler(handler);
  } else {
    handler();
  }
}

}  // namespace race
