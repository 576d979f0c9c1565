// The input that the start guard held, replayed once the page is ready: each event again, in
// order, to the element that would get it now (the focused one for a key, the one under the
// pointer for a press), through the page's own handlers. Where none of them prevents it, the
// browser's own action follows, asked of the browser itself: in the edit field its editing
// commands type, delete, undo and redo (execCommand: its undo history and its boundaries of
// characters), and the caret moves by the browser's own selection (Selection.modify), or, where
// an engine does not move a field's caret so (Firefox), by whole characters and by words
// (Intl.Segmenter), as that engine's own keys move it; elsewhere the focus that a press gives,
// Space on a button, Esc in the error box.

const {LatinLetter} = window.RaceStartGuard;

// Made at their first use, if ever: the first Intl.Segmenter loads the language's data, which
// costs the start more than the rest of it together.
const kSegmenters = new Map();
function Segmenter(granularity) {
  if (!kSegmenters.has(granularity))
    kSegmenters.set(granularity, new Intl.Segmenter(undefined, {granularity}));
  return kSegmenters.get(granularity);
}

// One character as the user sees it: one code point always is one, and several printable
// ASCII characters (the name of a key, "Enter") never are; only the rest need the segmenter.
function IsCharacter(key) {
  if ([...key].length === 1) return true;
  if (/^[\x20-\x7e]*$/.test(key)) return false;
  const segments = Segmenter('grapheme').segment(key)[Symbol.iterator]();
  return !segments.next().done && segments.next().done;
}

// The editing command of a chord with Ctrl, as Linux and Windows have them.
function ChordCommand(event) {
  const letter = LatinLetter(event);
  if (letter === 'Z') return event.shiftKey ? 'redo' : 'undo';
  return {A: 'selectAll', C: 'copy', X: 'cut', Y: 'redo'}[letter] ?? null;
}

// The field's selection as its fixed end and its moving end.
function Ends(edit) {
  const {selectionStart: start, selectionEnd: end} = edit;
  return edit.selectionDirection === 'backward' ? {anchor: end, focus: start} :
                                                  {anchor: start, focus: end};
}

// The words of `text` as [start, end] pairs, as Firefox's keys take them: the word segments of
// Intl.Segmenter that are no blanks, punctuation going with the word before it.
function Words(text) {
  const words = [];
  for (const {segment, index} of Segmenter('word').segment(text)) {
    const end = index + segment.length;
    if (/^\s+$/u.test(segment)) continue;
    const last = words.at(-1);
    if (last && last[1] === index && /^\p{P}+$/u.test(segment))
      last[1] = end;
    else
      words.push([index, end]);
  }
  return words;
}

// The place after `from` that a move by `unit` reaches, `backward` or not, on the text alone:
// a word backward goes to its start, forward to its end.
function Boundary(text, from, backward, unit) {
  if (unit === 'lineboundary') return backward ? 0 : text.length;
  if (unit === 'word') {
    const words = Words(text);
    if (backward) return words.map(([start]) => start).filter((stop) => stop < from).at(-1) ?? 0;
    return words.map(([, end]) => end).find((stop) => stop > from) ?? text.length;
  }
  const stops = [...Segmenter('grapheme').segment(text)].map((segment) => segment.index);
  if (backward) return stops.filter((stop) => stop < from).at(-1) ?? 0;
  return stops.concat(text.length).find((stop) => stop > from) ?? text.length;
}

function MoveOnTheText(edit, backward, unit, extend) {
  const {anchor, focus} = Ends(edit);
  const {selectionStart: start, selectionEnd: end} = edit;
  const target = !extend && start !== end && unit === 'character' ?
      (backward ? start : end) :
      Boundary(edit.value, focus, backward, unit);
  const from = extend ? anchor : target;
  edit.setSelectionRange(
      Math.min(from, target), Math.max(from, target), target < from ? 'backward' : 'forward');
}

// The caret, or with `extend` the selection's moving end, moved by a character, a word or to
// an end of the line.
function Move(edit, backward, unit, extend) {
  const before = [edit.selectionStart, edit.selectionEnd, edit.selectionDirection].join();
  getSelection().modify(extend ? 'extend' : 'move', backward ? 'backward' : 'forward', unit);
  const after = [edit.selectionStart, edit.selectionEnd, edit.selectionDirection].join();
  if (after === before) MoveOnTheText(edit, backward, unit, extend);
}

function Delete(edit, backward, word) {
  if (word && edit.selectionStart === edit.selectionEnd) Move(edit, backward, 'word', true);
  document.execCommand(backward ? 'delete' : 'forwardDelete');
}

// Does what the key does in the field, but for a character, which it gives back to be typed.
function EditKeyDown(edit, event) {
  if (event.altKey || event.metaKey) return '';
  const {ctrlKey: word, shiftKey: extend} = event;
  switch (event.key) {
    case 'Backspace':
      return Delete(edit, true, word);
    case 'Delete':
      return Delete(edit, false, word);
    case 'ArrowLeft':
      return Move(edit, true, word ? 'word' : 'character', extend);
    case 'ArrowRight':
      return Move(edit, false, word ? 'word' : 'character', extend);
    case 'Home':
    case 'ArrowUp':
      return Move(edit, true, 'lineboundary', extend);
    case 'End':
    case 'ArrowDown':
      return Move(edit, false, 'lineboundary', extend);
  }
  if (event.ctrlKey) {
    const command = ChordCommand(event);
    if (command) document.execCommand(command);
    return '';
  }
  return IsCharacter(event.key) ? event.key : '';
}

// A key typed into the field, which the replay gathers with the keys typed after it; the
// keypad's decimal key is the window's own (race/form1.js), as the start guard counts it.
function IsTyping(event) {
  return event.type === 'keydown' && document.activeElement?.tagName === 'INPUT' &&
      !event.ctrlKey && !event.altKey && !event.metaKey && event.code !== 'NumpadDecimal' &&
      IsCharacter(event.key);
}

function KeyDown(target, event) {
  if (target.tagName === 'INPUT') {
    return EditKeyDown(target, event);
  } else if (event.key === 'Escape') {
    const dialog = target.closest('dialog[open]');
    if (dialog?.dispatchEvent(new Event('cancel', {cancelable: true}))) dialog.close();
  } else if (event.ctrlKey && !event.altKey && !event.metaKey) {
    const command = ChordCommand(event);
    if (command === 'copy' || command === 'selectAll') document.execCommand(command);
  }
}

function MouseDown(target, event) {
  if (event.button !== 0) return;
  const focusable = target.closest('input, button, [tabindex]');
  if (focusable)
    focusable.focus();
  else
    document.activeElement?.blur();
}

const kDefaults = {
  keydown: KeyDown,
  keyup(target, event) {
    if (event.key === ' ' && target.tagName === 'BUTTON') target.click();
  },
  mousedown: MouseDown,
  paste(target, event) {
    if (target.tagName === 'INPUT') document.execCommand('insertText', false, PastedText(event));
  },
  // A text that came without a key.
  beforeinput(target, event) {
    if (target.tagName === 'INPUT' && event.data)
      document.execCommand('insertText', false, event.data);
  },
};

// Where the pointer is now: under an open error box the window takes no press, which the box
// gets instead.
function PointerTarget(event) {
  const hit = document.elementFromPoint(event.clientX, event.clientY);
  if (hit && !hit.closest('[inert]')) return hit;
  return document.querySelector('dialog[open]') ?? document.documentElement;
}

// Each replayed event's original, the browser's own: only that one carries what the browser
// alone knows, such as a wheel notch's true share or the time of a press.
const kOriginals = new WeakMap();
// A replayed paste's text, which the held one brought: the clipboard of a paste made by a
// script holds none (Firefox) or only what the script put there.
const kPastedTexts = new WeakMap();

// The event again, as a script makes one.
function Again(original, text) {
  if (original.type !== 'paste') return new original.constructor(original.type, original);
  const event = new ClipboardEvent('paste', {bubbles: true, cancelable: true});
  kPastedTexts.set(event, text);
  return event;
}

// The text that a paste brings, the browser's own or a held one's.
export function PastedText(event) {
  return kPastedTexts.get(event) ?? event.clipboardData?.getData('text/plain') ?? '';
}

// The browser's own event behind `event`: itself, or the held one it replays; null for an
// event of a script.
export function BrowsersEvent(event) {
  return event.isTrusted ? event : kOriginals.get(event) ?? null;
}

export class HeldInput {
  // held: {event, text} oldest first, text being what a paste brought.
  static Replay(held) {
    const replay = new HeldInput();
    for (const {event, text} of held)
      replay.Dispatch(event, text);
    replay.TypeGathered();
  }

  constructor() {
    // A pointerdown that a handler prevents has no mouse events, as in the browser.
    this.mouse_prevented_ = false;
    // Characters typed in a row, typed by one command: the browser then undoes them at once,
    // as it undoes its own run of typing.
    this.typed_ = '';
  }

  TypeGathered() {
    if (this.typed_) document.execCommand('insertText', false, this.typed_);
    this.typed_ = '';
  }

  Dispatch(original, text) {
    if (original.type !== 'keyup' && !IsTyping(original)) this.TypeGathered();
    const is_mouse = original.type === 'mousedown' || original.type === 'mouseup';
    if (is_mouse && this.mouse_prevented_) return;
    const from_keyboard = original instanceof KeyboardEvent || original.type === 'paste' ||
        original.type === 'beforeinput';
    const target =
        from_keyboard ? document.activeElement ?? document.body : PointerTarget(original);
    const event = Again(original, text);
    kOriginals.set(event, original);
    target.dispatchEvent(event);
    if (original.type === 'pointerdown') this.mouse_prevented_ = event.defaultPrevented;
    if (!event.defaultPrevented) this.typed_ += kDefaults[event.type]?.(target, event) ?? '';
  }
}
