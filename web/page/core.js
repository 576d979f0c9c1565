// The program's core in WebAssembly, behind the few calls the page makes. Every number text,
// error text, title and selection comes from here; the page only shows them.
import LoadRaceCore from 'race/core_module.js';
import {kCoreWasm} from 'race/core_wasm.js';
import {SplitTableText} from 'race/table_text.js';

const kEncoder = new TextEncoder();

// The emscripten module of the core, on the page's compiled WebAssembly. The module's factory
// instantiates it at once and would only log a refusal (of the memory, say) and never settle:
// the refusal is thrown here instead.
export async function LoadCoreModule() {
  const compiled = await kCoreWasm;
  let refused = null;
  const loading = LoadRaceCore({
    // The file is never fetched, but its name is made first, and the module's own URL, a
    // data: URL, is no base for it.
    locateFile: (name) => name,
    instantiateWasm(imports, receive) {
      try {
        receive(new WebAssembly.Instance(compiled, imports));
      } catch (error) {
        refused = error;
      }
      return {};
    },
  });
  if (refused) throw refused;
  return loading;
}

// The modifiers of a key event as the window's key rules take them (rules/key_modifiers.h).
export function ModifiersOf(event) {
  return {shift: event.shiftKey, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey};
}

export class RaceCore {
  static async Load() { return new RaceCore(await LoadCoreModule()); }

  constructor(module) {
    this.module_ = module;
    this.window_ = module._NewWindow();
    // The names of the numbers that the calls below return, kCellState.kCurrent and the like,
    // and the rules' constants that the page acts on: kGrid.kDragIntervalMs.
    const codes = JSON.parse(this.Text(module._PageCodes()));
    this.kCellState = codes.CellState;
    this.kDialogAction = codes.DialogAction;
    this.kGrid = codes.Grid;
  }

  // Texts go in through one buffer, read by the call that follows, encoded straight into it.
  // Making the buffer may grow the memory, which replaces HEAPU8: it is read only after.
  Put(text) {
    const size = this.module_.lengthBytesUTF8(text);
    const buffer = this.module_._TextBuffer(this.window_, size);
    kEncoder.encodeInto(text, this.module_.HEAPU8.subarray(buffer, buffer + size));
  }

  Text(pointer) { return this.module_.UTF8ToString(pointer); }

  SetHeaders() { this.module_._SetHeaders(this.window_); }

  // True when every row was written; otherwise ErrorText() is the box's text.
  Calculate(text) {
    this.Put(text);
    return Boolean(this.module_._Calculate(this.window_));
  }

  ClearResults() { this.module_._ClearResults(this.window_); }

  // The texts of all cells: CellTexts()[row][column].
  CellTexts() { return SplitTableText(this.Text(this.module_._CellTexts(this.window_))); }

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

  // False when the key is no navigation key of the grid, or not with these modifiers
  // (ModifiersOf).
  GridKeyDown(key, {shift, ctrl, alt, meta}) {
    this.Put(key);
    return Boolean(this.module_._GridKeyDown(this.window_, shift, ctrl, alt, meta));
  }

  // wheel_delta_y: the legacy wheelDeltaY, 0 for none.
  GridWheel(wheel_delta_y, delta_y, delta_mode) {
    this.module_._GridWheel(this.window_, wheel_delta_y, delta_y, delta_mode);
  }

  // Every press on the grid, of any button, column and row -1 where it is on no cell, with
  // the time and place the pointer event gives it: the core counts a double-click's presses.
  // True when a drag begins.
  GridPress(column, row, shift, button, {timeStamp, clientX, clientY}) {
    return Boolean(this.module_._GridPress(
        this.window_, column, row, shift, button, timeStamp, clientX, clientY));
  }

  // A place counts in columns and rows, -1 before the first, the count after the last. True
  // while the pointer is beyond the result cells, where GridStep is called on a timer.
  GridDragTo(column, row) { return Boolean(this.module_._GridDragTo(this.window_, column, row)); }

  GridStep(column, row) { this.module_._GridStep(this.window_, column, row); }

  GridEndDrag() { this.module_._GridEndDrag(this.window_); }

  GridCurrent() {
    return {
      column: this.module_._GridCurrentColumn(this.window_),
      row: this.module_._GridCurrentRow(this.window_),
    };
  }

  // One of kCellState.
  GridCellState(column, row) { return this.module_._GridCellState(this.window_, column, row); }

  SelectedText() { return this.Text(this.module_._SelectedText(this.window_)); }

  // The window's buttons in order, each with its accelerator, '' for none.
  AddDialogButton(accelerator) {
    this.Put(accelerator);
    this.module_._AddDialogButton(this.window_);
  }

  // A key after the focused control has had its turn, its modifiers as ModifiersOf gives them:
  // {action: one of kDialogAction, button: the index of the button to press}.
  DialogKeyDown(key, {shift, ctrl, alt, meta}, {on_button, takes_characters}) {
    this.Put(key);
    const action = this.module_._DialogKeyDown(
        this.window_, shift, ctrl, alt, meta, on_button, takes_characters);
    return {action, button: this.module_._DialogKeyButton(this.window_)};
  }

  // What the edit field keeps of a pasted text, by the desktop field's rule
  // (rules/single_line_text.h).
  SingleLineText(text) {
    this.Put(text);
    return this.Text(this.module_._SingleLineText(this.window_));
  }
}
