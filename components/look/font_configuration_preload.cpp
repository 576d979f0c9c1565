#include "components/look/font_configuration_preload.h"

#include "components/look/classic_font.h"

namespace race {

// Without a configuration fontconfig reports the failure and the toolkit, which calls FcInit
// again, falls back as it always would: nothing to report here. Without a locale of its own
// the load runs here, before the application object exists, which is just as safe.
FontConfigurationPreload::FontConfigurationPreload()
    : thread_locale_(newlocale(LC_ALL_MASK, "C", locale_t{})) {
  if (!thread_locale_) {
    InstallFontSubstitutes();
    return;
  }
  loader_ = std::jthread([locale = thread_locale_] {
    uselocale(locale);
    InstallFontSubstitutes();
  });
}

FontConfigurationPreload::~FontConfigurationPreload() {
  Wait();
  if (thread_locale_) freelocale(thread_locale_);
}

void FontConfigurationPreload::Wait() {
  if (loader_.joinable()) loader_.join();
}

}  // namespace race
