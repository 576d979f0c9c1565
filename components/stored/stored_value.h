#pragma once
// One property value of a stored window description, as the reader hands it to a component.
//
// The description's binary stream tags each value with a type byte; the reader turns it into
// one of these alternatives. Identifiers (enumeration names such as bkOK, clWindow) are kept
// apart from strings so that a component can tell "Color = clWindow" from a caption.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

namespace race {

struct Identifier {
  QString name;
  friend bool operator==(const Identifier&, const Identifier&) = default;
};

struct IdentifierSet {  // [akLeft, akTop]
  QStringList names;
  friend bool operator==(const IdentifierSet&, const IdentifierSet&) = default;
};

using StoredValue = std::variant<std::int64_t,  // integers of every width
                                 bool,
                                 QString,  // strings, UTF-16 in memory
                                 Identifier, IdentifierSet,
                                 QList<std::int64_t>,  // integer lists: ColWidths = (69, 109, 114)
                                 QByteArray>;          // raw bytes, value type 0x0A

}  // namespace race
