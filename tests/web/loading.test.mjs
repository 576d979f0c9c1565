// The one file as a user gets it: opened from disk with no network, served by a static host on
// the loopback, renamed (the title follows the file's name), and ended by Close.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import * as race from './support/race_page.mjs';

let browser;
let folder;
before(async () => {
  browser = await race.LaunchBrowser();
  folder = race.TempFolder();
});
after(async () => {
  await browser?.close();
  if (folder) fs.rmSync(folder, {recursive: true, force: true});
});

// The page under another name in the temporary folder.
function Copy(name) {
  const file = path.join(folder, name);
  fs.copyFileSync(race.RequireFile(race.kPage, 'the built page'), file);
  return file;
}

// Opens `url`, computes "2.5" and returns every URL the page asked for.
async function Computes(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await race.TypeDiameter(page, '2.5');
  await page.keyboard.press('Enter');
  assert.deepEqual(await race.ReadGrid(page), race.RaceTable('2.5', '.').rows);
  await context.close();
  return requested;
}

test('opened from disk it works with no network at all', async () => {
  const url = pathToFileURL(race.kPage).href;
  assert.deepEqual(await Computes(url), [url]);
});

// The page as it is before its core is loaded: WebAssembly's compilation held back until the
// test lets it go.
async function OpenWithCoreHeld() {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    const compile = WebAssembly.compileStreaming;
    const held = new Promise((resolve) => {
      window.ReleaseCore = resolve;
    });
    WebAssembly.compileStreaming = (source) => held.then(() => compile.call(WebAssembly, source));
  });
  const page = await context.newPage();
  await page.goto(pathToFileURL(race.kPage).href);
  return {context, page};
}

// The current cell and selection, and the button that Enter presses.
async function ReadStartState(page) {
  return {
    selection: await race.ReadSelection(page),
    enter: await page.$$eval('.enter', (buttons) => buttons.map((button) => button.id)),
  };
}

test(
    'the window shows its header row and caret before the core, and takes typing but no command',
    async () => {
      const {context, page} = await OpenWithCoreHeld();
      await page.waitForFunction(() => document.activeElement?.id === 'Edit1');
      const headers = race.RaceTable('2.5', '.').rows[0];
      assert.deepEqual((await race.ReadGrid(page))[0], headers);
      await page.keyboard.type('2.5');
      for (const key of ['Enter', 'Tab', 'Alt+R', 'Alt+C', 'NumpadDecimal', 'Escape'])
        await page.keyboard.press(key);
      await page.click('#BitBtn2');
      await page.click('#StringGrid1-1-3');
      assert.equal(await race.FocusedId(page), 'Edit1');
      assert.equal(await page.inputValue('#Edit1'), '2.5');
      assert.deepEqual(
          await race.ReadWindow(page),
          {grid: [headers, ...Array(7).fill(['', '', ''])], box: null, title: 'race'});
      assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
      const start = await ReadStartState(page);
      assert.deepEqual(start, {selection: {current: '0,1', selected: ['0,1']}, enter: ['BitBtn1']});

      await page.evaluate(() => window.ReleaseCore());
      await race.WaitReady(page);
      assert.equal(await race.FocusedId(page), 'Edit1');
      assert.deepEqual(await ReadStartState(page), start);
      assert.deepEqual(
          await page.$eval(
              '#Edit1', (edit) => [edit.value, edit.selectionStart, edit.selectionEnd]),
          ['2.5', 3, 3]);
      await page.keyboard.press('Enter');
      assert.deepEqual(await race.ReadGrid(page), race.RaceTable('2.5', '.').rows);
      await context.close();
    });

test('served from 127.0.0.1 it needs nothing but its own file', async () => {
  Copy('race.html');
  const server = await race.StartServer(folder);
  try {
    const url = `${server.origin}/race.html`;
    assert.deepEqual(await Computes(url), [url]);
  } finally {
    await server.stop();
  }
  assert.throws(() => process.kill(server.pid, 0), {code: 'ESRCH'});
});

test('the title is the file\'s name to its first dot, the first letter as it stands', async (t) => {
  const cases = [
    ['race.html', 'race'],
    ['RACE.HTML', 'Race'],
    ['race.calc.html', 'race'],
    ['Bearing Race.htm', 'Bearing race'],
    ['РАСЧЁТ.HTML', 'Расчёт'],
  ];
  // One tab, which opens each name in turn.
  const {page, context} = await race.OpenRace(browser);
  for (const [name, title] of cases) {
    await t.test(name, async () => {
      await page.goto(pathToFileURL(Copy(name)).href);
      await race.WaitReady(page);
      assert.equal(await page.title(), title);
      await race.TypeDiameter(page, 'x');
      await page.keyboard.press('Enter');
      assert.equal((await race.ReadErrorBox(page))?.caption, title, 'the error box\'s caption');
    });
  }
  await context.close();
});

test('a title read from the served path, whatever the query', async () => {
  Copy('RACE.HTML');
  const server = await race.StartServer(folder);
  try {
    const {page, context} = await race.OpenRace(browser, {
      url: `${server.origin}/RACE.HTML?x=1.5#y.z`,
    });
    assert.equal(await page.title(), 'Race');
    await context.close();
  } finally {
    await server.stop();
  }
});

// http.server answers a folder's address with its index.html, as static hosts do.
test('at a folder\'s address every text of the title is the program\'s name', async () => {
  fs.mkdirSync(path.join(folder, 'calc'), {recursive: true});
  Copy(path.join('calc', 'index.html'));
  const server = await race.StartServer(folder);
  try {
    const {page, context} = await race.OpenRace(browser, {
      url: `${server.origin}/calc/`,
      before: 'data:text/html,<p>before',
    });
    assert.equal(await page.title(), 'race');
    assert.equal(await page.locator('#Title').textContent(), 'race');
    const session = await context.newCDPSession(page);
    const Named = async (role) => {
      const {nodes} = await session.send('Accessibility.getFullAXTree');
      return nodes.filter((node) => node.role?.value === role).map((node) => node.name?.value);
    };
    assert.deepEqual(await Named('RootWebArea'), ['race'], 'the page\'s accessible name');
    await race.TypeDiameter(page, 'x');
    await page.keyboard.press('Enter');
    assert.equal((await race.ReadErrorBox(page))?.caption, 'race');
    assert.deepEqual(await Named('alertdialog'), ['race'], 'the box\'s accessible name');
    await page.keyboard.press('Enter');
    await page.click('#BitBtn3');
    await page.locator('#Ended').waitFor({state: 'visible', timeout: 5000});
    assert.match(await page.locator('#Ended').textContent(), /^race has ended\. /);
    await context.close();
  } finally {
    await server.stop();
  }
});

// Each way a user ends the program, from a state where it is reachable.
const kCloses = [
  ['a click on Close', async (page) => page.click('#BitBtn3')],
  ['Alt+C in the edit field', async (page) => page.keyboard.press('Alt+c')],
  ['C on Retry', async (page) => (await page.focus('#BitBtn2'), page.keyboard.press('c'))],
  ['C in the grid', async (page) => (await page.focus('#StringGrid1'), page.keyboard.press('C'))],
  ['Enter on Close', async (page) => (await page.focus('#BitBtn3'), page.keyboard.press('Enter'))],
  ['Space on Close', async (page) => (await page.focus('#BitBtn3'), page.keyboard.press('Space'))],
];

test('Close closes a tab that holds only this page', async (t) => {
  for (const [way, Close] of kCloses) {
    await t.test(way, async () => {
      const {page, context} = await race.OpenRace(browser, {alone: true});
      assert.equal(await page.evaluate(() => history.length), 1);
      const closed = page.waitForEvent('close', {timeout: 5000});
      // The key's release finds no page any more: that is the success.
      await Close(page).catch(() => {});
      await closed;
      await context.close();
    });
  }
});

test(
    'where the browser keeps the tab open, the page says it has ended and takes nothing',
    async (t) => {
      for (const [way, Close] of kCloses) {
        await t.test(way, async () => {
          const page = await race.FreshRace(browser, {before: 'data:text/html,<p>before'});
          await race.TypeDiameter(page, '1');
          const ok = await Centre(page, '#BitBtn1');
          const edit = await Centre(page, '#Edit1');
          const grid = await race.ReadGrid(page);
          await Close(page);
          await page.locator('#Ended').waitFor({state: 'visible', timeout: 5000});
          assert.match(await page.locator('#Ended').textContent(), /\S/);
          // Nothing answers any more where the controls were: not the keys, not the buttons.
          await page.mouse.click(...ok);
          await page.mouse.click(...edit);
          await page.keyboard.type('7');
          await page.keyboard.press('Enter');
          await page.keyboard.press('Alt+r');
          assert.deepEqual(await race.ReadGrid(page), grid);
          assert.equal(await page.inputValue('#Edit1'), '1');
          assert.equal(await race.ReadErrorBox(page), null);
          assert.deepEqual(page.race_errors, []);
        });
      }
    });

async function Centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}
