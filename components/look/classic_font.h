#pragma once
// The window font of the descriptions, "MS Sans Serif" at 11 pixels, does not exist here.
// It is mapped onto the installed font whose metrics come closest at that size:
//
//                          line height  "Введите диаметр D="  "Результат"  "Условие задачи"
//   wanted (the layout)         13              105                52            82
//   DejaVu Sans Condensed       13              111                53            82
//   Liberation Sans             12              106                50            81
//   DejaVu Sans (fontconfig)    13              123                59            91
//
// The line height decides more than the widths: it is the text height the window's layout
// was made at, so a font 12 pixels high would shrink every component by 12/13 at load and
// make the edit field 20 pixels high. DejaVu Sans Condensed keeps 13 and the prompt still
// ends before the edit field at x = 120. It comes with the package fonts-dejavu-extra.
//
// fontconfig is told that the face also answers to the stored name (classic_font.cpp), so the
// toolkit lists "MS Sans Serif" as a family of its own and finds it at once. Its substitution
// list (QFont::insertSubstitution) would give the same face, but only after it had asked
// fontconfig for the fallbacks of a family it does not know, once for every style and size that
// the window uses: about a tenth of the instructions of a whole start.

#include <QFont>

namespace race {

// The font that every control has until its stored font is read: the window font,
// "MS Sans Serif" at 11 pixels. The application object makes it the toolkit's default, so that
// a control that lays out text as it is made (an edit field lays out its empty line) uses the
// face the window needs anyway instead of opening the desktop's own.
QFont ClassicDefaultFont();

// The font the desktop gives a window of its own: its theme's system font or, where the theme
// names none, the font database's default. It is what the toolkit's default would be without
// ClassicDefaultFont, read anew each time; the error boxes keep it.
QFont DesktopFont();

// Declares the stored name to fontconfig, loading its configuration first if nothing has.
// Call before the toolkit first lists its fonts, that is before the first font is resolved; it
// may run on a thread of its own beside the start. Calling it again does nothing. Without the
// face, the stored name goes on to fontconfig's own choice.
void InstallFontSubstitutes();

}  // namespace race
