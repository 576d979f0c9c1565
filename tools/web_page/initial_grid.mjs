// Prints the grid as the core leaves it once the window is created, for make_page.py to write
// into the page: the page shows it before its scripts have loaded the core, which then writes
// the same. JSON: "texts", rows of cell texts (the header row); "states", rows of each cell's
// state as GridCellState gives it (0 plain, 1 selected, 2 current); "current", the current
// cell's column and row.
//
// Usage: node initial_grid.mjs CORE_MODULE CORE_WASM COLUMNS ROWS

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
const codes = JSON.parse(module.UTF8ToString(module._PageCodes()));
const state_names =
    Object.fromEntries(Object.entries(codes.CellState).map(([name, code]) => [code, name]));
const window = module._NewWindow();
module._SetHeaders(window);
const texts = [];
const states = [];
for (let row = 0; row < Number(rows); ++row) {
  texts.push([]);
  states.push([]);
  for (let column = 0; column < Number(columns); ++column) {
    texts[row].push(module.UTF8ToString(module._Cell(window, column, row)));
    states[row].push(state_names[module._GridCellState(window, column, row)]);
  }
}
const current = [module._GridCurrentColumn(window), module._GridCurrentRow(window)];
console.log(JSON.stringify({texts, states, current}));
