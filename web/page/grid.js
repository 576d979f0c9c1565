// The result grid StringGrid1 as the page shows it: the texts of the core's table, and the
// current cell and selection that the grid's rules keep in the core. Keys, presses, drags and
// the wheel go to the core as the browser gives them; the grid only asks it for the new state
// and repaints.
import {ModifiersOf} from 'race/core.js';
import {BrowsersEvent} from 'race/held_input.js';

// The column or row whose box [start, end) holds `position`, -1 before the first, the count
// after the last: `boxes` in the grid's order.
function PlaceAlong(position, boxes) {
  const index = boxes.findIndex(([start, end]) => position >= start && position < end);
  if (index >= 0) return index;
  return position < boxes[0][0] ? -1 : boxes.length;
}

// Only a change: a screen reader hears of every attribute written.
function SetAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

// A finger takes a cell only when it lifts without having moved the page: a tap. The browser
// takes a swipe for its own scrolling (the grid's touch-action) and cancels the pointer.
function ListenForTaps(element, Tap) {
  let finger = null;
  element.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') finger = event.pointerId;
  });
  element.addEventListener('pointerup', (event) => {
    if (event.pointerId === finger) Tap(event);
    finger = null;
  });
  element.addEventListener('pointercancel', () => {
    finger = null;
  });
}

export class StringGrid {
  constructor(element, core) {
    this.element_ = element;
    this.core_ = core;
    // Each cell with its place, read once: a repaint visits them all. A cell keeps its one
    // text node: replacing it, as textContent does, costs the browser its layout object.
    this.cells_ = [...element.querySelectorAll('[data-col]')].map(
        (cell) => ({
          element: cell,
          column: Number(cell.dataset.col),
          row: Number(cell.dataset.row),
          text: cell.firstChild ?? cell.appendChild(document.createTextNode('')),
        }));
    this.results_ = this.cells_.filter((cell) => cell.element.classList.contains('result'));
    this.columns_ = this.cells_.filter((cell) => cell.row === 0).map((cell) => cell.element);
    this.rows_ = this.cells_.filter((cell) => cell.column === 0).map((cell) => cell.element);
    this.drag_timer_ = 0;
    this.pointer_ = null;
    element.addEventListener('keydown', (event) => this.KeyDown(event));
    element.addEventListener('pointerdown', (event) => this.PointerDown(event));
    element.addEventListener('pointermove', (event) => this.PointerMove(event));
    element.addEventListener('pointerup', () => this.EndDrag());
    element.addEventListener('pointercancel', () => this.EndDrag());
    element.addEventListener('lostpointercapture', () => this.EndDrag());
    ListenForTaps(element, (event) => this.Tap(event));
    // Ctrl+C copies only where the page says it has something to copy, before the copy.
    document.addEventListener('beforecopy', (event) => {
      if (this.IsActive()) event.preventDefault();
    });
    document.addEventListener('copy', (event) => this.Copy(event));
    element.addEventListener('focus', () => this.RepaintSelection());
    element.addEventListener('blur', () => this.RepaintSelection());
  }

  IsActive() { return document.activeElement === this.element_; }

  // Every text from the table; the writes of one command show together, and only the cells
  // whose texts changed are touched. The commands never move the selection.
  Repaint() {
    const texts = this.core_.CellTexts();
    for (const {column, row, text} of this.cells_) {
      const shown = texts[row][column];
      if (text.data !== shown) text.data = shown;
    }
  }

  RepaintSelection() {
    this.element_.classList.toggle('active', this.IsActive());
    const {kPlain, kSelected, kCurrent} = this.core_.kCellState;
    for (const {element, column, row} of this.results_) {
      const state = this.core_.GridCellState(column, row);
      element.classList.toggle('current', state === kCurrent);
      element.classList.toggle('selected', state === kSelected);
      SetAttribute(element, 'aria-selected', String(state !== kPlain));
    }
    const {column, row} = this.core_.GridCurrent();
    SetAttribute(this.element_, 'aria-activedescendant', `${this.element_.id}-${column}-${row}`);
  }

  KeyDown(event) {
    if (this.core_.GridKeyDown(event.key, ModifiersOf(event))) {
      event.preventDefault();
      this.RepaintSelection();
    }
  }

  // Any press focuses the grid and goes to the core, which counts it and says whether it
  // starts a drag. A held press counts at its own time, not at its replay's.
  PointerDown(event) {
    if (event.pointerType === 'touch') return;
    event.preventDefault();
    this.element_.focus();
    const cell = event.target.closest('[data-col]');
    const column = cell ? Number(cell.dataset.col) : -1;
    const row = cell ? Number(cell.dataset.row) : -1;
    const pressed = BrowsersEvent(event) ?? event;
    if (this.core_.GridPress(column, row, event.shiftKey, event.button, pressed)) {
      this.element_.setPointerCapture(event.pointerId);
      this.pointer_ = event;
    }
    this.RepaintSelection();
  }

  Tap(event) {
    this.element_.focus();
    const cell = event.target.closest('.result');
    if (!cell) return;
    this.core_.GridPress(Number(cell.dataset.col), Number(cell.dataset.row), false, 0, event);
    this.RepaintSelection();
  }

  PointerMove(event) {
    if (!this.pointer_) return;
    this.pointer_ = event;
    const {column, row} = this.PointerPlace();
    const beyond = this.core_.GridDragTo(column, row);
    this.RepaintSelection();
    if (beyond && !this.drag_timer_) {
      this.drag_timer_ =
          setInterval(() => this.StepTowardsPointer(), this.core_.kGrid.kDragIntervalMs);
    } else if (!beyond) {
      this.StopTimer();
    }
  }

  StepTowardsPointer() {
    const {column, row} = this.PointerPlace();
    this.core_.GridStep(column, row);
    this.RepaintSelection();
  }

  // Where the pointer is, in the grid's columns and rows.
  PointerPlace() {
    const Boxes = (cells, start, end) => cells.map((cell) => {
      const box = cell.getBoundingClientRect();
      return [box[start], box[end]];
    });
    return {
      column: PlaceAlong(this.pointer_.clientX, Boxes(this.columns_, 'left', 'right')),
      row: PlaceAlong(this.pointer_.clientY, Boxes(this.rows_, 'top', 'bottom')),
    };
  }

  StopTimer() {
    clearInterval(this.drag_timer_);
    this.drag_timer_ = 0;
  }

  EndDrag() {
    this.pointer_ = null;
    this.StopTimer();
    this.core_.GridEndDrag();
  }

  // A turn of the wheel anywhere over the window moves the focused grid's current cell.
  Wheel(event) {
    if (!this.IsActive() || !document.hasFocus()) return;
    event.preventDefault();
    // A script's event has a wheelDeltaY made up from its deltaY, whatever its mode; the
    // browser's own has a notch's true share. Firefox gives a notch in lines only to a page
    // that reads the mode before deltaY.
    const wheel_delta_y = BrowsersEvent(event)?.wheelDeltaY ?? 0;
    const mode = event.deltaMode;
    this.core_.GridWheel(wheel_delta_y, event.deltaY, mode);
    this.RepaintSelection();
  }

  Copy(event) {
    if (!this.IsActive()) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', this.core_.SelectedText());
  }
}
