/*
 * Maps each stored class name to its component class in one registry, built on the first call and
 * shared by every later caller.
 */
#include "components/controls/standard_components.h"

#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "components/controls/image.h"
#include "components/controls/label.h"

namespace race {

const ComponentRegistry& StandardComponents() {
  // The lambda runs only once, the first time the function is called.
  static const ComponentRegistry registry = [] {
    ComponentRegistry standard;
    standard.Register<TLabel>(QStringLiteral("TLabel"));
    standard.Register<TEdit>(QStringLiteral("TEdit"));
    standard.Register<TBitBtn>(QStringLiteral("TBitBtn"));
    standard.Register<TImage>(QStringLiteral("TImage"));
    standard.Register<TStringGrid>(QStringLiteral("TStringGrid"));
    return standard;
  }();
  return registry;
}

}  // namespace race
