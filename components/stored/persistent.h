#pragma once
// What the reader of stored window descriptions needs of a component class: a way to hand it
// each stored property by name, and a notice when the whole window has been read.
//
// The reader itself sets the properties every control has (Left, Top, Width, Height, TabOrder,
// Visible, Enabled, ...; see form_reader.h) and passes everything else here.

#include "components/stored/stored_value.h"

#include <QObject>
#include <QString>

#include <functional>

namespace race {

// An event handler of the window class, bound by name in the description ("OnClick =
// BitBtn1Click"). It receives the component that raised the event.
using TNotifyEvent = std::function<void(QObject* sender)>;

class TPersistent {
 public:
  virtual ~TPersistent() = default;

  // Takes one stored property. Throws Exception for a name the class does not have or a value
  // of the wrong kind: a description that does not fit its classes is a broken program.
  virtual void SetStoredProperty(const QString& name, const StoredValue& value) = 0;

  // Takes one stored event binding, the handler already resolved by the reader. Throws
  // Exception for an event the class does not have.
  virtual void SetStoredEvent(const QString& name, TNotifyEvent handler);

  // Runs once for every component after all properties of the window have been read.
  virtual void Loaded() {}
};

}  // namespace race
