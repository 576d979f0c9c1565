#pragma once
// Reads a stored window description into a window: creates its components by class name,
// gives every object its stored properties and binds the events to the window's methods.
//
// The window itself receives all of its own properties through SetStoredProperty. For a
// component the reader sets what every control has:
//   Left, Top, Width, Height   the box, in the parent's pixels
//   TabOrder                   returned to the window, which builds the tab chain from it
//   TabStop, Visible, Enabled  booleans
//   Anchors                    [akLeft, akTop] (or a part of it): components stay where they are
//   ParentFont, Font.*         see stored_font.h
// and hands every other property to the component's SetStoredProperty, every "OnXxx =
// MethodName" to its SetStoredEvent with the window's method already resolved. A name that
// matches a published field of the window fills that field.
//
// It does not scale, size labels or call Loaded(): the window does that once all is read.

#include "components/stored/component_registry.h"
#include "components/stored/form_stream.h"
#include "components/stored/persistent.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace race {

// The window that a description is read into.
class StoredWindow : public TPersistent {
 public:
  // The widget that parents the window's components.
  virtual QWidget* ComponentParent() = 0;

  // The window's method named `name`, or an empty handler if it has none.
  virtual TNotifyEvent FindMethod(const QString& name) const = 0;

  // Called for every component once it exists, before its properties are set.
  virtual void BindComponent(const QString& name, QWidget* component) = 0;
};

struct ReadComponent {
  QString name;
  StoredComponent component;
  std::optional<int> tab_order;
};

class FormReader {
 public:
  FormReader(StoredWindow& window, const ComponentRegistry& registry)
      : window_(window), registry_(registry) {}

  // Reads `stream` into the window. Returns every component created, in creation order.
  // Throws Exception for a broken stream, an unknown class, property, event or method, or a
  // value of the wrong kind.
  std::vector<ReadComponent> Read(const QByteArray& stream);

 private:
  void ReadWindowProperty(const StoredProperty& property);
  void ReadComponentTree(const StoredObject& object, QWidget* parent);
  void ReadComponentProperty(ReadComponent& read, const StoredProperty& property);
  bool ReadControlProperty(ReadComponent& read, const StoredProperty& property);
  TNotifyEvent ResolveMethod(const StoredProperty& property) const;

  StoredWindow& window_;
  const ComponentRegistry& registry_;
  std::vector<ReadComponent> components_;
};

}  // namespace race
