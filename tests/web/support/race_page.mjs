// What the web tests share: the built page and race-table, Chromium as every test launches it,
// the page opened and read back through the DOM that tools/web_page/make_page.py writes, the
// window description and string table as the build reads them from resources/, and a static
// server on the loopback. A missing page, race-table or browser fails the test that needs it:
// nothing here skips.

import assert from 'node:assert/strict';
import {execFileSync, spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

export const kRepository = fileURLToPath(new URL('../../../', import.meta.url));
export const kPage = process.env.RACE_WEB_PAGE ?? path.join(kRepository, 'build/web/race.html');
export const kRaceTable = process.env.RACE_TABLE ?? path.join(kRepository, 'build/cli/race-table');
// Debian's Chromium, or the one that RACE_CHROMIUM names (an older release unpacked beside it).
export const kChromium = process.env.RACE_CHROMIUM ?? '/usr/bin/chromium';

// Playwright adds --headless, and --no-sandbox itself (as root the browser needs it), and
// gives every launch a new empty profile, so --user-data-dir is its job too.
const kChromiumFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function RequireFile(file, what) {
  if (!fs.existsSync(file)) throw new Error(`${what} is missing: ${file}`);
  return file;
}

export function Resource(name) { return path.join(kRepository, 'resources', name); }

// Headless unless told otherwise; then on the X server of DISPLAY.
export async function LaunchBrowser({headless = true} = {}) {
  RequireFile(kChromium, 'the browser');
  const browser =
      await chromium.launch({executablePath: kChromium, headless, args: kChromiumFlags});
  WatchPolicy(browser);
  return browser;
}

// A page of the calculator in a context of its own, once the page says it is ready (wasm
// loaded, header row written, caret in Edit1). `before` is a page visited first in the same
// tab; `alone` opens a tab at the page itself, with nothing else in its history, as a user's
// click on the file does (a tab made by newPage() starts with about:blank). Errors the page
// throws are kept in page.race_errors for the test to check.
export async function OpenRace(browser, options = {}) {
  const {
    url = pathToFileURL(RequireFile(kPage, 'the built page')).href,
    context_options = {},
    before = null,
    alone = false,
  } = options;
  const context = await browser.newContext(context_options);
  let page = await context.newPage();
  if (alone) {
    const blank = page;
    const session = await context.newCDPSession(blank);
    const {targetInfo} = await session.send('Target.getTargetInfo');
    const opened = context.waitForEvent('page');
    const browser_session = await browser.newBrowserCDPSession();
    await browser_session.send('Target.createTarget', {
      url,
      browserContextId: targetInfo.browserContextId,
    });
    page = await opened;
    await browser_session.detach();
    await blank.close();
  }
  page.race_errors = [];
  page.on('pageerror', (error) => page.race_errors.push(error.message));
  if (before) await page.goto(before);
  if (!alone) await page.goto(url);
  await WaitReady(page);
  return {context, page};
}

// A page of the calculator that OpenRace(browser, options) opened once, loaded afresh for
// every caller: a reload costs a fifth of what a page in a new context costs, whose renderer
// process must start first. For tests that leave nothing behind outside the page's document.
const kShared = new WeakMap();
export async function FreshRace(browser, options = {}) {
  if (!kShared.has(browser)) kShared.set(browser, new Map());
  const pages = kShared.get(browser);
  const key = JSON.stringify(options);
  let page = pages.get(key);
  if (page) {
    page.race_errors = [];
    await page.reload();
    await WaitReady(page);
  } else {
    ({page} = await OpenRace(browser, options));
    pages.set(key, page);
  }
  return page;
}

export async function WaitReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, {
    timeout: 20000,
  });
}

// ---- Reading the page back ----

// The eight rows of three cell texts, as the grid's cells hold them. Runs in the page.
function GridCells() {
  const rows = Array.from({length: 8}, () => ['', '', '']);
  for (const cell of document.querySelectorAll('#StringGrid1 [data-col][data-row]')) {
    rows[Number(cell.dataset.row)][Number(cell.dataset.col)] = cell.textContent;
  }
  return rows;
}

export async function ReadGrid(page) { return page.evaluate(GridCells); }

// The grid, the error box as ReadErrorBox gives it and the page's title, in one call.
export async function ReadWindow(page) {
  return page.evaluate(`(() => {
    const Text = (id) => document.getElementById(id).textContent;
    const open = document.getElementById('ErrorBox').open;
    return {
      grid: (${GridCells})(),
      box: open ? {caption: Text('ErrorBoxCaption'), text: Text('ErrorBoxText')} : null,
      title: document.title,
    };
  })()`);
}

// Every shown text's size on the screen in CSS px, with the text that has it.
export async function ShownTextSizes(page) {
  return page.evaluate(() => {
    const sizes = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.textContent.trim() || !element.checkVisibility({visibilityProperty: true}))
        continue;
      const size = parseFloat(getComputedStyle(element).fontSize) * visualViewport.scale;
      sizes.push({size, text: node.textContent.trim().slice(0, 20)});
    }
    return sizes;
  });
}

// The current cell and the selected cells as "column,row" texts, sorted.
export async function ReadSelection(page) {
  return page.evaluate(() => {
    const grid = document.getElementById('StringGrid1');
    const current = document.getElementById(grid.getAttribute('aria-activedescendant'));
    const selected = Array.from(grid.querySelectorAll('[aria-selected="true"]'))
                         .map((cell) => `${cell.dataset.col},${cell.dataset.row}`)
                         .sort();
    return {current: current && `${current.dataset.col},${current.dataset.row}`, selected};
  });
}

// The cells of the rectangle between two corners, as ReadSelection names them.
export function CellRange(left, top, right, bottom) {
  const cells = [];
  for (let column = left; column <= right; ++column) {
    for (let row = top; row <= bottom; ++row)
      cells.push(`${column},${row}`);
  }
  return cells.sort();
}

// The error box's caption and text while it shows, else null.
export async function ReadErrorBox(page) {
  if (!(await page.locator('#ErrorBox').isVisible())) return null;
  return {
    caption: await page.locator('#ErrorBoxCaption').textContent(),
    text: await page.locator('#ErrorBoxText').textContent(),
  };
}

export async function FocusedId(page) {
  return page.evaluate(() => document.activeElement?.id ?? null);
}

// Replaces Edit1's text: typed key by key as a person would, or pasted when it is long.
export async function TypeDiameter(page, text) {
  await page.focus('#Edit1');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  if (text.length > 40)
    await page.keyboard.insertText(text);
  else if (text)
    await page.keyboard.type(text);
}

// ---- The window description and the string table ----

export {ReadForm, ReadStrings} from './resources.mjs';

// A caption as the button shows it: the "&" before the accelerator letter taken out.
export function ShownCaption(caption) { return caption.replace(/&(.)/g, '$1'); }

// ---- race-table, the oracle of every cell and error text ----

// Its eight rows of cells and its error line (null when every row was computed) for one
// diameter text and decimal mark.
export function RaceTable(text, mark) {
  RequireFile(kRaceTable, 'race-table');
  const result = spawnSync(kRaceTable, ['--decimal-mark', mark, '--', text], {
    encoding: 'utf8',
  });
  if (result.status !== 0 && result.status !== 1) {
    throw new Error(
        `race-table ${JSON.stringify(text)}: status ${result.status}: ${result.stderr}`);
  }
  const rows = result.stdout.replace(/\n$/, '').split('\n').map((line) => line.split('\t'));
  if (rows.length !== 8 || rows.some((row) => row.length !== 3)) {
    throw new Error(`race-table ${JSON.stringify(text)}: not 8 rows of 3 cells`);
  }
  return {rows, error: result.status === 0 ? null : result.stderr.replace(/\n$/, '')};
}

// ---- libjpeg's decode of the picture, the oracle of its pixels ----

// {width, height, rgb} of `djpeg -dct float` on resources/problem.jpg: the desktop's settings,
// block smoothing and fancy upsampling at their defaults.
export function DecodedPicture() {
  const ppm = execFileSync('djpeg', ['-dct', 'float', '-pnm', Resource('problem.jpg')]);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 64).toString('latin1'));
  if (!header) throw new Error('djpeg wrote no 8-bit colour PPM');
  const [whole, width, height] = header;
  return {width: Number(width), height: Number(height), rgb: ppm.subarray(whole.length)};
}

// ---- A static host on the loopback ----

// Python's http.server on 127.0.0.1 at a free port, serving `folder`; stop() ends it by its
// process id and waits for its exit.
export async function StartServer(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'], {
    cwd: folder,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const port = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const serving = /port (\d+)/.exec(said);
      if (serving) resolve(Number(serving[1]));
    });
    server.once('exit', (code) => reject(new Error(`http.server ended (${code}): ${said}`)));
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    pid: server.pid,
    async stop() {
      process.kill(server.pid, 'SIGTERM');
      await exited;
    },
  };
}

export function TempFolder() { return fs.mkdtempSync(path.join(os.tmpdir(), 'race-web-')); }

// ---- The page's Content-Security-Policy, watched in every test ----

// What any page of a browser from LaunchBrowser reports against the policy: the console's
// refusals and the page's securitypolicyviolation events. A test that provokes one on purpose
// names its address with ExpectRefusalOf; any other fails the test file at its end.
const kViolations = [];
const kExpectedRefusals = new Set();
const kViolationText = /Content Security Policy|securitypolicyviolation/;

function IsExpected(text) { return [...kExpectedRefusals].some((url) => text.includes(url)); }

function WatchPolicy(browser) {
  const NewContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await NewContext(options);
    await context.addInitScript(() => {
      document.addEventListener('securitypolicyviolation', (event) => {
        console.error(`securitypolicyviolation: ${event.violatedDirective} ${event.blockedURI}`);
      });
    });
    context.on('console', (message) => {
      const text = message.text();
      if (kViolationText.test(text) && !IsExpected(text)) kViolations.push(text);
    });
    return context;
  };
}

export function ExpectRefusalOf(url) { kExpectedRefusals.add(url); }

after(() => assert.deepEqual(kViolations, [], 'reports against the page\'s policy'));

// ---- The page before its core is ready ----

export function PageUrl() { return pathToFileURL(RequireFile(kPage, 'the built page')).href; }

// A page of the calculator whose WebAssembly compilation is held back until
// page.evaluate(() => window.ReleaseCore()).
export async function OpenWithCoreHeld(browser, options = {}) {
  const {url = PageUrl(), context_options = {}} = options;
  const context = await browser.newContext(context_options);
  await context.addInitScript(() => {
    const compile = WebAssembly.compileStreaming;
    const held = new Promise((resolve) => {
      window.ReleaseCore = resolve;
    });
    WebAssembly.compileStreaming = (source) => held.then(() => compile.call(WebAssembly, source));
  });
  const page = await context.newPage();
  page.race_errors = [];
  page.on('pageerror', (error) => page.race_errors.push(error.message));
  await page.goto(url);
  return {context, page};
}

// race-table's rows and error for a text of any length, given on standard input (a command
// line's argument is limited to 128 KiB): as RaceTable gives them, rows not computed empty.
export function RaceTableOfInput(text, mark) {
  RequireFile(kRaceTable, 'race-table');
  const result = spawnSync(kRaceTable, ['--format', 'json', '--decimal-mark', mark], {
    input: `${text}\n`,
    encoding: 'utf8',
    maxBuffer: 4 * text.length + 65536,
  });
  const {rows, error} = JSON.parse(result.stdout);
  const computed = rows.map((row) => [String(row.N), row.inner, row.outer]);
  const empty = Array(7 - computed.length).fill(['', '', '']);
  return {rows: [RaceTable('1', mark).rows[0], ...computed, ...empty], error};
}

// ---- The site copy for a static host ----

export const kSite = process.env.RACE_WEB_SITE ?? path.join(kRepository, 'build/web/site');
// The program's icon as the XPM reader reads it, a PAM of RGB_ALPHA tuples.
export const kPageIcon =
    process.env.RACE_PAGE_ICON ?? path.join(kRepository, 'build/web/resources/mainicon.pam');

// Chromium with a profile of its own in `folder`, as a user's browser runs: some checks, such
// as whether a page can be installed, answer only outside a private window.
export async function LaunchWithProfile(folder) {
  RequireFile(kChromium, 'the browser');
  return chromium.launchPersistentContext(
      folder, {executablePath: kChromium, args: kChromiumFlags});
}
