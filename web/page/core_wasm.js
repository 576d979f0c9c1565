// The core's WebAssembly, compiled from the moment the page is parsed: the browser decodes the
// page's copy of it and compiles it off the main thread, while the page's other modules load.
// The copy is a data block of the page, #CoreWasm, in base64.
const kBlock = document.getElementById('CoreWasm');

export const kCoreWasm =
    WebAssembly.compileStreaming(fetch(`data:application/wasm;base64,${kBlock.text}`));
// A failure is the start's to show, once it waits for the core; it may come before.
kCoreWasm.catch(() => {});
