// The decimal mark from the browser's language: the separator as Intl spells it, or "" where
// it gives none, handed to the core, which decides whether it can serve as the mark. Read
// again when the language changes.
//
// The first use of Intl loads the language's data, which costs more than the rest of the
// start together: a worker of its own reads the mark once the window is ready, off the page's
// main thread, and the page reads it itself only if a command needs it before the worker's
// answer comes.
function DecimalSeparatorOf(language) {
  const parts = new Intl.NumberFormat(language || undefined).formatToParts(0.5);
  return parts.find((part) => part.type === 'decimal')?.value ?? '';
}

export function BrowserDecimalSeparator() { return DecimalSeparatorOf(navigator.language); }

// The worker's whole source: the language comes from the page, whose navigator the browser's
// language settings reach first.
const kWorkerUrl = 'data:text/javascript,' + encodeURIComponent(`${DecimalSeparatorOf}
onmessage = ({data}) => postMessage(DecimalSeparatorOf(data));`);

export class PageDecimalMark {
  constructor(core) {
    this.core_ = core;
    this.loaded_ = false;
    window.addEventListener('languagechange', () => this.Load());
  }

  // The worker's answer, unless the page has read the mark meanwhile. Where no worker can
  // start, the mark waits for the first command that needs it.
  ReadAside() {
    let worker;
    try {
      worker = new Worker(kWorkerUrl);
    } catch {
      return;
    }
    worker.onmessage = ({data}) => {
      worker.terminate();
      if (!this.loaded_) this.Set(data);
    };
    worker.onerror = () => worker.terminate();
    worker.postMessage(navigator.language);
  }

  Load() { this.Set(BrowserDecimalSeparator()); }

  Set(separator) {
    this.core_.LoadDecimalMark(separator);
    this.loaded_ = true;
  }

  // Before any conversion or typed mark.
  Ensure() {
    if (!this.loaded_) this.Load();
  }
}
