// The page's entry. The window's markup is shown as it starts before any of the start's work,
// which keeps the main thread busy for a while: input until then is held by the start guard.
// A hidden page paints no frame, so it starts at once.
function WindowShown() {
  return new Promise((resolve) => {
    if (document.visibilityState === 'hidden') {
      resolve();
    } else {
      requestAnimationFrame(() => setTimeout(resolve));
    }
  });
}

await WindowShown();
await import('race/main.js');
