#pragma once
// What assistive technology reads of the program's own controls where Qt's reading does not
// fit them: a TBitBtn is a push button named by its caption without "&", whose accelerator is
// its key binding (Alt+R for "&Retry") and whose press action acts as a click; a TImage is an
// image, named by the label whose FocusControl it is and described by its accessible
// description. Labels and the edit field keep Qt's own reading; the form reads itself as a
// frame (form.cpp).

#include <QAccessibleWidget>

namespace race {

class TBitBtn;

// Registers the factory for these classes; later calls do nothing.
void InstallControlAccessibility();

class BitBtnAccessible : public QAccessibleWidget {
 public:
  explicit BitBtnAccessible(TBitBtn* button);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action_name) override;

 private:
  TBitBtn* Button() const;
};

}  // namespace race
