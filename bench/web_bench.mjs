// The web edition's figures, in headless Chromium: from navigation to the window shown (header
// row written, caret in Edit1) against a bare page with one label shown, interleaved; one OK from
// the key to the repainted grid, from the browser's own trace; one Calculate in WebAssembly
// against the native one; and the size of race.html. Prints its table, then its figures after
// an empty line, as every benchmark that tools/bench.sh runs.
//
// Usage: node bench/web_bench.mjs RACE_HTML NUMBER_TEXT_BENCH

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import * as race from '../tests/web/support/race_page.mjs';

const [page_file, number_text_bench] = process.argv.slice(2);
if (!page_file || !number_text_bench) {
  console.error('usage: node bench/web_bench.mjs RACE_HTML NUMBER_TEXT_BENCH');
  process.exit(2);
}
race.RequireFile(page_file, 'the built page');

const kStarts = 20;
const kOkPresses = 40;
const kCalculations = 2000;  // a batch: a few ms, short enough to run unpreempted
const kCommit = 'ProxyMain::BeginMainFrame::commit';  // the main thread's end of a frame
const kDiameter = '12.7';                             // the native benchmark's half-inch ball
const kOkDiameters = [kDiameter, '25.4'];

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The first animation frame that shows the page: for race.html its header row written and the
// caret in Edit1, for the bare page its label; in ms from the navigation's start. The page's
// own readiness (data-ready: the core loaded too) is not asked: the window may show before.
function ShownAt(is_race) {
  window.race_shown = new Promise((resolve) => {
    const Shown = () => {
      if (!is_race) return document.querySelector('label') !== null;
      const header = document.getElementById('StringGrid1-1-0');
      return header !== null && header.textContent !== '' &&
          document.activeElement === document.getElementById('Edit1');
    };
    const Frame = () => {
      if (Shown()) {
        resolve(performance.now());
      } else {
        requestAnimationFrame(Frame);
      }
    };
    requestAnimationFrame(Frame);
  });
}

async function StartTime(browser, url, is_race) {
  const context = await browser.newContext();
  await context.addInitScript(ShownAt, is_race);
  const page = await context.newPage();
  await page.goto(url);
  const shown = await page.evaluate(() => window.race_shown);
  await context.close();
  return shown;
}

async function StartTimes(browser) {
  const folder = race.TempFolder();
  const bare = path.join(folder, 'bare.html');
  fs.writeFileSync(
      bare,
      '<!doctype html><html lang="ru"><meta charset="utf-8"><title>bare</title>' +
          '<label>Введите диаметр D=</label></html>',
  );
  const race_url = pathToFileURL(path.resolve(page_file)).href;
  const bare_url = pathToFileURL(bare).href;
  const race_times = [];
  const plain = [];
  await StartTime(browser, race_url, true);  // the first start reads the files cold
  await StartTime(browser, bare_url, false);
  for (let i = 0; i < kStarts; ++i) {
    // Interleaved, and which goes first alternates, so that a busy moment hits both alike.
    const pair = [
      async () => race_times.push(await StartTime(browser, race_url, true)),
      async () => plain.push(await StartTime(browser, bare_url, false)),
    ];
    if (i % 2) pair.reverse();
    for (const Run of pair)
      await Run();
  }
  fs.rmSync(folder, {recursive: true, force: true});
  return {race: Median(race_times), bare: Median(plain), race_all: race_times, bare_all: plain};
}

// Each Enter in Edit1, on a diameter other than the last one's, from its keydown to the end of
// the commit of the frame that shows the grid: elapsed, and the renderer's main thread busy within
// that time (the rest is the wait for the frame).
async function OkTimes(browser) {
  const {page, context} =
      await race.OpenRace(browser, {url: pathToFileURL(path.resolve(page_file)).href});
  // After each key the page asks for two frames and then calls back: the wait costs the page
  // no task of the harness's own between the key and the frame.
  let framed = null;
  await page.exposeFunction('race_framed', () => framed());
  await page.evaluate(() => {
    document.addEventListener('keyup', () => {
      requestAnimationFrame(() => requestAnimationFrame(() => window.race_framed()));
    }, {capture: true});
  });
  // Two diameters in turn, so that every OK writes new texts into the grid.
  let presses = 0;
  const Press = async () => {
    await page.fill('#Edit1', kOkDiameters[presses++ % kOkDiameters.length]);
    // The typed text shown first: its frame is not the OK's.
    await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shown = new Promise((resolve) => {
      framed = resolve;
    });
    await page.keyboard.press('Enter');
    await shown;
  };
  for (let i = 0; i < 10; ++i)
    await Press();
  const session = await context.newCDPSession(page);
  const events = [];
  session.on('Tracing.dataCollected', ({value}) => events.push(...value));
  const complete = new Promise((resolve) => session.once('Tracing.tracingComplete', resolve));
  // Few categories: the tracing itself costs the renderer time. The commit's main-thread part
  // ends the frame.
  await session.send('Tracing.start', {
    traceConfig: {includedCategories: ['devtools.timeline', 'toplevel', 'benchmark']},
    transferMode: 'ReportEvents',
  });
  for (let i = 0; i < kOkPresses; ++i)
    await Press();
  await session.send('Tracing.end');
  await complete;
  await context.close();

  // The keys' thread is the page's renderer main thread.
  const IsKey = (e) =>
      e.ph === 'X' && e.name === 'EventDispatch' && e.args?.data?.type === 'keydown';
  const first_key = events.find(IsKey);
  if (!first_key) throw new Error('no key in the trace');
  const on_main =
      events.filter((e) => e.pid === first_key.pid && e.tid === first_key.tid && e.ph === 'X');
  const tasks = on_main.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
  const keys = on_main.filter(IsKey);
  const elapsed = [];
  const busy = [];
  for (const key of keys) {
    const commit = on_main.find((e) => e.name === kCommit && e.ts > key.ts);
    if (!commit) continue;
    const end = commit.ts + commit.dur;
    elapsed.push((end - key.ts) / 1000);
    let sum = 0;
    for (const task of tasks) {
      sum += Math.max(0, Math.min(end, task.ts + task.dur) - Math.max(key.ts, task.ts));
    }
    busy.push(sum / 1000);
  }
  if (busy.length < kOkPresses / 2) throw new Error(`only ${busy.length} presses in the trace`);
  return {elapsed: Median(elapsed), busy: Median(busy), count: busy.length};
}

// Calculate alone in the page's own WebAssembly, loaded a second time through the page's
// module map, on the native benchmark's text. The page has no processor clock, so the fastest
// of many short batches stands for the time without other programs in between.
async function WasmCalculate(browser) {
  const {page, context} =
      await race.OpenRace(browser, {url: pathToFileURL(path.resolve(page_file)).href});
  const ns = await page.evaluate(
      async ({text, count}) => {
        const module = await (await import('race/core.js')).LoadCoreModule();
        const window = module._NewWindow();
        module._SetHeaders(window);
        const bytes = new TextEncoder().encode(text);
        module.HEAPU8.set(bytes, module._TextBuffer(window, bytes.length));
        const rounds = [];
        for (let round = 0; round < 240; ++round) {
          const start = performance.now();
          for (let i = 0; i < count; ++i)
            module._Calculate(window);
          rounds.push(((performance.now() - start) * 1e6) / count);
        }
        if (module.UTF8ToString(module._Cell(window, 2, 7)) === '') throw new Error('no result');
        return Math.min(...rounds);
      },
      {text: kDiameter, count: kCalculations},
  );
  await context.close();
  return ns;
}

// number_text_bench's own figure: processor time per call, the median of its repetitions.
function NativeCalculate() {
  const said = execFileSync(
      number_text_bench, ['--benchmark_filter=^BM_Calculate$', '--benchmark_repetitions=5'],
      {encoding: 'utf8'});
  const figure = /^Calculate: (\d+) ns/m.exec(said);
  if (!figure) throw new Error(`number_text_bench gave no Calculate figure: ${said}`);
  return Number(figure[1]);
}

const browser = await race.LaunchBrowser();
const start = await StartTimes(browser);
const ok = await OkTimes(browser);
const wasm = await WasmCalculate(browser);
await browser.close();
const native = NativeCalculate();
const size = fs.statSync(page_file).size;

const Ms = (values) => values.map((v) => v.toFixed(1)).join(' ');
console.log(`race.html shown, ms (${kStarts} starts): ${Ms(start.race_all)}`);
console.log(`bare page shown, ms (${kStarts} starts): ${Ms(start.bare_all)}`);
console.log(`OK presses traced: ${ok.count}`);
console.log();
console.log(
    `web: navigation to the window shown: ${start.race.toFixed(1)} ms against ${
        start.bare.toFixed(1)} ms ` +
        `for a bare page, ${(start.race / start.bare).toFixed(2)}x (goal: at most 1.3x)`,
);
console.log(
    `web: one OK, key to the repainted grid: main thread ${ok.busy.toFixed(2)} ms, ` +
        `${ok.elapsed.toFixed(2)} ms with the wait for the frame (goal: under 2 ms)`,
);
console.log(
    `web: one Calculate: ${wasm.toFixed(0)} ns in WebAssembly against ${
        native.toFixed(0)} ns native, ` +
        `${(wasm / native).toFixed(2)}x (goal: at most 2x)`,
);
console.log(`web: race.html ${size} bytes, ${(size / 1000).toFixed(1)} kB (goal: at most 160 kB)`);
