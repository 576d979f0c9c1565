/*
 * Walks a decoded description. The root's properties go to the window, then each child object is
 * created through the registry under its parent, depth first. For a component, events are resolved
 * to the window's methods and the properties that every control has are applied to the widget
 * here. The rest go to the component's SetStoredProperty. components_ collects the components in
 * creation order and is handed back by Read.
 */
#include "components/stored/form_reader.h"

#include "components/stored/stored_font.h"
#include "components/stored/stored_property.h"
#include "core/errors.h"

#include <QFont>
#include <QWidget>

#include <limits>

namespace race {
namespace {

// "OnClick", "OnCreate": an event binding, not a property.
bool IsEvent(const QString& name) {
  // A capital letter must follow "On", so a name such as "Once" is not taken for an event.
  return name.size() > 2 && name.startsWith(u"On") && name[2].isUpper();
}

int StoredInt(const StoredProperty& property) {
  // The value is read as 64 bits and then range checked, so a stored number beyond int throws
  // instead of wrapping.
  const std::int64_t value = StoredAs<std::int64_t>(property.name, property.value);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    ThrowInvalidPropertyValue(property.name);
  }
  return static_cast<int>(value);
}

void SetAnchors(const StoredProperty& property) {
  // The set is only checked; components keep their place, and any anchor other than akLeft or
  // akTop throws.
  for (const QString& anchor : StoredAs<IdentifierSet>(property.name, property.value).names) {
    if (anchor != u"akLeft" && anchor != u"akTop") {
      throw Exception("Anchors " + anchor.toStdString() + " not supported");
    }
  }
}

void SetTabStop(QWidget& widget, bool tab_stop) {
  // Tab focus is added to or removed from the present policy, and its other bits are kept.
  const int policy = widget.focusPolicy();
  widget.setFocusPolicy(
      static_cast<Qt::FocusPolicy>(tab_stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

void SetParentFont(QWidget& widget, bool parent_font) {
  if (parent_font) {
    widget.setFont(QFont());  // an unresolved font: every attribute follows the parent
  } else {
    // Marks every attribute of the present font as set, so later changes to the parent's font no
    // longer reach this widget.
    QFont own = widget.font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    widget.setFont(own);
  }
}

}  // namespace

std::vector<ReadComponent> FormReader::Read(const QByteArray& stream) {
  const StoredObject root = DecodeFormStream(stream);
  for (const StoredProperty& property : root.properties)
    ReadWindowProperty(property);
  for (const StoredObject& child : root.children) {
    ReadComponentTree(child, window_.ComponentParent());
  }
  return std::move(components_);
}

void FormReader::ReadWindowProperty(const StoredProperty& property) {
  if (IsEvent(property.name)) {
    window_.SetStoredEvent(property.name, ResolveMethod(property));
  } else {
    window_.SetStoredProperty(property.name, property.value);
  }
}

void FormReader::ReadComponentTree(const StoredObject& object, QWidget* parent) {
  // Names must be unique across the whole window, not just among siblings; every component read so
  // far is scanned.
  for (const ReadComponent& earlier : components_) {
    if (earlier.name == object.name) {
      throw Exception("A component named " + object.name.toStdString() + " already exists");
    }
  }
  ReadComponent read{object.name, registry_.Create(object.class_name, parent), std::nullopt};
  // The name and binding come before the properties, so the window already knows the component
  // when any property is applied.
  read.component.widget->setObjectName(object.name);
  window_.BindComponent(object.name, read.component.widget);
  for (const StoredProperty& property : object.properties)
    ReadComponentProperty(read, property);
  // The widget is taken before read is moved into the list. Children are read after that, so their
  // names are checked against their parent's.
  QWidget* widget = read.component.widget;
  components_.push_back(std::move(read));
  for (const StoredObject& child : object.children)
    ReadComponentTree(child, widget);
}

void FormReader::ReadComponentProperty(ReadComponent& read, const StoredProperty& property) {
  if (IsEvent(property.name)) {
    read.component.persistent->SetStoredEvent(property.name, ResolveMethod(property));
  } else if (!ReadControlProperty(read, property)) {
    read.component.persistent->SetStoredProperty(property.name, property.value);
  }
}

bool FormReader::ReadControlProperty(ReadComponent& read, const StoredProperty& property) {
  QWidget& widget = *read.component.widget;
  const QString& name = property.name;
  if (name == u"Left") {
    // Left, Top, Width and Height each change one coordinate and keep the other, so they give the
    // same box in any order.
    widget.move(StoredInt(property), widget.y());
  } else if (name == u"Top") {
    widget.move(widget.x(), StoredInt(property));
  } else if (name == u"Width") {
    widget.resize(StoredInt(property), widget.height());
  } else if (name == u"Height") {
    widget.resize(widget.width(), StoredInt(property));
  } else if (name == u"TabOrder") {
    // The tab order is only recorded here; the window builds the tab chain from it afterwards.
    read.tab_order = StoredInt(property);
  } else if (name == u"TabStop") {
    SetTabStop(widget, StoredAs<bool>(name, property.value));
  } else if (name == u"Visible") {
    widget.setHidden(!StoredAs<bool>(name, property.value));
  } else if (name == u"Enabled") {
    widget.setEnabled(StoredAs<bool>(name, property.value));
  } else if (name == u"Anchors") {
    SetAnchors(property);
  } else if (name == u"ParentFont") {
    SetParentFont(widget, StoredAs<bool>(name, property.value));
  } else if (IsStoredFontProperty(name)) {
    SetStoredFontProperty(widget, name, property.value);
  } else {
    return false;
  }
  return true;
}

TNotifyEvent FormReader::ResolveMethod(const StoredProperty& property) const {
  const QString& method = StoredAs<Identifier>(property.name, property.value).name;
  TNotifyEvent handler = window_.FindMethod(method);
  // An empty handler from FindMethod means the window has no method by that name.
  if (!handler) throw Exception("Method " + method.toStdString() + " not found");
  return handler;
}

}  // namespace race
