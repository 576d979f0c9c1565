#pragma once
// One message box as the program asks for it. Every box of the program is one of these and
// goes through TApplication::MessageBox, where a test can answer it instead.

#include <QString>

class QScreen;
class QWidget;

namespace race {

struct MessageBoxRequest {
  QString caption;
  QString text;               // line breaks as "\r\n", as the program's texts write them
  QScreen* screen = nullptr;  // the monitor to open on; nullptr for the primary one
  QWidget* owner = nullptr;   // the window the box stays above (transient for); nullptr for none
};

// The box on screen: the stop icon, the text, one OK button; application-modal. Returns when
// the user has closed it.
void ShowStopBox(const MessageBoxRequest& request);

}  // namespace race
