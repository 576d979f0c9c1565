// The page beyond a desktop browser's defaults: forced colours as a contrast theme sets them,
// phones with touch, print without background graphics, and an error text longer than the
// view. Each is seen as a user sees it: screenshots' pixels, boxes in the view, real touches.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, before, test} from 'node:test';

import {DecodePng} from './support/png.mjs';
import * as race from './support/race_page.mjs';

const kTask = fs.readFileSync(race.Resource('task_text.txt'), 'utf8')
                  .replaceAll('*', '')
                  .replace(/\s+/g, ' ')
                  .trim();

let browser;
before(async () => {
  browser = await race.LaunchBrowser();
});
after(async () => {
  await browser?.close();
});

const Cell = (column, row) => `#StringGrid1-${column}-${row}`;

async function Box(page, selector) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is shown`);
  return box;
}

// ---- Forced colours ----

// The system colours as the browser resolves them now, each [r, g, b, alpha 0..1].
async function SystemColours(page) {
  return page.evaluate(() => {
    const probe = document.createElement('div');
    document.body.append(probe);
    const colours = {};
    for (const name
             of ['Canvas', 'CanvasText', 'Highlight', 'HighlightText', 'ButtonFace', 'ButtonText',
                 'Field', 'FieldText']) {
      probe.style.color = name;
      const [r, g, b, a = 1] = getComputedStyle(probe).color.match(/[\d.]+/g).map(Number);
      colours[name] = [r, g, b, a];
    }
    probe.remove();
    return colours;
  });
}

// What a colour with alpha shows over an opaque one.
function Over([r, g, b, a], below) {
  return [r, g, b].map((value, i) => Math.round(a * value + (1 - a) * below[i]));
}

function Near(got, want, what) {
  assert.ok(got.every((value, i) => Math.abs(value - want[i]) <= 1), `${what}: ${got} not ${want}`);
}

// The screenshot's pixels at CSS pixel places of the view (device pixel ratio 1).
async function Shot(page) {
  const shot = DecodePng(await page.screenshot());
  return (x, y) => shot.Pixel(Math.round(x), Math.round(y));
}

// Along the top edge of the rectangle `inset` pixels inside `box`: how many pixels are `colour`.
function CountOnTopLine(pixel, box, inset, colour) {
  let count = 0;
  for (let x = box.x + inset; x < box.x + box.width - inset; ++x) {
    if (pixel(x, box.y + inset).every((value, i) => value === colour[i])) ++count;
  }
  return count;
}

// The left edge's outermost pixels in `edge`, the face beside them in `face`.
async function ExpectEdge(page, pixel, selector, {edge, face, width = 1}) {
  const box = await Box(page, selector);
  const y = box.y + box.height / 2;
  for (let i = 0; i < width; ++i)
    assert.deepEqual(pixel(box.x + i, y), edge.slice(0, 3), `${selector}: its edge`);
  assert.deepEqual(pixel(box.x + width + 1, y), face.slice(0, 3), `${selector}: its face`);
}

test('under forced colours every control shows its edges in system colours', async (t) => {
  const {page, context} = await race.OpenRace(browser);
  await page.emulateMedia({forcedColors: 'active'});
  const colours = await SystemColours(page);
  await race.TypeDiameter(page, '2.5');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');  // to Retry, which Enter now presses

  await t.test('the field, the buttons and the grid', async () => {
    const pixel = await Shot(page);
    await ExpectEdge(page, pixel, '#Edit1', {edge: colours.FieldText, face: colours.Field});
    await ExpectEdge(
        page, pixel, '#BitBtn2', {edge: colours.ButtonText, face: colours.ButtonFace, width: 2});
    for (const button of ['#BitBtn1', '#BitBtn3'])
      await ExpectEdge(page, pixel, button, {edge: colours.ButtonText, face: colours.ButtonFace});
    await ExpectEdge(page, pixel, '#StringGrid1', {edge: colours.CanvasText, face: colours.Canvas});
    const cell = await Box(page, Cell(1, 3));
    assert.deepEqual(
        pixel(cell.x + cell.width - 1, cell.y + 10), colours.CanvasText.slice(0, 3), 'a grid line');
  });

  await t.test('the focus rectangle of a button', async () => {
    const pixel = await Shot(page);
    const focused = await Box(page, '#BitBtn2');
    const other = await Box(page, '#BitBtn3');
    const dots = CountOnTopLine(pixel, focused, 4, colours.ButtonText);
    assert.ok(dots >= (focused.width - 8) / 3, `${dots} dots on Retry's focus rectangle`);
    assert.equal(CountOnTopLine(pixel, other, 4, colours.ButtonText), 0, 'none on Close');
  });

  await t.test('the current cell and the selection', async () => {
    const Highlighted = async (pixel, column, row) => {
      const box = await Box(page, Cell(column, row));
      Near(
          pixel(box.x + box.width - 6, box.y + box.height / 2),
          Over(colours.Highlight, colours.Canvas), `cell ${column},${row}`);
      const text = await page.$eval(Cell(column, row), (cell) => getComputedStyle(cell).color);
      assert.equal(text, `rgb(${colours.HighlightText.slice(0, 3).join(', ')})`);
    };
    await Highlighted(await Shot(page), 0, 1);  // current, with the focus elsewhere
    await page.focus('#StringGrid1');
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Shift+ArrowRight');
    const {current, selected} = await race.ReadSelection(page);
    assert.deepEqual(selected, race.CellRange(0, 1, 1, 2));
    const pixel = await Shot(page);
    for (const cell of selected)
      await Highlighted(pixel, ...cell.split(',').map(Number));
    const box = await Box(page, Cell(...current.split(',').map(Number)));
    assert.ok(
        CountOnTopLine(pixel, box, 0, colours.HighlightText) >= box.width / 3,
        'the focus rectangle in the current cell');
  });

  await t.test('the error box', async () => {
    await race.TypeDiameter(page, 'abc');
    await page.keyboard.press('Enter');
    const pixel = await Shot(page);
    await ExpectEdge(page, pixel, '#ErrorBox', {edge: colours.CanvasText, face: colours.Canvas});
    await ExpectEdge(
        page, pixel, '#ErrorBoxOK', {edge: colours.ButtonText, face: colours.ButtonFace, width: 2});
    const caption = await Box(page, '#ErrorBoxCaption');
    Near(
        pixel(caption.x + caption.width - 4, caption.y + 4),
        Over(colours.Highlight, colours.Canvas), 'the caption bar');
    const ok = await Box(page, '#ErrorBoxOK');
    assert.ok(
        CountOnTopLine(pixel, ok, 4, colours.ButtonText) >= (ok.width - 8) / 3,
        'the focus rectangle on OK');
    await page.keyboard.press('Enter');
  });
  assert.deepEqual(page.race_errors, []);
  await context.close();
});

// ---- Phones ----

// `scrolls`: whether the page is taller than the view, so that a swipe has something to move.
const kPhones = [
  {what: '390 x 844', viewport: {width: 390, height: 844}, scrolls: false},
  {what: '360 x 640', viewport: {width: 360, height: 640}, scrolls: true},
];

async function OpenPhone(viewport) {
  return race.OpenRace(browser, {
    context_options: {viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
  });
}

async function Tap(page, selector) {
  const box = await Box(page, selector);
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A finger laid on `selector` and drawn `distance` pixels up, as the browser gets a swipe.
async function SwipeUp(page, selector, distance) {
  const box = await Box(page, selector);
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const session = await page.context().newCDPSession(page);
  const Touch = (type, points) => session.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points,
  });
  await Touch('touchStart', [{x, y}]);
  for (let step = 1; step <= 10; ++step)
    await Touch('touchMove', [{x, y: y - distance * step / 10}]);
  await Touch('touchEnd', []);
  await session.detach();
}

function ExpectReadable(sizes, what) {
  assert.ok(sizes.length > 0);
  for (const {size, text} of sizes)
    assert.ok(size >= 12, `${what}: "${text}" at ${size} px`);
}

test('on a phone the window serves touch at the width of the view', async (t) => {
  for (const {what, viewport, scrolls} of kPhones) {
    await t.test(what, async () => {
      const {page, context} = await OpenPhone(viewport);
      await race.TypeDiameter(page, '2.5');
      await Tap(page, '#BitBtn1');
      assert.deepEqual(await race.ReadGrid(page), race.RaceTable('2.5', '.').rows);

      const view = await page.evaluate(() => ({
                                         scale: visualViewport.scale,
                                         width: document.documentElement.clientWidth,
                                         content_width: document.documentElement.scrollWidth,
                                       }));
      assert.equal(view.scale, 1, 'not zoomed out');
      assert.ok(view.content_width <= view.width, 'no sideways scrolling');
      ExpectReadable(await race.ShownTextSizes(page), 'the window');

      assert.equal(await page.getAttribute('#Edit1', 'inputmode'), 'decimal');
      for (const selector of ['#Edit1', '#BitBtn1', '#BitBtn2', '#BitBtn3']) {
        const box = await Box(page, selector);
        assert.ok(box.width >= 24 && box.height >= 24, `${selector}: ${box.width} x ${box.height}`);
        assert.ok(box.x >= 0 && box.x + box.width <= view.width, `${selector} across the view`);
      }
      for (let column = 0; column < 3; ++column) {
        const box = await Box(page, Cell(column, 0));
        assert.ok(box.x >= 0 && box.x + box.width <= view.width, `column ${column} in the view`);
      }

      // The picture whole, at the view's width and in its own proportions; the task's text
      // readable beside it.
      const picture = await page.$$eval('#Image1 img', (images) => images.map((image) => {
        const box = image.getBoundingClientRect();
        return {
          left: box.left,
          right: box.right,
          width: box.width,
          height: box.height,
          ratio: image.naturalHeight / image.naturalWidth,
        };
      }));
      for (const layer of picture) {
        assert.ok(layer.left >= 0 && layer.right <= view.width, 'the picture across the view');
        assert.ok(layer.width >= view.width - 32, `the picture ${layer.width} px wide`);
        assert.ok(Math.abs(layer.height - layer.width * layer.ratio) < 1, 'in proportion');
      }
      assert.ok(await page.locator('#Image1Description').isVisible());
      assert.equal((await page.textContent('#Image1Description')).trim(), kTask);

      await Tap(page, Cell(2, 5));
      assert.deepEqual(await race.ReadSelection(page), {current: '2,5', selected: ['2,5']});
      assert.equal(await race.FocusedId(page), 'StringGrid1');

      await SwipeUp(page, Cell(1, 3), 150);
      assert.deepEqual(
          await race.ReadSelection(page), {current: '2,5', selected: ['2,5']},
          'a swipe selects nothing');
      assert.equal(await page.evaluate(() => scrollY > 0), scrolls, 'a swipe scrolls');

      await Tap(page, '#BitBtn2');
      assert.equal(await page.inputValue('#Edit1'), '');
      assert.deepEqual(await race.ReadGrid(page), race.RaceTable('', '.').rows);

      await race.TypeDiameter(page, 'abc');
      await Tap(page, '#BitBtn1');
      const box = await Box(page, '#ErrorBox');
      assert.ok(box.x >= 0 && box.x + box.width <= view.width, 'the error box across the view');
      ExpectReadable(await race.ShownTextSizes(page), 'with the error box');
      const ok = await Box(page, '#ErrorBoxOK');
      assert.ok(ok.width >= 24 && ok.height >= 24, `the box's OK: ${ok.width} x ${ok.height}`);
      await Tap(page, '#ErrorBoxOK');
      assert.equal(await race.ReadErrorBox(page), null);

      assert.deepEqual(page.race_errors, []);
      await context.close();
    });
  }
});

// ---- Print ----

// WCAG's contrast ratio of an opaque colour against white.
function ContrastOnWhite(rgb) {
  const [r, g, b] = rgb.map((value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 1.05 / (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05);
}

// The marked cells as print shows them: text colour, background and frame.
async function MarkedCellsInPrint(page) {
  return page.$$eval(
      '#StringGrid1 .result:is(.current, .selected)', (cells) => cells.map((cell) => {
        const style = getComputedStyle(cell);
        return {
          cell: `${cell.dataset.col},${cell.dataset.row}`,
          colour: style.color.match(/\d+/g).slice(0, 3).map(Number),
          background: style.backgroundColor,
          frame: `${style.outlineStyle} ${style.outlineWidth}`,
        };
      }));
}

test(
    'in print the marked cells stay legible without backgrounds and the caret is hidden',
    async (t) => {
      const {page, context} = await race.OpenRace(browser);
      await race.TypeDiameter(page, '2.5');
      await page.keyboard.press('Enter');
      await page.emulateMedia({media: 'print'});
      const states = {
        'with the focus in the field': async () => page.focus('#Edit1'),
        'with a selection in the focused grid': async () => {
          await page.focus('#StringGrid1');
          await page.keyboard.press('Shift+ArrowDown');
          await page.keyboard.press('Shift+ArrowRight');
        },
      };
      for (const [what, Enter] of Object.entries(states)) {
        await t.test(what, async () => {
          await Enter();
          const cells = await MarkedCellsInPrint(page);
          assert.ok(cells.length > 0);
          for (const {cell, colour, background, frame} of cells) {
            assert.ok(ContrastOnWhite(colour) >= 4.5, `cell ${cell}: text ${colour} on white`);
            assert.ok(
                ['rgba(0, 0, 0, 0)', 'rgb(255, 255, 255)'].includes(background),
                `cell ${cell}: its mark needs no background (${background})`);
            assert.match(frame, /^solid [1-9]/, `cell ${cell}: framed`);
          }
        });
      }
      await page.focus('#Edit1');
      assert.equal(
          await page.$eval('#Edit1', (edit) => getComputedStyle(edit).caretColor),
          'rgba(0, 0, 0, 0)', 'the caret');
      await context.close();
    });

// ---- An error text of any length ----

const kLongText = 'x'.repeat(10000);

test('a box for a text of 10,000 characters stays in the view and scrolls the text', async (t) => {
  const screens = {
    'a desktop view of 1280 x 720': {viewport: {width: 1280, height: 720}},
    'a low desktop view of 800 x 300': {viewport: {width: 800, height: 300}},
    'a phone of 390 x 844': {
      viewport: {width: 390, height: 844},
      deviceScaleFactor: 3,
      hasTouch: true,
      isMobile: true,
    },
  };
  for (const [what, context_options] of Object.entries(screens)) {
    await t.test(what, async () => {
      const {page, context} = await race.OpenRace(browser, {context_options});
      await race.TypeDiameter(page, kLongText);
      await page.keyboard.press('Enter');
      const {width, height} = context_options.viewport;
      for (const selector of ['#ErrorBox', '#ErrorBoxCaption', '#ErrorBoxOK']) {
        const box = await Box(page, selector);
        assert.ok(
            box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height,
            `${selector} in the view: ${JSON.stringify(box)}`);
      }
      const text = await page.$eval('#ErrorBox .body', (body) => {
        const shown = body.getBoundingClientRect();
        const first = document.getElementById('ErrorBoxText').getBoundingClientRect();
        const at_start = first.top >= shown.top;
        body.scrollTop = body.scrollHeight;
        return {at_start, scrolls: body.scrollHeight > body.clientHeight};
      });
      assert.deepEqual(text, {at_start: true, scrolls: true}, 'the text from its start, scrolling');
      assert.equal(
          (await race.ReadErrorBox(page)).text,
          `'${kLongText}' is not a valid floating point value.`);
      // OK is on top where it shows: a click there closes the box.
      const ok = await Box(page, '#ErrorBoxOK');
      await page.mouse.click(ok.x + ok.width / 2, ok.y + ok.height / 2);
      assert.equal(await race.ReadErrorBox(page), null);
      assert.equal(await race.FocusedId(page), 'Edit1');
      assert.deepEqual(page.race_errors, []);
      await context.close();
    });
  }
});
