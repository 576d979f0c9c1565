#pragma once
// The Font.* properties of a stored description, applied to a widget's font:
//
//   Font.Name = 'MS Sans Serif'   the family (the font mapping picks the installed face)
//   Font.Height = -11             character height in pixels (negative: without the leading)
//   Font.Style = [fsBold]         fsBold, fsItalic, fsUnderline, fsStrikeOut
//   Font.Color = clWindowText     the text colour, a colour identifier
//   Font.Charset = RUSSIAN_CHARSET  accepted and without effect: Qt picks glyphs per character
//
// A widget whose font is set this way stops following its parent's font in those attributes.

#include "components/stored/stored_value.h"

#include <QString>

class QWidget;

namespace race {

// Whether `name` is one of the Font.* properties above.
bool IsStoredFontProperty(const QString& name);

// Applies one Font.* property. Throws Exception for a value of the wrong kind or outside what
// the layer supports (a positive, cell-height Font.Height).
void SetStoredFontProperty(QWidget& widget, const QString& name, const StoredValue& value);

}  // namespace race
