// The window's dialog keys, after the focused control has had its turn: the core answers each
// key by the window's rules, and this does what it says, along the tab order or on a button.
import {kNextControl, kPreviousControl} from 'race/form.js';

// With Alt a letter key counts by its place (KeyboardEvent.code), as the desktop counts its
// Latin letter: under a Russian layout the R key sends "к", yet Alt+R is Retry's.
function KeyName(event) {
  const letter = /^Key([A-Z])$/.exec(event.code);
  if (event.altKey && letter && !/^[a-z]$/i.test(event.key)) return letter[1];
  return event.key;
}

export class DialogKeys {
  // form: the window's methods for focusing a control and pressing a button.
  constructor(element, form, core) {
    this.element_ = element;
    this.form_ = form;
    this.core_ = core;
    this.buttons_ = [...element.querySelectorAll('.TBitBtn')];
    for (const button of this.buttons_)
      core.AddDialogButton(button.dataset.accelerator ?? '');
    element.addEventListener('keydown', (event) => this.KeyDown(event));
  }

  KeyDown(event) {
    if (event.defaultPrevented || event.isComposing) return;
    if (this.Act(event.target, event)) event.preventDefault();
  }

  // Whether the key was the window's.
  Act(focused, event) {
    const {action, button} = this.core_.DialogKeyDown(
        KeyName(event),
        {shift: event.shiftKey, ctrl: event.ctrlKey || event.metaKey, alt: event.altKey}, {
          on_button: focused.classList.contains('TBitBtn'),
          takes_characters: focused.tagName === 'INPUT'
        });
    const {kFocusNext, kFocusPrevious, kPressEnterButton, kPressButton, kSwallow} =
        this.core_.kDialogAction;
    switch (action) {
      case kFocusNext:
        this.form_.FocusByKey(kNextControl[focused.id]);
        return true;
      case kFocusPrevious:
        this.form_.FocusByKey(kPreviousControl[focused.id]);
        return true;
      case kPressEnterButton:
        this.form_.Press(this.form_.EnterButton());
        return true;
      case kPressButton:
        this.form_.Press(this.buttons_[button]);
        return true;
      default:
        return action === kSwallow;
    }
  }
}
