// The core's WebAssembly, compiled from the moment the page is parsed: the browser decodes and
// unpacks the page's copy of it and compiles it off the main thread, while the page's other
// modules load. The copy is a data block of the page, #CoreWasm: its gzip, in base64.
const kBlock = document.getElementById('CoreWasm');

async function Unpacked(block) {
  const packed = await fetch(`data:application/gzip;base64,${block.text}`);
  return new Response(packed.body.pipeThrough(new DecompressionStream('gzip')), {
    headers: {'Content-Type': 'application/wasm'},
  });
}

export const kCoreWasm = WebAssembly.compileStreaming(Unpacked(kBlock));
// A failure is the start's to show, once it waits for the core; it may come before.
kCoreWasm.catch(() => {});
