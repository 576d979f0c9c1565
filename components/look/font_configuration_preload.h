#pragma once
// Loads fontconfig's configuration and font caches on a thread of its own while the main
// thread connects to the display and builds the application object. Parsing the
// configuration is the largest single step of a start (a third of its instructions), and the
// toolkit only needs it once the first window font is resolved, so on a machine with a second
// processor it runs beside the start instead of in its path. The configuration loaded is the
// one the toolkit would load itself: the same files, the same fonts, the same pixels.

#include <thread>

namespace race {

class FontConfigurationPreload {
 public:
  FontConfigurationPreload();
  // Waits for the load if Wait() has not.
  ~FontConfigurationPreload() = default;
  FontConfigurationPreload(const FontConfigurationPreload&) = delete;
  FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

  // Returns once the configuration is loaded. Call before anything resolves a font, so that
  // the toolkit finds the configuration in place instead of loading a second one beside it.
  void Wait();

 private:
  std::jthread loader_;
};

}  // namespace race
