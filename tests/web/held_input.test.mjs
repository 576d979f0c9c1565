// Input given before the page is ready, with the core's compilation held back from outside and
// on a processor slowed six times: nothing is lost, changed or reordered. Each sequence ends
// exactly as the same keys and presses end on a page that was ready before them.

import assert from 'node:assert/strict';
import {after, before, test as NodeTest} from 'node:test';

import {browser as engine_browser, engine, test} from './support/engines.mjs';
import * as race from './support/race_page.mjs';

// The cases that only Chromium's protocol can give (a processor slowed down) run in a
// Chromium of their own.
let browser;
before(async () => {
  browser = await race.LaunchBrowser();
});
after(async () => {
  await browser?.close();
});

async function Keys(page, ...keys) {
  for (const key of keys)
    await page.keyboard.press(key);
}

async function Centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Everything a user can see or reach: the grid, the box, the title, the selection, the focus,
// the field's text and caret, the Enter button, and whether the program has ended.
async function Outcome(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
  return {
    window: await race.ReadWindow(page),
    selection: await race.ReadSelection(page),
    focused: await race.FocusedId(page),
    edit:
        await page.$eval('#Edit1', (edit) => [edit.value, edit.selectionStart, edit.selectionEnd]),
    enter: await page.$$eval('.enter', (buttons) => buttons.map((button) => button.id)),
    ended: await page.locator('#Ended').isVisible(),
  };
}

const kSequences = [
  [
    '2, the keypad\'s decimal key, 5 and Enter',
    (page) => Keys(page, '2', 'NumpadDecimal', '5', 'Enter')
  ],
  [
    'a click on OK',
    async (page) => {
      await Keys(page, '3', 'NumpadDecimal', '7');
      await page.click('#BitBtn1');
      await Keys(page, '1');
    }
  ],
  [
    'Retry by Alt+R and by a click, between diameters',
    async (page) => {
      await Keys(page, '1', 'Enter', 'Alt+r', '4', 'Enter');
      await page.click('#BitBtn2');
      await Keys(page, '5');
    }
  ],
  [
    'an error box closed by Enter, by Space on OK and by Esc',
    async (page) => {
      await Keys(page, 'x', 'Enter', 'Enter', 'Backspace', 'y', 'Enter', '7', 'Space');
      await Keys(page, 'Enter', 'Escape', 'Backspace', '6', 'Enter');
    }
  ],
  [
    'Tab and Shift+Tab, Space on Retry and Enter on OK',
    async (page) => {
      await Keys(page, '8', 'Tab', 'Enter', 'Tab', 'Space', '9', 'Shift+Tab', 'Shift+Tab', '9');
      await Keys(page, 'Enter');
    }
  ],
  [
    'the grid\'s keys',
    async (page) => {
      await Keys(page, '1', 'Enter', 'Shift+Tab', 'ArrowDown', 'ArrowDown', 'Shift+ArrowDown');
      await Keys(page, 'Shift+ArrowRight', 'End', 'Shift+PageUp', 'Control+Home', 'Shift+End');
    }
  ],
  [
    'presses on the grid and the wheel',
    async (page) => {
      await Keys(page, '2', 'Enter');
      await page.click('#StringGrid1-1-2');
      await page.click('#StringGrid1-2-5', {modifiers: ['Shift']});
      await page.mouse.wheel(0, 240);
    }
  ],
  [
    'the field\'s editing keys once a key is held',
    async (page) => {
      await Keys(page, 'Tab', 'Shift+Tab', '1', '2', '3', '4', '5', 'ArrowLeft', 'ArrowLeft');
      await Keys(page, 'Backspace', 'Home', 'Delete', 'Shift+End', 'Shift+ArrowLeft', '7', 'End');
      await Keys(page, 'Shift+Home', 'ArrowRight', 'NumpadDecimal', 'Control+a', '6', 'Enter');
    }
  ],
  [
    'the word keys, undo and redo, and a character beyond the BMP, once a key is held',
    async (page) => {
      await Keys(page, 'Tab', 'Shift+Tab', '1', '2', 'Space', '3', '4');
      await page.keyboard.type('\u{1F600}');
      await Keys(page, '5', 'ArrowLeft', 'ArrowLeft', '6', 'Shift+ArrowRight', 'Control+ArrowLeft');
      await Keys(page, 'Control+Backspace', 'End', 'Control+Backspace', 'Control+z');
      await Keys(page, 'Control+Shift+z', 'Control+z', 'Home', 'Control+ArrowRight', '7');
    }
  ],
  [
    'a run of typing undone at once, once a key is held',
    (page) => Keys(page, 'Tab', 'Shift+Tab', '1', '2', 'Control+z', '3', 'NumpadDecimal', '4'),
  ],
  [
    'a paste of lines once a key is held, which keeps to one line',
    async (page) => {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.evaluate(() => navigator.clipboard.writeText('2\n3\r\n'));
      await Keys(page, 'Tab', 'Shift+Tab', '1', 'Control+v', '4');
    }
  ],
  [
    'Close, and what follows it',
    async (page) => {
      await Keys(page, '1');
      await page.click('#BitBtn3');
      await Keys(page, '2', 'Enter');
    }
  ],
];

// Firefox lets a page close the tab that WebDriver opened: nothing can follow Close there.
const kFirefoxSkips = {
  'Close, and what follows it': 'the page closes its tab in Firefox'
};

test('input before the core is ready ends as it ends on a ready page', async (t) => {
  const browser = engine_browser;
  const ready = await race.FreshRace(browser);
  for (const [name, Act] of kSequences) {
    const skip = (engine.name === 'firefox' && kFirefoxSkips[name]) || false;
    await t.test(name, {skip}, async () => {
      await ready.reload();
      await race.WaitReady(ready);
      await Act(ready);
      const expected = await Outcome(ready);

      const {context, page} = await race.OpenWithCoreHeld(browser);
      await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
      await Act(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
      await page.evaluate(() => window.ReleaseCore());
      await race.WaitReady(page);
      assert.deepEqual(await Outcome(page), expected);
      assert.deepEqual(page.race_errors, []);
      await context.close();
    });
  }
});

NodeTest(
    'the window shows its first state before the core, and no text that later changes',
    async () => {
      const {context, page} = await race.OpenWithCoreHeld(browser);
      await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
      const shown = await Outcome(page);
      const headers = race.RaceTable('1', '.').rows[0];
      assert.deepEqual(
          shown.window,
          {grid: [headers, ...Array(7).fill(['', '', ''])], box: null, title: 'race'});
      assert.deepEqual(shown.selection, {current: '0,1', selected: ['0,1']});
      assert.deepEqual(shown.enter, ['BitBtn1']);

      // Typing shows at once; from the first held key on, nothing shows until it has had its turn.
      await Keys(page, '2');
      assert.equal(await page.inputValue('#Edit1'), '2');
      await Keys(page, 'NumpadDecimal', '5');
      assert.equal(await page.inputValue('#Edit1'), '2');
      await page.evaluate(() => window.ReleaseCore());
      await race.WaitReady(page);
      assert.deepEqual(
          await page.$eval(
              '#Edit1', (edit) => [edit.value, edit.selectionStart, edit.selectionEnd]),
          ['2.5', 3, 3]);
      await context.close();
    });

// A processor six times slower, as a low-end laptop's: the window shows long before the core.
// The page notes when it saw the first key and when it became ready.
async function OpenThrottled(locale) {
  const context = await browser.newContext({locale});
  await context.addInitScript(() => {
    window.addEventListener('keydown', () => {
      window.first_key_time ??= performance.now();
    }, {capture: true});
    new MutationObserver(() => {
      window.ready_time ??= performance.now();
    }).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
  });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', {rate: 6});
  await page.goto(race.PageUrl(), {waitUntil: 'domcontentloaded'});
  return {context, page};
}

NodeTest('on a slow processor the first keys give the table they mean', async (t) => {
  const cases = [
    ['en-US', '2.5', '.', 'Enter', (page) => Keys(page, 'Enter')],
    ['ru-RU', '2,5', ',', 'OK', (page) => page.click('#BitBtn1')],
  ];
  for (const [locale, shown, mark, command, Compute] of cases) {
    await t.test(`${locale}: 2, the keypad's decimal key, 5, ${command}`, async () => {
      // On a busy machine the keys may come only once the page is ready: they are then tried
      // again, so that what is tested is always a start that the keys overtake.
      let context;
      let page;
      let timing;
      for (let attempt = 0; attempt < 5; ++attempt) {
        ({context, page} = await OpenThrottled(locale));
        await Keys(page, '2', 'NumpadDecimal', '5');
        await Compute(page);
        await race.WaitReady(page);
        timing = await page.evaluate(() => ({first_key_time, ready_time}));
        if (timing.first_key_time < timing.ready_time) break;
        await context.close();
      }
      assert.ok(
          timing.first_key_time < timing.ready_time,
          `the first key at ${timing.first_key_time} ms, ready at ${timing.ready_time} ms`);
      assert.equal(await page.inputValue('#Edit1'), shown);
      assert.deepEqual(
          await race.ReadWindow(page),
          {grid: race.RaceTable(shown, mark).rows, box: null, title: 'race'});
      await context.close();
    });
  }
});
