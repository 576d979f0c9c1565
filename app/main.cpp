// race: the calculator's window.
#include "app/entry.h"
#include "components/application.h"
#include "components/resource_lookup.h"
#include "components/system.h"
#include "core/decimal_mark.h"

int main() {
  const race::LinuxSystem system;
  const race::SystemLocaleQuery locale;
  race::TApplication application(system, race::EmbeddedResources(), locale);
  return race::RunEntry(application);
}
