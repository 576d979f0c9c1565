#include "components/look/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>

namespace race {

// Without a configuration fontconfig reports the failure and the toolkit, which calls FcInit
// again, falls back as it always would: nothing to report here.
FontConfigurationPreload::FontConfigurationPreload() : loader_([] { FcInit(); }) {}

void FontConfigurationPreload::Wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace race
