#pragma once
// TForm1: the calculator's main window. Its components come from the stored description
// TFORM1; this class adds only the window's own behaviour: its radius table, which the
// grid shows, the three handlers that the description binds, and the task's text (TASKTEXT)
// as the picture's description for a screen reader.
//
//   FormCreate    the header row
//   BitBtn1Click  OK: the table for the diameter in Edit1, text exactly as typed
//   BitBtn2Click  Retry: Edit1 emptied, then the result rows
//
// The handlers reach the components through Form1, not through the sender.

#include "components/shell/form.h"
#include "core/radius_table.h"

namespace race {

class TBitBtn;
class TEdit;
class TImage;
class TLabel;
class TStringGrid;

class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  // The components go after this body, with the widget base, and the table before them: the
  // grid lets go of it first, so a paint or a screen reader's query meanwhile reads no freed
  // texts.
  ~TForm1() override;

  void BindComponent(const QString& name, QWidget* component) override;

  void FormCreate(QObject* sender);
  void BitBtn1Click(QObject* sender);
  void BitBtn2Click(QObject* sender);

  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TImage* Image1 = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TStringGrid* StringGrid1 = nullptr;

 private:
  TRadiusTable table_;
};

extern TForm1* Form1;

}  // namespace race
