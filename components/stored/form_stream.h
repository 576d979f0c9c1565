#pragma once
// The binary stream of a stored window description, decoded into a tree of objects before any
// component is created, so that a broken stream fails before it has built half a window.
// The format is documented in tools/form_compiler/form_compiler.h, which writes it.

#include "components/stored/stored_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace race {

struct StoredProperty {
  QString name;  // "Left", "Font.Height", "OnClick"
  StoredValue value;
};

struct StoredObject {
  QString class_name;                  // "TLabel"
  QString name;                        // "Label1"
  QList<StoredProperty> properties;    // in stored order
  std::vector<StoredObject> children;  // in creation order
};

// The root object of `stream`. Throws Exception "Broken window description: ..." for a wrong
// signature, an unknown value type, a stream that ends early or has bytes after its end.
StoredObject DecodeFormStream(const QByteArray& stream);

}  // namespace race
