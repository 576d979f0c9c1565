// A real wheel as a user turns it: each browser headful on the X server of DISPLAY (see
// wheel_notch_under_xvfb.sh), the pointer put over the grid and the wheel turned by X's
// buttons 4 and 5, one notch a click. Unlike a script's event or WebDriver's wheel, this takes
// the browser's own path from a notch to the event's delta and mode.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {after, test} from 'node:test';

import {LaunchFirefox} from './support/firefox_page.mjs';
import * as race from './support/race_page.mjs';

const kDown = '5';
const kUp = '4';

// Where each engine's viewport starts on the screen, in CSS pixels (the device ratio is 1 on
// the bare X server). Chromium has no frame on it, only the toolbar above the viewport.
const kEngines = [
  {
    name: 'firefox',
    Launch: () => LaunchFirefox({headless: false}),
    context_options: {},
    ViewportOnScreen: () => [window.mozInnerScreenX, window.mozInnerScreenY],
  },
  {
    name: 'chromium',
    Launch: () => race.LaunchBrowser({headless: false}),
    context_options: {viewport: null},
    ViewportOnScreen: () =>
        [window.screenX + (outerWidth - innerWidth) / 2,
         window.screenY + outerHeight - innerHeight],
  },
];

// One browser of each engine for the file, each test in a context of its own.
const launched = new Map();
after(async () => {
  for (const opening of launched.values())
    await (await opening).close();
});

function Xdotool(...command) {
  if (!process.env.DISPLAY) throw new Error('no X server: DISPLAY is not set');
  execFileSync('xdotool', command);
}

// Counts the wheel events that reach the window and keeps their deltas, read after the grid's
// and in its order, and names the cell under the pointer. Runs in the page.
function WatchPointer() {
  window.wheel_events = 0;
  window.wheel_deltas = [];
  window.cell_under_pointer = null;
  addEventListener('wheel', (event) => {
    ++window.wheel_events;
    const mode = event.deltaMode;
    window.wheel_deltas.push(
        `${event.wheelDeltaY} (${event.deltaY} ${['px', 'lines', 'pages'][mode]})`);
  });
  addEventListener('mousemove', (event) => {
    const cell = event.target.closest('#StringGrid1 [data-row]');
    window.cell_under_pointer = cell && `${cell.dataset.col},${cell.dataset.row}`;
  });
}

// The pointer over the centre of a grid cell, as the page itself sees it.
async function PointAt(page, engine, column, row) {
  const [left, top] = await page.evaluate(engine.ViewportOnScreen);
  const box = await page.$eval(
      `#StringGrid1 [data-col="${column}"][data-row="${row}"]`,
      (cell) => JSON.parse(JSON.stringify(cell.getBoundingClientRect())));
  const x = Math.round(left + box.x + box.width / 2);
  const y = Math.round(top + box.y + box.height / 2);
  Xdotool('mousemove', '--sync', `${x}`, `${y}`);
  await page.waitForFunction((cell) => window.cell_under_pointer === cell, `${column},${row}`);
}

// One notch of the wheel, done once the page has had its event.
async function Notch(page, button) {
  const before = await page.evaluate(() => window.wheel_events);
  Xdotool('click', button);
  await page.waitForFunction((count) => window.wheel_events > count, before);
  assert.equal(await page.evaluate(() => window.wheel_events), before + 1, 'events of a notch');
}

// The page in a new context, the pointer over the centre of a cell; `Body(page)` is run there.
async function OverCell(engine, column, row, Body) {
  if (!launched.has(engine)) launched.set(engine, engine.Launch());
  // Away from any grid, so that the move to the cell is one the page sees.
  Xdotool('mousemove', '--sync', '0', '0');
  const {context, page} =
      await race.OpenRace(await launched.get(engine), {context_options: engine.context_options});
  try {
    await page.evaluate(WatchPointer);
    await PointAt(page, engine, column, row);
    await Body(page);
  } finally {
    await context.close();
  }
}

// What the page was told of each notch so far, as the grid reads it: mode first.
async function Deltas(page) { return page.evaluate(() => window.wheel_deltas.join(', ')); }

async function StaysWhileUnfocused(page) {
  await Notch(page, kDown);
  await Notch(page, kUp);
  assert.deepEqual(await race.ReadSelection(page), {current: '0,1', selected: ['0,1']});
}

async function MovesARowANotch(page) {
  await page.focus('#StringGrid1');
  const turns = [
    [[kDown], '0,2'],
    [[kDown, kDown, kDown], '0,5'],
    [[kUp], '0,4'],
  ];
  for (const [buttons, current] of turns) {
    for (const button of buttons)
      await Notch(page, button);
    assert.deepEqual(
        await race.ReadSelection(page), {current, selected: [current]},
        `after notches of ${await Deltas(page)}`);
  }
}

for (const engine of kEngines) {
  test(
      `${engine.name}: a notch over the grid without the focus moves nothing`,
      () => OverCell(engine, 1, 4, StaysWhileUnfocused));
  test(
      `${engine.name}: a notch moves the current cell a row while the grid has the focus`,
      () => OverCell(engine, 1, 4, MovesARowANotch));
}
