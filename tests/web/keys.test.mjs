// The keys, the focus and the mouse as a person uses them: the tab order, the arrows between
// buttons, Enter, the hot keys, the error box's modality, and the grid's current cell and
// selection by keys, presses, drags and the wheel, with its copy to the clipboard.

import assert from 'node:assert/strict';

import {browser, test} from './support/engines.mjs';
import {DecodePng} from './support/png.mjs';
import * as race from './support/race_page.mjs';

const Fresh = () => race.FreshRace(browser);

const kOne = race.RaceTable('1', '.').rows;
const kEmpty = race.RaceTable('abc', '.').rows;

// The grid after "1" and OK, so that a Retry shows; on `page` when given, else on a new one.
async function Calculated(page = null) {
  page ??= await Fresh();
  await race.TypeDiameter(page, '1');
  await page.keyboard.press('Enter');
  assert.deepEqual(await race.ReadGrid(page), kOne);
  return page;
}

// A rendering frame, so that a key's late effects (a box closed by the same key) have shown.
async function Settled(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
}

test('the caret starts in the empty edit field', async () => {
  const page = await Fresh();
  assert.equal(await race.FocusedId(page), 'Edit1');
  assert.equal(await page.inputValue('#Edit1'), '');
});

test('Tab and Shift+Tab go round the five controls in tab order', async () => {
  const page = await Fresh();
  const order = ['BitBtn1', 'BitBtn2', 'BitBtn3', 'StringGrid1', 'Edit1'];
  for (const id of order) {
    await page.keyboard.press('Tab');
    assert.equal(await race.FocusedId(page), id, 'Tab');
  }
  for (const id of [...order.slice(0, -1)].reverse().concat('Edit1')) {
    await page.keyboard.press('Shift+Tab');
    assert.equal(await race.FocusedId(page), id, 'Shift+Tab');
  }
});

test('the arrows move the focus between the buttons, wrapping along the tab order', async () => {
  const page = await Fresh();
  const moves = [
    ['BitBtn1', 'ArrowRight', 'BitBtn2'],
    ['BitBtn1', 'ArrowDown', 'BitBtn2'],
    ['BitBtn1', 'ArrowLeft', 'Edit1'],
    ['BitBtn1', 'ArrowUp', 'Edit1'],
    ['BitBtn2', 'ArrowUp', 'BitBtn1'],
    ['BitBtn3', 'ArrowRight', 'StringGrid1'],
    ['BitBtn3', 'ArrowDown', 'StringGrid1'],
    ['Edit1', 'ArrowDown', 'Edit1'],
    ['Edit1', 'ArrowRight', 'Edit1'],
  ];
  for (const [from, key, to] of moves) {
    await page.focus(`#${from}`);
    await page.keyboard.press(key);
    assert.equal(await race.FocusedId(page), to, `${key} on ${from}`);
  }
});

test('Enter presses the focused button, else OK; never with Shift, Ctrl or Alt', async (t) => {
  await t.test('in the edit field and in the grid it computes', async () => {
    const page = await Fresh();
    await race.TypeDiameter(page, '1');
    await page.keyboard.press('Enter');
    assert.deepEqual(await race.ReadGrid(page), kOne);
    await page.click('#BitBtn2');
    await page.focus('#StringGrid1');
    await page.keyboard.press('Enter');
    assert.deepEqual(await race.ReadGrid(page), kEmpty, 'Retry emptied the edit field');
    assert.equal(
        (await race.ReadErrorBox(page))?.text, '\'\' is not a valid floating point value.');
  });
  await t.test('on Retry it runs Retry', async () => {
    const page = await Calculated();
    await page.focus('#BitBtn2');
    await page.keyboard.press('Enter');
    assert.deepEqual(await race.ReadGrid(page), kEmpty);
    assert.equal(await page.inputValue('#Edit1'), '');
  });
  await t.test('Space on OK computes', async () => {
    const page = await Fresh();
    await race.TypeDiameter(page, '1');
    await page.focus('#BitBtn1');
    await page.keyboard.press('Space');
    assert.deepEqual(await race.ReadGrid(page), kOne);
  });
  const page = await Fresh();
  for (const key of ['Shift+Enter', 'Control+Enter', 'Alt+Enter']) {
    await t.test(key, async () => {
      await race.TypeDiameter(page, '1');
      await page.keyboard.press(key);
      await Settled(page);
      assert.deepEqual(await race.ReadGrid(page), kEmpty);
      assert.equal(await race.ReadErrorBox(page), null);
    });
  }
});

// The rules themselves are the core's (tests/rules); here, that the page hands them the key,
// the focus and the buttons, and does each kind of answer.
test('the hot keys reach the buttons: with Alt, and where no field takes the letter', async (t) => {
  // [focused control, key, whether Retry runs, what the edit field then holds]
  const cases = [
    ['Edit1', 'Alt+r', true, ''], ['Edit1', 'r', false, '1r'], ['Edit1', 'Alt+o', false, '1'],
    ['StringGrid1', 'r', true, ''],
    ['BitBtn2', 'Space', true, ''],  // a key the window leaves alone is the button's
  ];
  const page = await Fresh();
  for (const [focused, key, retry, edit] of cases) {
    await t.test(`${key} on ${focused}`, async () => {
      await Calculated(page);
      await page.focus(`#${focused}`);
      if (focused === 'Edit1') await page.keyboard.press('End');
      await page.keyboard.press(key);
      await Settled(page);
      assert.deepEqual(await race.ReadGrid(page), retry ? kEmpty : kOne);
      assert.equal(await page.inputValue('#Edit1'), edit);
      assert.equal(await race.ReadErrorBox(page), null);
    });
  }
});

test('the Enter outline is on the focused button, else on OK', async () => {
  const page = await Fresh();
  const outlined = () => page.$$eval('.TBitBtn.enter', (buttons) => buttons.map((b) => b.id));
  const expected = [
    ['Edit1', ['BitBtn1']],
    ['BitBtn2', ['BitBtn2']],
    ['BitBtn3', ['BitBtn3']],
    ['StringGrid1', ['BitBtn1']],
    ['BitBtn1', ['BitBtn1']],
  ];
  for (const [focused, buttons] of expected) {
    await page.focus(`#${focused}`);
    assert.deepEqual(await outlined(), buttons, focused);
  }
});

test('Esc presses nothing and closes nothing', async () => {
  const page = await Calculated();
  for (const id of ['Edit1', 'BitBtn1', 'BitBtn2', 'BitBtn3', 'StringGrid1']) {
    await page.focus(`#${id}`);
    await page.keyboard.press('Escape');
    await Settled(page);
    assert.deepEqual(await race.ReadGrid(page), kOne, id);
    assert.equal(await page.inputValue('#Edit1'), '1');
    assert.equal(await race.FocusedId(page), id);
  }
  assert.equal(await page.locator('#Ended').isVisible(), false);
});

test('the edit field selects its text when tabbed into, not when clicked', async () => {
  const page = await Fresh();
  await race.TypeDiameter(page, '123');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  const range = () => page.$eval('#Edit1', (edit) => [edit.selectionStart, edit.selectionEnd]);
  assert.deepEqual(await range(), [0, 3]);
  await page.keyboard.press('Tab');
  const box = await page.locator('#Edit1').boundingBox();
  await page.mouse.click(box.x + box.width - 4, box.y + box.height / 2);
  const [start, end] = await range();
  assert.equal(start, end);
});

test('the error box is modal, takes the focus and gives it back', async (t) => {
  await t.test('after Enter in the edit field', async () => {
    const page = await Fresh();
    await race.TypeDiameter(page, 'abc');
    await page.keyboard.press('Enter');
    await Settled(page);
    // The Enter that opened the box must not also press its OK.
    assert.equal(
        (await race.ReadErrorBox(page))?.text, '\'abc\' is not a valid floating point value.');
    assert.equal(await race.FocusedId(page), 'ErrorBoxOK');
    for (const key of ['Tab', 'Shift+Tab', 'Alt+r', 'r']) {
      await page.keyboard.press(key);
      assert.equal(await race.FocusedId(page), 'ErrorBoxOK', key);
    }
    await page.mouse.click(...(await Centre(page, '#BitBtn2')));
    assert.equal(await page.inputValue('#Edit1'), 'abc', 'Retry ran behind the box');
    assert.notEqual(await race.ReadErrorBox(page), null);
    await page.keyboard.press('Enter');
    await Settled(page);
    assert.equal(await race.ReadErrorBox(page), null);
    assert.equal(await race.FocusedId(page), 'Edit1');
  });
  await t.test('after a click on OK', async () => {
    const page = await Fresh();
    await race.TypeDiameter(page, 'abc');
    await page.click('#BitBtn1');
    assert.equal(await race.FocusedId(page), 'ErrorBoxOK');
    await page.keyboard.press('Space');
    await Settled(page);
    assert.equal(await race.ReadErrorBox(page), null);
    assert.equal(await race.FocusedId(page), 'BitBtn1');
  });
});

test('keys typed at once after the error box closes reach the edit field', async (t) => {
  // No wait between closing the box and typing: a user who types ahead loses no key.
  const closings = {
    'Enter': (page) => page.keyboard.press('Enter'),
    'Space': (page) => page.keyboard.press('Space'),
    'Esc': (page) => page.keyboard.press('Escape'),
    'a click on OK': (page) => page.click('#ErrorBoxOK'),
  };
  for (const [name, close] of Object.entries(closings)) {
    await t.test(name, async () => {
      const page = await Fresh();
      await race.TypeDiameter(page, 'abc');
      await page.keyboard.press('Enter');
      await close(page);
      await page.keyboard.type('7');
      assert.equal(await page.inputValue('#Edit1'), '7');
      assert.equal(await race.ReadErrorBox(page), null);
    });
  }
});

async function Centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

async function CellCentre(page, column, row) {
  return Centre(page, `#StringGrid1 [data-col="${column}"][data-row="${row}"]`);
}

test('the grid starts with (0, 1) current and selected', async () => {
  const page = await Fresh();
  assert.deepEqual(await race.ReadSelection(page), {current: '0,1', selected: ['0,1']});
});

test('the grid\'s keys move the current cell and, with Shift, span a range', async (t) => {
  // [keys from (0, 1), current cell, selected rectangle as left, top, right, bottom]: each key
  // and modifier as the browser names it; the key table itself is the rules' (tests/rules).
  const cases = [
    [['ArrowRight'], '1,1', [1, 1, 1, 1]], [['ArrowRight', 'ArrowLeft'], '0,1', [0, 1, 0, 1]],
    [['Control+ArrowRight'], '2,1', [2, 1, 2, 1]], [['ArrowDown'], '0,2', [0, 2, 0, 2]],
    [['ArrowDown', 'ArrowUp'], '0,1', [0, 1, 0, 1]],
    [['ArrowDown', 'End', 'Home'], '0,2', [0, 2, 0, 2]], [['Control+End'], '2,7', [2, 7, 2, 7]],
    [['PageDown'], '0,7', [0, 7, 0, 7]], [['PageDown', 'ArrowUp', 'PageUp'], '0,1', [0, 1, 0, 1]],
    [['Shift+ArrowDown', 'Shift+ArrowDown'], '0,3', [0, 1, 0, 3]],
    [['Shift+Control+End'], '2,7', [0, 1, 2, 7]],
    [['Control+End', 'Shift+PageUp', 'Shift+Home'], '0,1', [0, 1, 2, 7]],
    [['Alt+ArrowDown'], '0,1', [0, 1, 0, 1]],   // the window's
    [['Meta+ArrowDown'], '0,1', [0, 1, 0, 1]],  // the desktop's
  ];
  const page = await Calculated();
  for (const [keys, current, [left, top, right, bottom]] of cases) {
    await t.test(keys.join(' '), async () => {
      await page.focus('#StringGrid1');
      // A key that lands on the current cell keeps a range: (2, 7) first leaves none.
      await page.keyboard.press('Control+End');
      await page.keyboard.press('Control+Home');
      for (const key of keys)
        await page.keyboard.press(key);
      assert.deepEqual(await race.ReadSelection(page), {
        current,
        selected: race.CellRange(left, top, right, bottom),
      });
      assert.deepEqual(await race.ReadGrid(page), kOne, 'the keys changed no text');
    });
  }
});

test('presses: a press, a Shift+press, a press outside the result cells', async () => {
  const page = await Fresh();
  await page.mouse.click(...(await CellCentre(page, 1, 3)));
  assert.equal(await race.FocusedId(page), 'StringGrid1');
  assert.deepEqual(await race.ReadSelection(page), {current: '1,3', selected: ['1,3']});
  await page.keyboard.down('Shift');
  await page.mouse.click(...(await CellCentre(page, 2, 5)));
  await page.keyboard.up('Shift');
  assert.deepEqual(
      await race.ReadSelection(page), {current: '1,3', selected: race.CellRange(1, 3, 2, 5)});
  const unchanged = await race.ReadSelection(page);
  await page.mouse.click(...(await CellCentre(page, 0, 0)));
  await page.mouse.click(...(await CellCentre(page, 0, 6)), {button: 'right'});
  await page.mouse.click(...(await CellCentre(page, 0, 6)), {button: 'middle'});
  const grid = await page.locator('#StringGrid1').boundingBox();
  await page.mouse.click(grid.x + grid.width - 6, grid.y + grid.height - 4);
  assert.deepEqual(await race.ReadSelection(page), unchanged);
});

test('a press on the header row focuses the grid and moves nothing', async () => {
  const page = await Fresh();
  await page.mouse.click(...(await CellCentre(page, 2, 0)));
  assert.equal(await race.FocusedId(page), 'StringGrid1');
  assert.deepEqual(await race.ReadSelection(page), {current: '0,1', selected: ['0,1']});
});

// The browsers count no clicks on pointerdown: the page counts them, as the desktop does.
test(
    'a double-click starts no drag: its second press, moved on, selects nothing more', async () => {
      const page = await Fresh();
      await page.mouse.move(...(await CellCentre(page, 1, 3)));
      await page.mouse.down();
      await page.mouse.up();
      await page.mouse.down();
      await page.mouse.move(...(await CellCentre(page, 2, 5)));
      await page.mouse.up();
      assert.deepEqual(await race.ReadSelection(page), {current: '1,3', selected: ['1,3']});
    });

test('a drag spans the cells it passes, and held outside grows a cell at a time', async () => {
  const page = await Fresh();
  await page.mouse.move(...(await CellCentre(page, 0, 2)));
  await page.mouse.down();
  await page.mouse.move(...(await CellCentre(page, 1, 4)), {steps: 4});
  assert.deepEqual(
      await race.ReadSelection(page), {current: '0,2', selected: race.CellRange(0, 2, 1, 4)});
  // Every change of the selection's lowest row, as the page shows it, from here on.
  await page.evaluate(() => {
    const grid = document.getElementById('StringGrid1');
    const Lowest = () => Math.max(
        ...[...grid.querySelectorAll('[aria-selected="true"]')].map((c) => +c.dataset.row));
    window.race_rows = [Lowest()];
    new MutationObserver(() => {
      if (window.race_rows.at(-1) !== Lowest()) window.race_rows.push(Lowest());
    }).observe(grid, {subtree: true, childList: true, attributes: true});
  });
  const grid = await page.locator('#StringGrid1').boundingBox();
  const [x] = await CellCentre(page, 1, 4);
  await page.mouse.move(x, grid.y + grid.height + 40);
  await page.waitForFunction(() => window.race_rows.at(-1) === 7, null, {timeout: 5000});
  await page.mouse.up();
  assert.deepEqual(await page.evaluate(() => window.race_rows), [4, 5, 6, 7]);
  assert.deepEqual(
      await race.ReadSelection(page), {current: '0,2', selected: race.CellRange(0, 2, 1, 7)});
});

// A turn of the wheel as a script makes it, which has no browser's share of a notch: its deltaY
// counts, 100 pixels a notch. (A real wheel's notch: wheel_notch.test.mjs.)
async function TurnWheel(page, pixels) {
  await page.evaluate((delta) => {
    const [x, y] = [100, 350];
    document.elementFromPoint(x, y).dispatchEvent(new WheelEvent('wheel', {
      deltaY: delta,
      clientX: x,
      clientY: y,
      bubbles: true,
      cancelable: true,
    }));
  }, pixels);
}

test(
    'a script\'s wheel turn moves the current cell a row for 100 pixels, only while the grid has the focus',
    async () => {
      const page = await Fresh();
      await TurnWheel(page, 100);
      assert.deepEqual(await race.ReadSelection(page), {current: '0,1', selected: ['0,1']});
      await page.focus('#StringGrid1');
      const steps = [
        [100, '0,2'],
        [60, '0,2'],
        [40, '0,3'],
        [-100, '0,2'],
        [100 * 9, '0,7'],
      ];
      for (const [delta, current] of steps) {
        await TurnWheel(page, delta);
        assert.deepEqual(
            await race.ReadSelection(page), {current, selected: [current]}, `${delta}`);
      }
    });

test('Ctrl+C copies the selected cells as tab-separated lines', async () => {
  const page = await Calculated();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.mouse.click(...(await CellCentre(page, 1, 2)));
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('Control+c');
  const expected = kOne.slice(2, 4).map((row) => row.slice(1).join('\t') + '\n').join('');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
});

// The copy ends its row with a line break, which the field drops as the desktop's does.
test('a copied cell pastes back into the field after Retry and computes', async () => {
  const page = await Fresh();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await race.TypeDiameter(page, '2');
  await page.keyboard.press('Enter');
  await page.mouse.click(...(await CellCentre(page, 1, 1)));
  await page.keyboard.press('Control+c');
  const cell = race.RaceTable('2', '.').rows[1][1];
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${cell}\n`);
  await page.keyboard.press('Alt+r');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Control+v');
  assert.equal(await page.inputValue('#Edit1'), cell);
  await page.keyboard.press('Enter');
  await Settled(page);
  assert.deepEqual(
      await race.ReadWindow(page),
      {grid: race.RaceTable(cell, '.').rows, box: null, title: 'race'});
});

test('the current and selected cells are drawn as the focus says', async () => {
  const page = await Fresh();
  await page.mouse.click(...(await CellCentre(page, 0, 2)));
  await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('Shift+ArrowRight');
  // A point of each cell away from its text and from the focus rectangle on its border.
  const Colour = async (shot, column, row) => {
    const cell =
        await page.locator(`#StringGrid1 [data-col="${column}"][data-row="${row}"]`).boundingBox();
    return shot.Pixel(Math.round(cell.x + cell.width - 5), Math.round(cell.y + cell.height / 2));
  };
  const Shot = async () => DecodePng(await page.screenshot());
  let shot = await Shot();
  const window_colour = await Colour(shot, 2, 6);
  const focused_current = await Colour(shot, 1, 3);
  const selected = await Colour(shot, 0, 2);
  assert.deepEqual(focused_current, window_colour, 'the focused current cell');
  assert.notDeepEqual(selected, window_colour, 'a selected cell');
  assert.deepEqual(await Colour(shot, 1, 2), selected);
  await page.focus('#Edit1');
  shot = await Shot();
  assert.deepEqual(await Colour(shot, 1, 3), selected, 'the current cell without the focus');
  assert.deepEqual(await Colour(shot, 0, 2), selected);
  assert.deepEqual(await Colour(shot, 2, 6), window_colour);
});
