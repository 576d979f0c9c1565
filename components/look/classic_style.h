#pragma once
// The classic look of every control: Qt's "Windows" style, which already has the classic
// shapes, with the classic colour scheme and with the push-button face, the Enter-button
// outline, the sunken edit edge and the dotted focus rectangle drawn by the one classic
// painter, so that Qt's own buttons and fields (those of the message boxes) match ours.

class QStyle;

namespace race {

// A new style object; the caller owns it (QApplication::setStyle takes it over).
QStyle* CreateClassicStyle();

}  // namespace race
