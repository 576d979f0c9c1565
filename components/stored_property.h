#pragma once
// Reading one stored property inside a component's SetStoredProperty: the value in the kind
// the property has, or an Exception naming the property, as a description that does not fit
// its classes is a broken program.

#include "components/stored_value.h"
#include "core/errors.h"

#include <QString>

#include <variant>

namespace race {

template <class T>
const T& StoredAs(const QString& name, const StoredValue& value) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw Exception("Invalid property value for " + name.toStdString());
}

[[noreturn]] inline void ThrowNoSuchProperty(const QString& name) {
  throw Exception("Property " + name.toStdString() + " does not exist");
}

}  // namespace race
