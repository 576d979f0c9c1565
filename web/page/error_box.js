// The modal error box: the title as its caption, the message with its full stop, one OK with
// the focus. While it is open the window takes no input; after OK the focus goes back to the
// control that had it.
export class ErrorBox {
  constructor(dialog) {
    this.dialog_ = dialog;
    this.caption_ = dialog.querySelector('#ErrorBoxCaption');
    this.text_ = dialog.querySelector('#ErrorBoxText');
    this.ok_ = dialog.querySelector('#ErrorBoxOK');
    this.ok_.addEventListener('click', () => this.dialog_.close());
    this.dialog_.addEventListener('keydown', (event) => {
      // The box answers Enter at once, as a message box does; Space acts on release. OK is
      // its only control, so Tab keeps the focus on it.
      if (event.key === 'Enter') {
        event.preventDefault();
        this.dialog_.close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
    });
    // A press on the box's caption or text, or beside it, leaves the focus on OK.
    this.dialog_.addEventListener('mousedown', (event) => {
      if (event.target !== this.ok_) event.preventDefault();
    });
  }

  // Resolves when the box is closed, by OK, Enter, Space or Esc.
  Show(caption, text) {
    this.caption_.textContent = caption;
    this.text_.textContent = text;
    this.dialog_.showModal();
    this.ok_.focus();
    return new Promise((resolve) => {
      this.dialog_.addEventListener('close', () => resolve(), {once: true});
    });
  }
}
