#pragma once
// Loads fontconfig's configuration and font caches, and declares the window font's stored name
// (InstallFontSubstitutes), on a thread of its own while the main thread connects to the
// display and builds the application object. Parsing the configuration is the largest single
// step of a start (a third of its instructions), and the toolkit only needs it once the first
// window font is resolved, so on a machine with a second processor it runs beside the start
// instead of in its path. The configuration loaded is the one the toolkit would load itself:
// the same files, the same fonts, the same pixels.
//
// The application object sets the locale from the environment (setlocale(LC_ALL, "")) while
// the thread runs, and fontconfig reads the locale as it parses numbers (localeconv, strtod).
// So the thread reads no locale that setlocale changes: it runs under a "C" locale of its own
// (uselocale), which parses the configuration's numbers as the files write them.

#include <locale.h>  // locale_t, newlocale, uselocale, freelocale (POSIX)

#include <thread>

namespace race {

class FontConfigurationPreload {
 public:
  FontConfigurationPreload();
  // Waits for the load if Wait() has not.
  ~FontConfigurationPreload();
  FontConfigurationPreload(const FontConfigurationPreload&) = delete;
  FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

  // Returns once the configuration is loaded. Call before anything resolves a font, so that
  // the toolkit finds the configuration in place instead of loading a second one beside it.
  void Wait();

 private:
  locale_t thread_locale_;  // made before the thread starts, freed after it ends
  std::jthread loader_;
};

}  // namespace race
