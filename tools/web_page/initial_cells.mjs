// Prints the grid's texts as the core leaves them once the window is created (its header row),
// as JSON rows of cells, for make_page.py to write into the page: the page shows them before
// its scripts have loaded the core, which then writes the same texts.
//
// Usage: node initial_cells.mjs CORE_MODULE CORE_WASM COLUMNS ROWS

import fs from 'node:fs';
import {pathToFileURL} from 'node:url';

const [core_module, core_wasm, columns, rows] = process.argv.slice(2);
const {default: LoadRaceCore} = await import(pathToFileURL(core_module).href);
const compiled = await WebAssembly.compile(fs.readFileSync(core_wasm));
const module = await LoadRaceCore({
  locateFile: (name) => name,
  instantiateWasm(imports, receive) {
    receive(new WebAssembly.Instance(compiled, imports));
    return {};
  },
});
const window = module._NewWindow();
module._SetHeaders(window);
const cells = [];
for (let row = 0; row < Number(rows); ++row) {
  const texts = [];
  for (let column = 0; column < Number(columns); ++column)
    texts.push(module.UTF8ToString(module._Cell(window, column, row)));
  cells.push(texts);
}
console.log(JSON.stringify(cells));
