// Prints the grid as the core leaves it once the window is created, for make_page.py to write
// into the page: the page shows it before its scripts have loaded the core, which then writes
// the same. JSON: "texts", rows of cell texts (the header row); "states", rows of each cell's
// state as GridCellState gives it (0 plain, 1 selected, 2 current); "current", the current
// cell's column and row.
//
// Usage: node initial_grid.mjs CORE_MODULE CORE_WASM COLUMNS ROWS

import fs from 'node:fs';
import {fileURLToPath, pathToFileURL} from 'node:url';

// The page's own reader of the core's table text, loaded as the page loads its modules.
const kTableText = fileURLToPath(new URL('../../web/page/table_text.js', import.meta.url));
const {SplitTableText} =
    await import(`data:text/javascript,${encodeURIComponent(fs.readFileSync(kTableText, 'utf8'))}`);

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
const texts = SplitTableText(module.UTF8ToString(module._CellTexts(window)));
if (texts.length !== Number(rows) || texts.some((row) => row.length !== Number(columns))) {
  throw new Error(`the core's table is not ${columns} by ${rows}`);
}
const states = texts.map(
    (row_texts, row) =>
        row_texts.map((_, column) => state_names[module._GridCellState(window, column, row)]));
const current = [module._GridCurrentColumn(window), module._GridCurrentRow(window)];
console.log(JSON.stringify({texts, states, current}));
