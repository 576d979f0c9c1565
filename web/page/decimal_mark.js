// The decimal mark from the browser's language: the separator as Intl spells it, or "" where
// it gives none, handed to the core, which decides whether it can serve as the mark. Read
// again when the language changes.
//
// The first use of Intl loads the language's data, which costs more than the rest of the
// start together: the mark is read once the window is shown, or earlier if a command needs
// it first.
export function BrowserDecimalSeparator() {
  const language = navigator.language || undefined;
  const parts = new Intl.NumberFormat(language).formatToParts(0.5);
  return parts.find((part) => part.type === 'decimal')?.value ?? '';
}

export class PageDecimalMark {
  constructor(core) {
    this.core_ = core;
    this.loaded_ = false;
    window.addEventListener('languagechange', () => this.Load());
  }

  Load() {
    this.core_.LoadDecimalMark(BrowserDecimalSeparator());
    this.loaded_ = true;
  }

  // Before any conversion or typed mark.
  Ensure() {
    if (!this.loaded_) this.Load();
  }
}
