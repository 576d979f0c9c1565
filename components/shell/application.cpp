#include "components/shell/application.h"

#include "components/graphics/jpeg_image.h"
#include "components/shell/classic_application_look.h"
#include "core/decimal_mark.h"

#include <QIcon>
#include <QWidget>

#include <utility>

namespace race {

TApplication* Application = nullptr;

TApplication::TApplication(const SystemQuery& system, const ResourceLookup& resources,
                           const LocaleQuery& locale)
    : RunTimeStart(system, locale),
      QApplication(ArgumentCount(), Arguments()),
      system_(system),
      resources_(resources),
      locale_(locale),
      title_(StartTitle()) {
  DisplayConnected();
  Application = this;
  // Only the main window's close ends the loop, never the close of the last box.
  setQuitOnLastWindowClosed(false);
  // Without MAINICON the windows keep the desktop's standard application icon.
  if (const QIcon icon = MainIcon(resources_); !icon.isNull()) setWindowIcon(icon);
  // Hints need nothing: tool tips are on by default, and no component has one. The notice of
  // changed settings needs no registration either: it arrives in event().
  WaitForFontConfiguration();
  UseClassicLook(*this);
  RegisterJPEGImageClass();
}

TApplication::~TApplication() {
  Shutdown();
  UnregisterJPEGImageClass();
  Application = nullptr;
}

void TApplication::AdoptForm(QWidget* form, std::function<void()> forget) {
  owned_forms_.push_back({std::unique_ptr<QWidget>(form), std::move(forget)});
  if (main_form_) return;
  main_form_ = form;
  // The task bar reads the icon text. Qt never leaves a title empty (it puts the
  // application's name there), so an empty caption becomes one blank.
  form->setWindowIconText(title_);
  if (form->windowTitle().isEmpty()) form->setWindowTitle(QStringLiteral(" "));
  // A screen reader names the window by the task bar's name, not by the blank title.
  if (form->accessibleName().isEmpty()) form->setAccessibleName(title_);
}

void TApplication::Run() {
  if (!main_form_) return;
  ShowMainForm();
  if (!terminated_) exec();
  Shutdown();
}

void TApplication::ShowMainForm() {
  switch (StartShowCommand()) {
    case StartupShow::kMaximized:
      main_form_->showMaximized();
      break;
    case StartupShow::kMinimizedNoActivate:
      main_form_->showMinimized();
      break;
    case StartupShow::kDefault:
    case StartupShow::kNormal:
      main_form_->show();
      break;
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  exit(0);
}

void TApplication::EndSession() {
  if (main_form_) {
    main_form_->close();
  } else {
    Terminate();
  }
}

void TApplication::Shutdown() {
  terminated_ = false;
  for (QWidget* window : topLevelWidgets())
    window->hide();
  while (!owned_forms_.empty()) {
    OwnedForm owned = std::move(owned_forms_.back());
    owned_forms_.pop_back();
    owned.form.reset();
    owned.forget();
  }
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RefreshSettings();
  return QApplication::event(event);
}

void TApplication::RefreshSettings() {
  LoadDecimalMark(locale_);
}

}  // namespace race
