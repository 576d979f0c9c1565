#pragma once
// A window with the five tab stops of the calculator, in its places: the edit field, the
// three buttons of the three kinds and a stand-in for the grid, which takes the focus and
// ignores every key, as the grid does with Enter, Tab and letters. Every button that acts is
// written to Acted(): "OK" and "Retry" by their OnClick, "Close" by the window closing.

#include "components/controls/bit_btn.h"
#include "components/controls/dialog_keys.h"
#include "components/controls/edit.h"
#include "components/controls/label.h"
#include "tests/support/show_active.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

namespace race {

class GridStandIn : public QWidget, public TPersistent {
 public:
  explicit GridStandIn(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  void SetStoredProperty(const QString&, const StoredValue&) override {
    throw std::logic_error("not stored");
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

class ControlTestWindow : public QWidget {
 public:
  ControlTestWindow() {
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);
    resize(770, 480);
    label = new TLabel(this);
    label->setGeometry(8, 216, 105, 13);
    label->SetCaption(QString::fromUtf8("Введите диаметр D="));
    edit = new TEdit(this);
    edit->setGeometry(120, 212, 121, 21);
    ok = AddButton("bkOK", 216);
    retry = AddButton("bkRetry", 248);
    close_button = AddButton("bkClose", 280);
    grid = new GridStandIn(this);
    grid->setGeometry(8, 264, 320, 209);
    ok->SetOnClick([this](QObject* sender) { Record(sender, "OK"); });
    retry->SetOnClick([this](QObject* sender) { Record(sender, "Retry"); });
    close_button->SetOnClick([this](QObject* sender) { Record(sender, "Close's OnClick"); });
    InstallDialogKeys(this);
  }

  // Shows the window, makes it active and gives `control` the focus.
  void ShowWithFocusOn(QWidget* control) {
    if (!ShowActive(*this)) throw std::runtime_error("window not active");
    control->setFocus(Qt::OtherFocusReason);
  }

  const std::vector<std::string>& Acted() const { return acted_; }

  TLabel* label;
  TEdit* edit;
  TBitBtn* ok;
  TBitBtn* retry;
  TBitBtn* close_button;
  GridStandIn* grid;

 protected:
  void closeEvent(QCloseEvent* event) override {
    acted_.push_back("Close");
    event->accept();
  }

 private:
  TBitBtn* AddButton(const char* kind, int top) {
    auto* button = new TBitBtn(this);
    button->setGeometry(432, top, 75, 25);
    button->SetStoredProperty("Kind", Identifier{kind});
    return button;
  }

  void Record(QObject* sender, const char* what) {
    acted_.push_back(sender && sender->parent() == this ? what : "a stranger");
  }

  std::vector<std::string> acted_;
};

}  // namespace race
