// The window shows before its scripts have loaded the core: the header row and the caret are
// in the page itself. Until the page is ready (data-ready) the edit field takes typing, but
// every key and press that would need the core or move the focus is dropped. Nothing is kept
// for later: a command run after the typing that followed it would see the wrong text.
const kPresses = ['pointerdown', 'mousedown', 'click', 'dblclick'];
const kNotTyping = new Set(['Enter', 'Tab', 'Escape']);

function IsReady() { return document.documentElement.dataset.ready === 'true'; }

function IsTyping(event) {
  return event.target.id === 'Edit1' && !event.altKey && !kNotTyping.has(event.key) &&
      event.code !== 'NumpadDecimal';
}

function Drop(event) {
  event.preventDefault();
  event.stopImmediatePropagation();
}

window.addEventListener('keydown', (event) => {
  if (!IsReady() && !IsTyping(event)) Drop(event);
}, {capture: true});
for (const type of kPresses) {
  window.addEventListener(type, (event) => {
    if (!IsReady() && event.target.id !== 'Edit1') Drop(event);
  }, {capture: true});
}
