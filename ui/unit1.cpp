/*
 * Gives the main window its behaviour on top of the components that the stored description
 * creates. The constructor publishes each field and handler under its name so that binding can
 * fill the pointers and connect the events. BindComponent then gives the picture its spoken
 * description and joins the grid and the table both ways. The handlers reach everything through
 * Form1, which must be set before any of them runs.
 */
#include "ui/unit1.h"

#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "components/controls/image.h"
#include "components/controls/label.h"
#include "components/stored/resource_lookup.h"
#include "core/errors.h"
#include "core/string_table.h"
#include "ui/task_statement.h"

namespace race {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  PublishField(QStringLiteral("Label1"), Label1);
  PublishField(QStringLiteral("Edit1"), Edit1);
  PublishField(QStringLiteral("Label4"), Label4);
  PublishField(QStringLiteral("Label5"), Label5);
  PublishField(QStringLiteral("Image1"), Image1);
  PublishField(QStringLiteral("BitBtn1"), BitBtn1);
  PublishField(QStringLiteral("BitBtn2"), BitBtn2);
  PublishField(QStringLiteral("BitBtn3"), BitBtn3);
  PublishField(QStringLiteral("StringGrid1"), StringGrid1);
  PublishMethod(QStringLiteral("FormCreate"), &TForm1::FormCreate);
  PublishMethod(QStringLiteral("BitBtn1Click"), &TForm1::BitBtn1Click);
  PublishMethod(QStringLiteral("BitBtn2Click"), &TForm1::BitBtn2Click);
}

TForm1::~TForm1() {
  // StringGrid1 is still null when the grid was never bound, hence the check. Both links are cut,
  // so neither side keeps a pointer to the other.
  if (StringGrid1) StringGrid1->SetTable(nullptr);
  table_.SetViewer(nullptr);
}

namespace {

// The picture's text for those who cannot see it.
QString TaskDescription() {
  const std::optional<QByteArray> stored = EmbeddedResources().Find(QStringLiteral("TASKTEXT"));
  // A missing resource throws, naming TASKTEXT, from inside BindComponent.
  if (!stored) throw Exception(FormatStr(StringId::SResNotFound, {"TASKTEXT"}));
  return SpokenTask(QString::fromUtf8(*stored));
}

}  // namespace

void TForm1::BindComponent(const QString& name, QWidget* component) {
  TForm::BindComponent(name, component);
  // The text is read and converted once, when Image1 is bound.
  if (component == Image1) Image1->setAccessibleDescription(TaskDescription());
  // The grid shows the table from the moment it exists, so FormCreate's writes reach it.
  if (component != StringGrid1) return;
  // The grid reads its cells from the table, and the table reports its changes to the grid as its
  // viewer.
  StringGrid1->SetTable(&table_);
  table_.SetViewer(StringGrid1);
}

void TForm1::FormCreate(QObject*) {
  Form1->table_.SetHeaders();
}

void TForm1::BitBtn1Click(QObject*) {
  // toStdString hands the text to Calculate as UTF-8, unmodified.
  Form1->table_.Calculate(Form1->Edit1->Text().toStdString());
}

void TForm1::BitBtn2Click(QObject*) {
  // The input is emptied before the results are cleared.
  Form1->Edit1->SetText(QString());
  Form1->table_.ClearResults();
}

}  // namespace race
