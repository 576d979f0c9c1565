// The window's dialog keys, after the focused control has had its turn: the core answers each
// key by the window's rules, and this does what it says, along the tab order or on a button.
import {ModifiersOf} from 'race/core.js';
import {kNextControl, kPreviousControl} from 'race/form.js';

const {LatinLetter} = window.RaceStartGuard;

// With Alt a letter key counts by its Latin letter, as on the desktop: under a Russian layout
// the R key sends "к", yet Alt+R is Retry's.
function KeyName(event) { return (event.altKey && LatinLetter(event)) || event.key; }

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
    const {action, button} = this.core_.DialogKeyDown(KeyName(event), ModifiersOf(event), {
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
