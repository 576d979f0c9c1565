#pragma once
// The look of the whole application: the classic style, the desktop's colour scheme or, where
// the desktop gave none, the classic scheme, the window font's face as every control's font
// until its stored one is read, and the program's icon.

#include <QIcon>

class QApplication;

namespace race {

class ResourceLookup;

void UseClassicLook(QApplication& application);

// The icon from MAINICON, or a null icon without it, so that the windows keep the desktop's
// standard application icon.
QIcon MainIcon(const ResourceLookup& resources);

}  // namespace race
