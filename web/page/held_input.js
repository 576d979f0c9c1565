// The input that the start guard held, replayed once the page is ready: each event again, in
// order, to the element that would get it now (the focused one for a key, the one under the
// pointer for a press), through the page's own handlers; where none of them prevents it, the
// browser's own action follows as the browser would have taken it: typing and the caret in the
// edit field, the focus that a press gives, Space on a button, Esc in the error box, the
// clipboard's keys.

// The letter a key is known by for the clipboard's keys: its own where it is Latin, else the
// key's place on the keyboard.
function ChordLetter(event) {
  if (/^[a-z]$/i.test(event.key)) return event.key.toLowerCase();
  return event.code.startsWith('Key') ? event.code.slice(3).toLowerCase() : '';
}

function Insert(edit, text) {
  edit.setRangeText(text, edit.selectionStart, edit.selectionEnd, 'end');
  edit.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: text}));
}

// One character before (step -1) or after (1) the caret, or the selection.
function DeleteStep(edit, step) {
  let {selectionStart: start, selectionEnd: end} = edit;
  if (start === end) {
    if (step < 0)
      start = Math.max(0, start - CharacterLength(edit.value, start - 1));
    else
      end = Math.min(edit.value.length, end + CharacterLength(edit.value, end));
  }
  edit.setRangeText('', start, end, 'end');
  edit.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'deleteContent'}));
}

// 2 where `index` is one half of a surrogate pair.
function CharacterLength(text, index) { return /[\uD800-\uDFFF]/.test(text.charAt(index)) ? 2 : 1; }

// The caret moved by the arrows, Home and End; Shift moves only the selection's moving end.
function MoveCaret(edit, event) {
  const {selectionStart: start, selectionEnd: end, value} = edit;
  const backward = edit.selectionDirection === 'backward';
  const moving = backward ? start : end;
  const targets = {
    ArrowLeft: start === end || event.shiftKey ? Math.max(0, moving - 1) : start,
    ArrowRight: start === end || event.shiftKey ? Math.min(value.length, moving + 1) : end,
    Home: 0,
    End: value.length,
  };
  const target = targets[event.key];
  if (target === undefined) return;
  if (!event.shiftKey) {
    edit.setSelectionRange(target, target);
    return;
  }
  const anchor = backward ? end : start;
  edit.setSelectionRange(
      Math.min(anchor, target), Math.max(anchor, target), target < anchor ? 'backward' : 'forward');
}

function EditKeyDown(edit, event) {
  if (event.altKey || event.metaKey) return;
  if (event.ctrlKey) {
    ClipboardKeyDown(event);
    return;
  }
  if ([...event.key].length === 1) {
    Insert(edit, event.key);
  } else if (event.key === 'Backspace' || event.key === 'Delete') {
    DeleteStep(edit, event.key === 'Backspace' ? -1 : 1);
  } else {
    MoveCaret(edit, event);
  }
}

function ClipboardKeyDown(event) {
  const commands = {a: 'selectAll', c: 'copy', x: 'cut'};
  const command = commands[ChordLetter(event)];
  if (command) document.execCommand(command);
}

function KeyDown(target, event) {
  if (target.tagName === 'INPUT') {
    EditKeyDown(target, event);
  } else if (event.key === 'Escape') {
    const dialog = target.closest('dialog[open]');
    if (dialog?.dispatchEvent(new Event('cancel', {cancelable: true}))) dialog.close();
  } else if (event.ctrlKey) {
    ClipboardKeyDown(event);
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
};

// Where the pointer is now: under an open error box the window takes no press, which the box
// gets instead.
function PointerTarget(event) {
  const hit = document.elementFromPoint(event.clientX, event.clientY);
  if (hit && !hit.closest('[inert]')) return hit;
  return document.querySelector('dialog[open]') ?? document.documentElement;
}

// Each replayed event's original, the browser's own: only that one carries what the browser
// alone knows, such as a wheel notch's true share.
const kOriginals = new WeakMap();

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
  }

  constructor() {
    // A pointerdown that a handler prevents has no mouse events, as in the browser.
    this.mouse_prevented_ = false;
  }

  Dispatch(original, text) {
    if (original.type === 'paste') {
      if (document.activeElement?.tagName === 'INPUT') Insert(document.activeElement, text);
      return;
    }
    const is_mouse = original.type === 'mousedown' || original.type === 'mouseup';
    if (is_mouse && this.mouse_prevented_) return;
    const target = original instanceof KeyboardEvent ? document.activeElement ?? document.body :
                                                       PointerTarget(original);
    const event = new original.constructor(original.type, original);
    kOriginals.set(event, original);
    target.dispatchEvent(event);
    if (original.type === 'pointerdown') this.mouse_prevented_ = event.defaultPrevented;
    if (!event.defaultPrevented) kDefaults[event.type]?.(target, event);
  }
}
