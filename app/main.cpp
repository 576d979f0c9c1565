// race: the calculator's window.
#include "app/entry.h"
#include "components/shell/application.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"

int main() {
  const race::LinuxSystem system;
  const race::SystemLocaleQuery locale;
  race::TApplication application(system, race::EmbeddedResources(), locale);
  // The desktop entry it is installed with, which Wayland compositors match by the app id.
  race::TApplication::setDesktopFileName(QStringLiteral("race"));
  return race::RunEntry(application);
}
