/*
 * Starts the application with setup and Form1's creation guarded, so their exceptions reach the
 * error box; Run is outside.
 */
#include "app/entry.h"

#include "components/shell/application.h"
#include "ui/unit1.h"

namespace race {

int RunEntry(TApplication& application) {
  try {
    application.Initialize();
    application.CreateForm(Form1);
  } catch (...) {
    application.ShowApplicationError(std::current_exception());
    return 1;
  }
  application.Run();
  return 0;
}

}  // namespace race
