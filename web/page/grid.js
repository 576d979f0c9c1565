// The result grid StringGrid1 as the page shows it: the texts of the core's table, and the
// current cell and selection that the core's GridSelection keeps. Keys, presses, drags and
// the wheel go to the core; the grid only asks it for the new state and repaints.
import {kCurrent, kKeep, kPlain, kSelected} from 'race/core.js';

const kDragIntervalMs = 60;

// -1 before the range [first, last), 1 at or after its end, 0 inside.
function StepTowards(position, first, last) {
  if (position < first) return -1;
  return position < last ? 0 : 1;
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
    this.cells_ = [...element.querySelectorAll('[data-col]')];
    this.results_ = this.cells_.filter((cell) => cell.classList.contains('result'));
    this.columns_ = this.results_.filter((cell) => cell === this.FirstInColumn(cell));
    this.rows_ = this.results_.filter((cell) => cell === this.FirstInRow(cell));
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

  FirstInColumn(cell) {
    return this.results_.find((other) => other.dataset.col === cell.dataset.col);
  }

  FirstInRow(cell) { return this.results_.find((other) => other.dataset.row === cell.dataset.row); }

  IsActive() { return document.activeElement === this.element_; }

  // Every text from the table; the writes of one command show together, and only the cells
  // whose texts changed are touched. The commands never move the selection.
  Repaint() {
    for (const cell of this.cells_) {
      const text = this.core_.Cell(Number(cell.dataset.col), Number(cell.dataset.row));
      if (cell.textContent !== text) cell.textContent = text;
    }
  }

  RepaintSelection() {
    this.element_.classList.toggle('active', this.IsActive());
    for (const cell of this.results_) {
      const state = this.core_.GridCellState(Number(cell.dataset.col), Number(cell.dataset.row));
      cell.classList.toggle('current', state === kCurrent);
      cell.classList.toggle('selected', state === kSelected);
      SetAttribute(cell, 'aria-selected', String(state !== kPlain));
    }
    const {column, row} = this.core_.GridCurrent();
    SetAttribute(this.element_, 'aria-activedescendant', `${this.element_.id}-${column}-${row}`);
  }

  KeyDown(event) {
    if (event.altKey || event.metaKey) return;
    if (this.core_.GridKeyDown(event.key, event.ctrlKey, event.shiftKey)) {
      event.preventDefault();
      this.RepaintSelection();
    }
  }

  // Only a first left press on a result cell selects; any press focuses the grid.
  PointerDown(event) {
    if (event.pointerType === 'touch') return;
    event.preventDefault();
    this.element_.focus();
    const cell = event.target.closest('.result');
    if (event.button !== 0 || event.detail > 1 || !cell) return;
    this.core_.GridPress(Number(cell.dataset.col), Number(cell.dataset.row), event.shiftKey);
    this.element_.setPointerCapture(event.pointerId);
    this.pointer_ = event;
    this.RepaintSelection();
  }

  Tap(event) {
    this.element_.focus();
    const cell = event.target.closest('.result');
    if (!cell) return;
    this.core_.GridPress(Number(cell.dataset.col), Number(cell.dataset.row), false);
    this.RepaintSelection();
  }

  PointerMove(event) {
    if (!this.pointer_) return;
    this.pointer_ = event;
    this.FollowPointer();
  }

  // Over a result column or row the anchor takes the cell under the pointer; beyond the
  // cells along an axis the timer moves it there one cell at a time.
  FollowPointer() {
    const {column_step, row_step, column, row} = this.PointerPlace();
    this.core_.GridDragTo(column_step === 0 ? column : kKeep, row_step === 0 ? row : kKeep);
    this.RepaintSelection();
    const outside = column_step !== 0 || row_step !== 0;
    if (outside && !this.drag_timer_) {
      this.drag_timer_ = setInterval(() => this.StepTowardsPointer(), kDragIntervalMs);
    } else if (!outside) {
      this.StopTimer();
    }
  }

  StepTowardsPointer() {
    const {column_step, row_step} = this.PointerPlace();
    this.core_.GridStepAnchor(column_step, row_step);
    this.RepaintSelection();
  }

  // Where the pointer is against the result cells: a step along each axis, and the column and
  // row under it where the step is 0.
  PointerPlace() {
    const x = this.pointer_.clientX;
    const y = this.pointer_.clientY;
    const first = this.results_[0].getBoundingClientRect();
    const last = this.results_[this.results_.length - 1].getBoundingClientRect();
    const column_step = StepTowards(x, first.left, last.right);
    const row_step = StepTowards(y, first.top, last.bottom);
    const column = this.columns_.find((cell) => {
      const box = cell.getBoundingClientRect();
      return x >= box.left && x < box.right;
    });
    const row = this.rows_.find((cell) => {
      const box = cell.getBoundingClientRect();
      return y >= box.top && y < box.bottom;
    });
    return {
      column_step,
      row_step,
      column: column ? Number(column.dataset.col) : kKeep,
      row: row ? Number(row.dataset.row) : kKeep,
    };
  }

  StopTimer() {
    clearInterval(this.drag_timer_);
    this.drag_timer_ = 0;
  }

  EndDrag() {
    this.pointer_ = null;
    this.StopTimer();
  }

  // A turn of the wheel anywhere over the window moves the focused grid's current cell.
  Wheel(event) {
    if (!this.IsActive() || !document.hasFocus()) return;
    event.preventDefault();
    this.core_.GridWheel(event.deltaY, event.deltaMode);
    this.RepaintSelection();
  }

  Copy(event) {
    if (!this.IsActive()) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', this.core_.SelectedText());
  }
}
