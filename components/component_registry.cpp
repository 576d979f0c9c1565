/*
 * Maps class names to factories that build stored components. StandardComponents fills one
 * registry with the five standard classes on its first call and returns that same registry on
 * every call.
 */
#include "components/component_registry.h"

#include "components/bit_btn.h"
#include "components/edit.h"
#include "components/image.h"
#include "components/label.h"
#include "components/string_grid.h"

namespace race {

StoredComponent ComponentRegistry::Create(const QString& class_name, QWidget* parent) const {
  // Names are matched exactly; a name with no factory throws Exception with the name in its
  // message.
  const auto factory = factories_.constFind(class_name);
  if (factory == factories_.constEnd()) {
    throw Exception("Class " + class_name.toStdString() + " not found");
  }
  return (*factory)(parent);
}

const ComponentRegistry& StandardComponents() {
  // The lambda runs once, when the function-local static is first reached; C++ makes that
  // initialisation thread-safe.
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
