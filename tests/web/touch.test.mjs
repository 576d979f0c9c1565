// The page on touch screens of every shape, in Chromium and in Firefox ESR, each told that its
// pointer is a finger as a tablet's browser is: text a finger's user can read, targets a finger
// can hit, nothing to scroll sideways, and a grid whose rows keep their height when the results
// come. In Chromium, which reports layout shifts, nothing moves from the first frame on, with
// the start slowed down as on a slow phone. A mouse window of the same size keeps the desktop's
// layout.

import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {LaunchFirefox} from './support/firefox_page.mjs';
import * as race from './support/race_page.mjs';

const kForm = race.ReadForm();
const Stored = (name) => kForm.children.find((component) => component.name === name).properties;

// The touch screens: tablets and phones, each held upright and sideways.
const kTouchScreens = [
  {what: 'a tablet upright, 820 x 1180', width: 820, height: 1180},
  {what: 'a tablet sideways, 1180 x 820', width: 1180, height: 820},
  {what: 'a phone sideways, 844 x 390', width: 844, height: 390},
  {what: 'a phone upright, 390 x 844', width: 390, height: 844},
];
const kTargets = ['#Edit1', '#BitBtn1', '#BitBtn2', '#BitBtn3'];
const kMinTarget = 44;
const kMinText = 16;

const kEngines = [
  {
    name: 'chromium',
    reports_shifts: true,
    Launch: () => race.LaunchBrowser(),
    Context: (browser, {width, height}, touch) => browser.newContext({
      viewport: {width, height},
      ...(touch ? {deviceScaleFactor: 2, hasTouch: true, isMobile: true} : {}),
    }),
  },
  {
    name: 'firefox',
    // Its pointer is the whole browser's, not a context's.
    pointer_per_browser: true,
    Launch: (touch) => LaunchFirefox({touch}),
    Context: (browser, {width, height}) => browser.newContext({viewport: {width, height}}),
  },
];

const launched = new Map();
after(async () => {
  for (const browser of launched.values())
    await (await browser).close();
});

// A page of the calculator in `engine` on a screen of `size`, by touch or by mouse.
async function Open(engine, size, touch) {
  const key = engine.pointer_per_browser ? `${engine.name} ${touch}` : engine.name;
  if (!launched.has(key)) launched.set(key, engine.Launch(touch));
  const context = await engine.Context(await launched.get(key), size, touch);
  if (engine.reports_shifts) await context.addInitScript(WatchShifts);
  const page = await context.newPage();
  const session = engine.reports_shifts && await context.newCDPSession(page);
  if (session) await session.send('Emulation.setCPUThrottlingRate', {rate: kSlowPhone});
  await page.goto(race.PageUrl());
  await race.WaitReady(page);
  if (session) await session.send('Emulation.setCPUThrottlingRate', {rate: 1});
  return {context, page};
}

// A slow phone's processor, against this machine's: the parser then yields more often.
const kSlowPhone = 6;

// Runs in the page from its start: every layout shift, in window.race_shifts.
function WatchShifts() {
  window.race_shifts = [];
  new PerformanceObserver((list) => {
    for (const shift of list.getEntries()) {
      window.race_shifts.push(
          `${shift.value} at ${shift.startTime} ms: ${shift.sources.map((s) => s.node?.id)}`);
    }
  }).observe({type: 'layout-shift', buffered: true});
}

async function Box(page, selector) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is shown`);
  return box;
}

async function Tap(page, selector) {
  const box = await Box(page, selector);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Each row's top and height, header first, from its cells, which must agree.
async function RowBoxes(page) {
  return page.evaluate(
      () => Array.from(document.querySelectorAll('#StringGrid1 [role="row"]'), (row) => {
        const boxes = Array.from(row.children, (cell) => cell.getBoundingClientRect());
        const [{top, height}] = boxes;
        if (boxes.some((box) => box.top !== top || box.height !== height)) return null;
        return {top, height};
      }));
}

// How wide the document is against the view, and each control's left and right edges.
async function Across(page) {
  return page.evaluate(
      (targets) => ({
        view: document.documentElement.clientWidth,
        content: document.documentElement.scrollWidth,
        edges: [...targets, '#StringGrid1', '#Image1'].map((selector) => {
          const box = document.querySelector(selector).getBoundingClientRect();
          return {selector, left: box.left, right: box.right};
        }),
      }),
      kTargets);
}

for (const engine of kEngines) {
  test(`${engine.name}: every touch screen gets the layout for fingers`, async (t) => {
    for (const size of kTouchScreens) {
      await t.test(size.what, async () => {
        const {page, context} = await Open(engine, size, true);
        const empty = await RowBoxes(page);
        assert.ok(
            empty.every((row) => row && row.height === empty[0].height && row.height >= 24),
            `rows ${JSON.stringify(empty)}`);

        await race.TypeDiameter(page, '2.5');
        await Tap(page, '#BitBtn1');
        assert.deepEqual(await race.ReadGrid(page), race.RaceTable('2.5', '.').rows);
        assert.deepEqual(await RowBoxes(page), empty, 'the rows with the results');

        for (const {size: shown, text} of await race.ShownTextSizes(page))
          assert.ok(shown >= kMinText, `"${text}" at ${shown} px`);
        for (const selector of kTargets) {
          const {width, height} = await Box(page, selector);
          assert.ok(
              width >= kMinTarget && height >= kMinTarget, `${selector}: ${width} x ${height}`);
        }
        const {view, content, edges} = await Across(page);
        assert.ok(content <= view, `the page is ${content} px wide in a view of ${view}`);
        for (const {selector, left, right} of edges)
          assert.ok(left >= 0 && right <= view, `${selector} from ${left} to ${right} px`);

        await Tap(page, '#BitBtn2');
        assert.deepEqual(await race.ReadGrid(page), race.RaceTable('', '.').rows);
        assert.deepEqual(await RowBoxes(page), empty, 'the rows emptied again');
        if (engine.reports_shifts)
          assert.deepEqual(await page.evaluate(() => window.race_shifts), []);
        await context.close();
      });
    }
  });

  test(`${engine.name}: a mouse window of a phone's size keeps the desktop's layout`, async () => {
    const {page, context} = await Open(engine, {width: 390, height: 844}, false);
    const {Left, Top, Width, Height} = Stored('Edit1');
    const box = await Box(page, '#Edit1');
    assert.deepEqual([box.x, box.y, box.width, box.height], [Left, Top, Width, Height]);
    const rows = await RowBoxes(page);
    await race.TypeDiameter(page, '2.5');
    await page.keyboard.press('Enter');
    assert.deepEqual(await RowBoxes(page), rows);
    await context.close();
  });
}
