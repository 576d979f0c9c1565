#pragma once
// Reading one stored property inside a component's SetStoredProperty: the value in the kind
// the property has, or an Exception naming the property, as a description that does not fit
// its classes is a broken program.

#include "components/stored/stored_value.h"
#include "core/errors.h"

#include <QString>

#include <string>
#include <variant>

namespace race {

// "Invalid property value for Font.Height", or with the reason after a colon when there is one.
[[noreturn]] inline void ThrowInvalidPropertyValue(const QString& name,
                                                   const std::string& reason = {}) {
  std::string message = "Invalid property value for " + name.toStdString();
  if (!reason.empty()) message += ": " + reason;
  throw Exception(message);
}

template <class T>
const T& StoredAs(const QString& name, const StoredValue& value) {
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  ThrowInvalidPropertyValue(name);
}

[[noreturn]] inline void ThrowNoSuchProperty(const QString& name) {
  throw Exception("Property " + name.toStdString() + " does not exist");
}

}  // namespace race
