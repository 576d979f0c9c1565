// The calculator as the start-up benchmark starts it: the program's own entry, with a hook
// that reports the end of the first paint pass that shows the decoded picture, then closes
// the window as the user would.
#include "app/entry.h"
#include "bench/first_paint_hook.h"
#include "components/controls/image.h"
#include "components/graphics/jpeg_image.h"
#include "components/shell/application.h"
#include "components/shell/system.h"
#include "components/stored/resource_lookup.h"
#include "core/decimal_mark.h"
#include "ui/unit1.h"

namespace {

bool PictureDecoded() {
  const auto* jpeg =
      dynamic_cast<const race::TJPEGImage*>(race::Form1->Image1->Picture().Graphic());
  return jpeg && jpeg->DecodeCount() > 0;
}

}  // namespace

int main() {
  const race::LinuxSystem system;
  const race::SystemLocaleQuery locale;
  race::TApplication application(system, race::EmbeddedResources(), locale);
  const race::FirstPaintHook hook([]() -> QWidget* { return race::Form1; }, PictureDecoded);
  return race::RunEntry(application);
}
