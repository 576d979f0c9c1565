// race: the calculator's window.
#include "app/entry.h"
#include "components/shell/application.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"
#include "core/errors.h"

#include <cstdio>

int main() {
  const race::LinuxSystem system;
  const race::SystemLocaleQuery locale;
  try {
    race::TApplication application(system, race::EmbeddedResources(), locale);
    // The desktop entry it is installed with, which Wayland compositors match by the app id.
    race::TApplication::setDesktopFileName(QStringLiteral("race"));
    return race::RunEntry(application);
  } catch (const race::Exception& error) {
    // Only a display that cannot be drawn on ends here: no box could show it.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
