// The window's dialog keys, after the focused control has had its turn: Tab and Shift+Tab
// along the tab order, the arrows between buttons, Enter for the focused or the default
// button, and the buttons' accelerators (Alt+letter anywhere, the letter alone where the
// focused control takes no characters).
import {kNextControl, kPreviousControl} from 'race/form.js';

function AsciiLower(character) {
  return /^[A-Z]$/.test(character) ? character.toLowerCase() : character;
}

export class DialogKeys {
  // form: the window's methods for focusing a control and pressing a button.
  constructor(element, form) {
    this.element_ = element;
    this.form_ = form;
    this.buttons_ = [...element.querySelectorAll('.TBitBtn')];
    element.addEventListener('keydown', (event) => this.KeyDown(event));
  }

  KeyDown(event) {
    if (event.defaultPrevented || event.isComposing) return;
    const focused = event.target;
    if (this.Handle(focused, event)) event.preventDefault();
  }

  Handle(focused, event) {
    const alt = event.altKey;
    const ctrl = event.ctrlKey || event.metaKey;
    const is_button = focused.classList.contains('TBitBtn');
    switch (event.key) {
      case 'Tab':
        if (ctrl || alt) return false;
        this.form_.FocusByKey(
            event.shiftKey ? kPreviousControl[focused.id] : kNextControl[focused.id]);
        return true;
      case 'ArrowRight':
      case 'ArrowDown':
        if (!is_button) return false;
        this.form_.FocusByKey(kNextControl[focused.id]);
        return true;
      case 'ArrowLeft':
      case 'ArrowUp':
        if (!is_button) return false;
        this.form_.FocusByKey(kPreviousControl[focused.id]);
        return true;
      case 'Enter':
        if (event.shiftKey || ctrl || alt) return false;
        this.form_.Press(this.form_.EnterButton());
        return true;
      default:
        return this.PressAccelerator(focused, event, alt, ctrl);
    }
  }

  PressAccelerator(focused, event, alt, ctrl) {
    if (ctrl || [...event.key].length !== 1) return false;
    if (alt && event.key === ' ') return false;
    if (!alt && focused.tagName === 'INPUT') return false;
    const typed = AsciiLower(event.key);
    const button = this.buttons_.find((b) => b.dataset.accelerator === typed);
    if (button) {
      this.form_.Press(button);
      return true;
    }
    return alt;
  }
}
