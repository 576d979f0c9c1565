#pragma once
// The colour identifiers of the window description, mapped once onto the user's colour
// scheme as the toolkit gives it. Every component asks here; none picks a colour of its own.

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace race {

enum class TColor {
  // System colours: they follow the scheme.
  clBtnFace,
  clBtnText,
  clBtnHighlight,
  clBtnShadow,
  cl3DLight,
  cl3DDkShadow,
  clWindow,
  clWindowText,
  clWindowFrame,
  clHighlight,
  clHighlightText,
  clGrayText,
  // Fixed colours.
  clBlack,
  clGray,
  clSilver,
  clWhite,
};

// The colour that `id` names under `scheme`.
QColor ColorOf(TColor id, const QPalette& scheme);

// The identifier that a description spells ("clWindow"), or nothing for an unknown name.
std::optional<TColor> ColorFromName(const QString& name);

// The scheme of a desktop that gives none: the classic grey one (faces #C0C0C0, light edges
// #FFFFFF, shadows #808080 and #000000, window #FFFFFF, highlight #000080).
QPalette ClassicPalette();

}  // namespace race
