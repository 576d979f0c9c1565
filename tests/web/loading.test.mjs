// The one file as a user gets it: opened from disk with no network, served by a static host on
// the loopback, renamed (the title follows the file's name), and ended by Close; a start that
// fails, and the page's policy against anything it does not hold.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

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

// The page's end message when its start has failed, once it shows.
async function StartFailure(page) {
  await page.locator('#Ended').waitFor({state: 'visible', timeout: 20000});
  assert.equal(await page.locator('#Form1').isVisible(), false);
  return page.locator('#Ended').textContent();
}

test('a start that fails says why where the window was', async (t) => {
  await t.test('the core cannot compile', async () => {
    const file = Copy('race.html');
    // The core with four zero bytes for WebAssembly's magic number, packed as the page has it.
    const page_text = fs.readFileSync(file, 'utf8')
                          .replace(/(<script id="CoreWasm"[^>]*>)([^<]*)/, (_, block, packed) => {
                            const wasm = zlib.gunzipSync(Buffer.from(packed, 'base64'));
                            assert.equal(wasm.subarray(0, 4).toString('latin1'), '\0asm');
                            return block + zlib.gzipSync(wasm.fill(0, 0, 4)).toString('base64');
                          });
    fs.writeFileSync(file, page_text);
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    assert.match(
        await StartFailure(page),
        /^The calculator could not start: its core could not be loaded \(WebAssembly\.compileStreaming\(\): expected magic word .*\)\.$/);
    await context.close();
  });

  await t.test('its memory is refused', async () => {
    const context = await browser.newContext();
    // What V8 throws when the address space has no room for the instance's memory.
    await context.addInitScript(() => {
      WebAssembly.Instance = function Instance() {
        throw new RangeError(
            'WebAssembly.Instance(): Out of memory: Cannot allocate Wasm memory for new instance');
      };
    });
    const page = await context.newPage();
    await page.goto(race.PageUrl());
    assert.equal(
        await StartFailure(page),
        'The calculator could not start: its core could not be loaded (WebAssembly.Instance(): ' +
            'Out of memory: Cannot allocate Wasm memory for new instance).');
    await context.close();
  });

  await t.test('the address cannot be decoded', async () => {
    // A file name with the byte FF, which the address holds as %FF, no UTF-8.
    const name = Buffer.concat([Buffer.from('race'), Buffer.from([0xff]), Buffer.from('.html')]);
    fs.copyFileSync(race.kPage, Buffer.concat([Buffer.from(`${folder}/`), name]));
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${pathToFileURL(folder).href}/race%FF.html`);
    assert.equal(
        await StartFailure(page),
        'The calculator could not start: its address could not be decoded (URI malformed).');
    await context.close();
  });
});

test('the page\'s policy refuses a fetch to another origin', async () => {
  Copy('race.html');
  const server = await race.StartServer(folder);
  try {
    const {page, context} = await race.OpenRace(browser, {url: `${server.origin}/race.html`});
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    const other = `${server.origin.replace('127.0.0.1', 'localhost')}/race.html`;
    race.ExpectRefusalOf(other);
    const reported = page.waitForEvent(
        'console', (message) => message.text() === `securitypolicyviolation: connect-src ${other}`);
    const said = await page.evaluate(
        (url) => fetch(url).then(() => 'fetched', (error) => error.message), other);
    assert.equal(said, 'Failed to fetch');
    await reported;
    assert.deepEqual(requested.filter((url) => url === other), []);
    await context.close();
  } finally {
    await server.stop();
  }
});
