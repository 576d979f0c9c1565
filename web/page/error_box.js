// The modal error box: the title as its caption, the message with its full stop, one OK with
// the focus. While it is open the window takes no input; after OK the focus goes back to the
// control that had it.
export class ErrorBox {
  constructor(dialog) {
    this.dialog_ = dialog;
    this.caption_ = dialog.querySelector('#ErrorBoxCaption');
    this.text_ = dialog.querySelector('#ErrorBoxText');
    this.ok_ = dialog.querySelector('#ErrorBoxOK');
    this.closed_ = null;
    this.ok_.addEventListener('click', () => this.Close());
    this.dialog_.addEventListener('keydown', (event) => {
      // The box answers Enter at once, as a message box does; Space acts on release. OK is
      // its only control, so Tab keeps the focus on it.
      if (event.key === 'Enter') {
        event.preventDefault();
        this.Close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
    });
    // Esc closes it by the browser's rule, which may skip the cancel event.
    this.dialog_.addEventListener('cancel', () => this.Close());
    this.dialog_.addEventListener('close', () => this.Closed());
    // A press on the box's caption or text, or beside it, leaves the focus on OK.
    this.dialog_.addEventListener('mousedown', (event) => {
      if (event.target !== this.ok_) event.preventDefault();
    });
  }

  // Calls `closed` when the box is closed, by OK, Enter, Space or Esc.
  Show(caption, text, closed) {
    this.caption_.textContent = caption;
    this.text_.textContent = text;
    this.closed_ = closed;
    this.dialog_.showModal();
    this.ok_.focus();
  }

  // The window takes input again within the same event: the dialog's own close event comes a
  // task later, and keys typed ahead in between would be lost.
  Close() {
    if (this.dialog_.open) this.dialog_.close();
    this.Closed();
  }

  Closed() {
    const closed = this.closed_;
    this.closed_ = null;
    closed?.();
  }
}
