// The page's first script, a classic one in the head: it runs before the window is parsed, so
// no input reaches the window before the page's own handlers can take it. Until the core is
// loaded, the edit field takes plain typing as the browser types it while nothing is held;
// every other key, press, wheel turn or paste, and all input after it (a text that comes
// without a key, as an input method or an emoji picker gives it, too), is held, to be replayed
// in order through the page's handlers (race/held_input.js). A held command so sees the text
// typed before it, and the text typed after it shows only once the command has run.
'use strict';

window.RaceStartGuard = (() => {
  const kHeldTypes = [
    'keydown', 'keyup', 'paste', 'beforeinput', 'pointerdown', 'pointermove', 'pointerup',
    'pointercancel', 'mousedown', 'mouseup', 'click', 'dblclick', 'wheel'
  ];
  // The keys the window acts on in the edit field; all others are typing or the browser's.
  const kCommandKeys = new Set(['Enter', 'Tab']);
  const held = [];

  // The Latin letter that a shortcut names a key by: its own where the layout types one, else
  // the letter of its place on the keyboard (KeyboardEvent.code), as the desktop takes it from
  // another group of the keymap: "R" for the R key under a Russian layout, which types "к";
  // '' for a key without one. The page's one answer, which its modules take from here.
  function LatinLetter(event) {
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase();
    return /^Key([A-Z])$/.exec(event.code)?.[1] ?? '';
  }

  function InEdit(event) { return event.target.id === 'Edit1'; }

  function IsTyping(event) {
    return InEdit(event) && !event.altKey && !event.metaKey && !kCommandKeys.has(event.key) &&
        event.code !== 'NumpadDecimal';
  }

  // The paste that follows this key is held instead, with the text it brings.
  function IsPasteKey(event) {
    return (event.ctrlKey && LatinLetter(event) === 'V') ||
        (event.shiftKey && event.key === 'Insert');
  }

  function PassesNow(event) {
    if (held.length) return event.type === 'keydown' && IsPasteKey(event);
    switch (event.type) {
      case 'keydown':
        return IsTyping(event);
      case 'keyup':
      case 'pointermove':
      case 'wheel':
        return true;
      default:
        return InEdit(event);
    }
  }

  function Hold(event) {
    if (PassesNow(event)) return;
    const text = event.type === 'paste' ? event.clipboardData.getData('text/plain') : '';
    held.push({event, text});
    // A pointerdown goes on to its mouse events, which are held in their turn.
    if (event.type !== 'pointerdown') event.preventDefault();
    event.stopImmediatePropagation();
  }

  const kOptions = {capture: true, passive: false};
  for (const type of kHeldTypes)
    window.addEventListener(type, Hold, kOptions);

  return {
    LatinLetter,
    // Lets input through from now on, and gives what was held, oldest first.
    End() {
      for (const type of kHeldTypes)
        window.removeEventListener(type, Hold, kOptions);
      return held.splice(0);
    },
  };
})();
