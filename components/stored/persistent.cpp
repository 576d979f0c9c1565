/*
 * By default a class takes no stored events, so each binding throws.
 */
#include "components/stored/persistent.h"

#include "core/errors.h"

namespace race {

void TPersistent::SetStoredEvent(const QString& name, TNotifyEvent) {
  throw Exception("Property " + name.toStdString() + " does not exist");
}

}  // namespace race
