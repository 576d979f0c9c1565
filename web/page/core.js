// The program's core in WebAssembly, behind the few calls the page makes. Every number text,
// error text, title and selection comes from here; the page only shows them.
import LoadRaceCore from 'race/core_module.js';
import {kCoreWasm} from 'race/core_wasm.js';

const kEncoder = new TextEncoder();

// The emscripten module of the core, on the page's compiled WebAssembly.
export async function LoadCoreModule() {
  const compiled = await kCoreWasm;
  return LoadRaceCore({
    // The file is never fetched, but its name is made first, and the module's own URL, a
    // data: URL, is no base for it.
    locateFile: (name) => name,
    instantiateWasm(imports, receive) {
      receive(new WebAssembly.Instance(compiled, imports));
      return {};
    },
  });
}

export class RaceCore {
  static async Load() { return new RaceCore(await LoadCoreModule()); }

  constructor(module) {
    this.module_ = module;
    this.window_ = module._NewWindow();
  }

  // Texts go in through one buffer, read by the call that follows.
  Put(text) {
    const bytes = kEncoder.encode(text);
    this.module_.HEAPU8.set(bytes, this.module_._TextBuffer(this.window_, bytes.length));
  }

  Text(pointer) { return this.module_.UTF8ToString(pointer); }

  SetHeaders() { this.module_._SetHeaders(this.window_); }

  // True when every row was written; otherwise ErrorText() is the box's text.
  Calculate(text) {
    this.Put(text);
    return Boolean(this.module_._Calculate(this.window_));
  }

  ClearResults() { this.module_._ClearResults(this.window_); }

  Cell(column, row) { return this.Text(this.module_._Cell(this.window_, column, row)); }

  ErrorText() { return this.Text(this.module_._ErrorText(this.window_)); }

  // The separator as Intl spells it; a misleading one gives ".".
  LoadDecimalMark(separator) {
    this.Put(separator);
    this.module_._LoadDecimalMark(this.window_);
  }

  DecimalMark() { return this.Text(this.module_._DecimalMarkText(this.window_)); }

  ApplicationTitle(path) {
    this.Put(path);
    return this.Text(this.module_._ApplicationTitle(this.window_));
  }

  // False when the key is no navigation key of the grid.
  GridKeyDown(key, ctrl, shift) {
    this.Put(key);
    return Boolean(this.module_._GridKeyDown(this.window_, ctrl, shift));
  }

  GridWheel(delta_y, delta_mode) { this.module_._GridWheel(this.window_, delta_y, delta_mode); }

  GridPress(column, row, shift) { this.module_._GridPress(this.window_, column, row, shift); }

  GridDragTo(column, row) { this.module_._GridDragTo(this.window_, column, row); }

  GridStepAnchor(column_step, row_step) {
    this.module_._GridStepAnchor(this.window_, column_step, row_step);
  }

  GridCurrent() {
    return {
      column: this.module_._GridCurrentColumn(this.window_),
      row: this.module_._GridCurrentRow(this.window_),
    };
  }

  // kPlain, kSelected or kCurrent.
  GridCellState(column, row) { return this.module_._GridCellState(this.window_, column, row); }

  SelectedText() { return this.Text(this.module_._SelectedText(this.window_)); }
}

export const kPlain = 0;
export const kSelected = 1;
export const kCurrent = 2;
// GridDragTo's column or row where the pointer is beyond the cells: the anchor keeps its own.
export const kKeep = -1;
