// The window shows before its scripts have loaded the core: the header row and the caret are
// in the page itself. Until EndStartGuard, when the page is ready, the edit field takes typing
// but every key and press that would need the core or move the focus is dropped. Nothing is
// kept for later: a command run after the typing that followed it would see the wrong text.
const kPresses = ['pointerdown', 'mousedown', 'click', 'dblclick'];
const kNotTyping = new Set(['Enter', 'Tab', 'Escape']);

function IsTyping(event) {
  return event.target.id === 'Edit1' && !event.altKey && !kNotTyping.has(event.key) &&
      event.code !== 'NumpadDecimal';
}

function Drop(event) {
  event.preventDefault();
  event.stopImmediatePropagation();
}

function DropKey(event) {
  if (!IsTyping(event)) Drop(event);
}

function DropPress(event) {
  if (event.target.id !== 'Edit1') Drop(event);
}

window.addEventListener('keydown', DropKey, {capture: true});
for (const type of kPresses)
  window.addEventListener(type, DropPress, {capture: true});

export function EndStartGuard() {
  window.removeEventListener('keydown', DropKey, {capture: true});
  for (const type of kPresses)
    window.removeEventListener(type, DropPress, {capture: true});
}
