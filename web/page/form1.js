// The window TForm1 in the page: FormCreate, OK, Retry and Close, the focus as the desktop
// moves it, the Enter button's outline, and the error box for what a command raises.
import {DialogKeys} from 'race/dialog_keys.js';
import {ErrorBox} from 'race/error_box.js';
import {kFirstControl} from 'race/form.js';
import {StringGrid} from 'race/grid.js';
import {PastedText} from 'race/held_input.js';

export class TForm1 {
  constructor(core, title, mark) {
    this.core_ = core;
    this.mark_ = mark;
    this.title_ = title;
    this.element_ = document.getElementById('Form1');
    this.Edit1 = document.getElementById('Edit1');
    this.BitBtn1 = document.getElementById('BitBtn1');
    this.BitBtn2 = document.getElementById('BitBtn2');
    this.BitBtn3 = document.getElementById('BitBtn3');
    this.StringGrid1 = new StringGrid(document.getElementById('StringGrid1'), core);
    this.error_box_ = new ErrorBox(document.getElementById('ErrorBox'));
    this.buttons_ = [this.BitBtn1, this.BitBtn2, this.BitBtn3];
    this.default_button_ = this.buttons_.find((button) => 'default' in button.dataset);
    this.keys_ = new DialogKeys(this.element_, this, core);
    for (const button of this.buttons_) {
      button.addEventListener('click', () => this.Press(button));
    }
    // A press on a label, the picture or the background leaves the focus where it is.
    this.element_.addEventListener('mousedown', (event) => {
      if (!event.target.closest('input, button, [role=grid]')) event.preventDefault();
    });
    this.Edit1.addEventListener('keydown', (event) => this.Edit1KeyDown(event));
    this.Edit1.addEventListener('paste', (event) => this.Edit1Paste(event));
    this.element_.addEventListener('focusin', () => this.FocusMoved());
    this.element_.addEventListener('focusout', () => this.FocusMoved());
    document.addEventListener('wheel', (event) => this.StringGrid1.Wheel(event), {
      passive: false,
    });
  }

  // The page showed the window before: its caret and whatever was typed there stay.
  FormCreate() {
    this.core_.SetHeaders();
    this.StringGrid1.Repaint();
    this.StringGrid1.RepaintSelection();
    if (!this.element_.contains(document.activeElement)) this.FocusByKey(kFirstControl);
    this.FocusMoved();
  }

  // The button that Enter presses: the focused one, or else the default button.
  EnterButton() {
    return this.buttons_.includes(document.activeElement) ? document.activeElement :
                                                            this.default_button_;
  }

  Press(button) {
    if (button === this.BitBtn1) {
      this.BitBtn1Click();
    } else if (button === this.BitBtn2) {
      this.BitBtn2Click();
    } else if (button === this.BitBtn3) {
      this.Close();
    }
  }

  BitBtn1Click() {
    this.mark_.Ensure();
    const done = this.core_.Calculate(this.Edit1.value);
    this.StringGrid1.Repaint();
    if (!done) this.ShowError(this.core_.ErrorText());
  }

  BitBtn2Click() {
    this.Edit1.value = '';
    this.core_.ClearResults();
    this.StringGrid1.Repaint();
  }

  // A page can close only a window that the browser lets it close: a tab with this page
  // alone in its history, or an installed app's window. Elsewhere it ends in place.
  Close() {
    window.close();
    if (window.closed) return;
    this.element_.inert = true;
    this.element_.hidden = true;
    const ended = document.getElementById('Ended');
    ended.textContent = `${
        this.title_} has ended. Close this tab, or reload the page to start the calculator again.`;
    ended.hidden = false;
  }

  ShowError(text) {
    const focused = document.activeElement;
    this.element_.inert = true;
    this.error_box_.Show(this.title_, text, () => {
      this.element_.inert = false;
      this.FocusByKey(focused.id);
    });
  }

  // The focus as Tab, the arrows or the window's activation give it: the edit field then
  // selects its whole text.
  FocusByKey(id) {
    const control = document.getElementById(id) ?? document.getElementById(kFirstControl);
    control.focus();
    if (control === this.Edit1) control.select();
  }

  // The keypad's decimal key types the mark, whatever the keyboard layout makes of it.
  Edit1KeyDown(event) {
    if (event.code !== 'NumpadDecimal' || event.key === 'Delete') return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    this.mark_.Ensure();
    document.execCommand('insertText', false, this.core_.DecimalMark());
  }

  // A paste keeps to the field's one line by the rule the desktop's field follows, whatever
  // the browser would make of its line breaks; as typing, it can be undone.
  Edit1Paste(event) {
    const text = PastedText(event);
    if (!text) return;
    event.preventDefault();
    document.execCommand('insertText', false, this.core_.SingleLineText(text));
  }

  FocusMoved() {
    const focused = document.activeElement;
    for (const button of this.buttons_) {
      button.classList.toggle('active', button === focused);
      button.classList.toggle('enter', button === this.EnterButton());
    }
  }
}
