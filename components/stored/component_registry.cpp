/*
 * Looks the class name up among the registered factories and calls the one it finds with the
 * parent; an unknown name throws.
 */
#include "components/stored/component_registry.h"

#include "core/errors.h"

namespace race {

StoredComponent ComponentRegistry::Create(const QString& class_name, QWidget* parent) const {
  const auto factory = factories_.constFind(class_name);
  if (factory == factories_.constEnd()) {
    throw Exception("Class " + class_name.toStdString() + " not found");
  }
  return (*factory)(parent);
}

}  // namespace race
