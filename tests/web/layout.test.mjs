// The window as the page lays it out, against the window description it was built from: every
// component's box, the grid's cells, the picture's pixels against libjpeg's decode, and the
// page at other device pixel ratios and zoom levels.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DecodePng} from './support/png.mjs';
import * as race from './support/race_page.mjs';

// The 2-pixel sunken edge that the classic look draws around a grid of BorderStyle bsSingle,
// inside which the description's cells lie.
const kGridEdge = 2;

const kForm = race.ReadForm();
const kComponents = kForm.children;
const Component = (name) => kComponents.find((component) => component.name === name).properties;

let browser;
before(async () => {
  browser = await race.LaunchBrowser();
});
after(async () => {
  await browser?.close();
});

// Boxes in CSS px relative to the client area's top-left corner.
async function BoxesInForm(page, selectors) {
  return page.evaluate((selectors) => {
    const origin = document.getElementById('Form1').getBoundingClientRect();
    return selectors.map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return [box.left - origin.left, box.top - origin.top, box.width, box.height];
    });
  }, selectors);
}

function StoredBox({Left, Top, Width, Height}) { return [Left, Top, Width, Height]; }

async function ExpectComponentBoxes(page, what) {
  const shown = await BoxesInForm(
      page,
      kComponents.map((component) => `#${component.name}`),
  );
  kComponents.forEach((component, i) => {
    assert.deepEqual(shown[i], StoredBox(component.properties), `${component.name} ${what}`);
  });
}

test('every component lies where the window description puts it', async () => {
  const page = await race.FreshRace(browser);
  assert.equal(kComponents.length, 9);
  await ExpectComponentBoxes(page, 'at ratio 1');
});

test('the grid\'s cells: the stored column widths, row height and lines', async () => {
  const page = await race.FreshRace(browser);
  const grid = Component('StringGrid1');
  const {ColWidths: widths, DefaultRowHeight: height, GridLineWidth: line} = grid;
  assert.equal(widths.length, grid.ColCount);
  const selectors = [];
  const expected = [];
  for (let row = 0; row < grid.RowCount; ++row) {
    let x = grid.Left + kGridEdge;
    for (let column = 0; column < grid.ColCount; ++column) {
      selectors.push(`#StringGrid1 [data-col="${column}"][data-row="${row}"]`);
      const y = grid.Top + kGridEdge + row * (height + line);
      // A cell's element holds its right and bottom grid lines.
      expected.push([x, y, widths[column] + line, height + line]);
      x += widths[column] + line;
    }
  }
  assert.deepEqual(await BoxesInForm(page, selectors), expected);
});

// The screenshot of Image1's box at `ratio` device pixels a CSS pixel: every pixel of the
// picture a `ratio` x `ratio` block of libjpeg's colour, the rest of the box the window's.
async function ExpectPicture(page, ratio) {
  const picture = race.DecodedPicture();
  const image = Component('Image1');
  const form = await page.locator('#Form1').boundingBox();
  const shot = DecodePng(
      await page.screenshot({
        clip: {
          x: form.x + image.Left,
          y: form.y + image.Top,
          width: image.Width,
          height: image.Height
        },
      }),
  );
  assert.deepEqual([shot.width, shot.height], [image.Width * ratio, image.Height * ratio]);
  const background = await page.$eval(
      '#Form1',
      (f) => getComputedStyle(f).backgroundColor.match(/\d+/g).slice(0, 3).map(Number),
  );
  let wrong = 0;
  let first = null;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const [px, py] = [Math.floor(x / ratio), Math.floor(y / ratio)];
      const inside = px < picture.width && py < picture.height;
      const at = (py * picture.width + px) * 3;
      const want = inside ? [...picture.rgb.subarray(at, at + 3)] : background;
      const got = shot.Pixel(x, y);
      if (got.some((value, i) => value !== want[i])) {
        ++wrong;
        first ??= `device pixel (${x}, ${y}): ${got} instead of ${want}`;
      }
    }
  }
  assert.equal(wrong, 0, `${wrong} pixels differ from libjpeg's decode, first ${first}`);
}

test('the picture is libjpeg\'s decode, pixel for pixel', async () => {
  const page = await race.FreshRace(browser);
  await ExpectPicture(page, 1);
});

test('at device pixel ratio 2 the picture is drawn in unsmoothed 2 x 2 blocks', async () => {
  const {page} = await race.OpenRace(browser, {context_options: {deviceScaleFactor: 2}});
  await ExpectPicture(page, 2);
  await ExpectComponentBoxes(page, 'at ratio 2');
});

// Browser zoom at z on a screen of ratio 1 is a device pixel ratio of z with a viewport of
// 1/z as many CSS pixels; each also leaves the window smaller or larger than the viewport.
const kScreens = [
  {what: 'ratio 1.25', ratio: 1.25, viewport: {width: 1280, height: 720}},
  {what: 'ratio 1.5', ratio: 1.5, viewport: {width: 1280, height: 720}},
  {what: 'zoom 50 %', ratio: 0.5, viewport: {width: 2560, height: 1440}},
  {what: 'zoom 67 %', ratio: 2 / 3, viewport: {width: 1920, height: 1080}},
  {what: 'zoom 150 %', ratio: 1.5, viewport: {width: 853, height: 480}},
  {what: 'zoom 200 %', ratio: 2, viewport: {width: 640, height: 360}},
];

test('usable at other device pixel ratios and zoom levels', async (t) => {
  for (const {what, ratio, viewport} of kScreens) {
    await t.test(what, async () => {
      const {page, context} = await race.OpenRace(browser, {
        context_options: {deviceScaleFactor: ratio, viewport},
      });
      await ExpectComponentBoxes(page, `at ${what}`);
      // Scrolled into view where the viewport is smaller, every control can be reached and
      // answers: a number typed, OK pressed, a cell of the last row taken by the mouse.
      await race.TypeDiameter(page, '2.5');
      await page.locator('#BitBtn1').click();
      assert.deepEqual(await race.ReadGrid(page), race.RaceTable('2.5', '.').rows);
      await page.locator('#StringGrid1 [data-col="2"][data-row="7"]').click();
      assert.equal(
          await page.$eval('#StringGrid1', (grid) => grid.getAttribute('aria-activedescendant')),
          await page.$eval('#StringGrid1 [data-col="2"][data-row="7"]', (cell) => cell.id),
      );
      assert.deepEqual(page.race_errors, []);
      await context.close();
    });
  }
});

test('the colours are the classic palette', async () => {
  const page = await race.FreshRace(browser);
  const kFace = [192, 192, 192];
  const kWindow = [255, 255, 255];
  const kHighlight = [0, 0, 128];
  const edit = Component('Edit1');
  const ok = Component('BitBtn1');
  const background = [(edit.Left + edit.Width + ok.Left) / 2, edit.Top + 4];
  for (const component of kComponents) {
    const {Left, Top, Width, Height} = component.properties;
    const [x, y] = background;
    assert.ok(x < Left || x >= Left + Width || y < Top || y >= Top + Height, component.name);
  }
  const form = await page.locator('#Form1').boundingBox();
  const shot = DecodePng(await page.screenshot());
  const AtForm = ([x, y]) => shot.Pixel(Math.round(form.x + x), Math.round(form.y + y));
  // A point of an element away from its text and edges: near its right end, half-way down.
  const Inside = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    return shot.Pixel(Math.round(box.x + box.width - 6), Math.round(box.y + box.height / 2));
  };
  const Cell = (column, row) => `#StringGrid1 [data-col="${column}"][data-row="${row}"]`;
  assert.deepEqual(AtForm(background), kFace, 'the window (cl3DLight)');
  assert.deepEqual(await Inside('#Edit1'), kWindow, 'the edit field (clWindow)');
  assert.deepEqual(await Inside(Cell(1, 0)), kFace, 'a header cell (clBtnFace)');
  assert.deepEqual(await Inside(Cell(2, 6)), kWindow, 'a result cell (clWindow)');
  assert.deepEqual(await Inside(Cell(0, 1)), kHighlight, 'the selected cell (clHighlight)');
  assert.deepEqual(await Inside('#BitBtn2'), kFace, 'a button (clBtnFace)');
});
