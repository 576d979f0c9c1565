// The web edition's figures and guards, in headless Chromium. Each yardstick is a page built
// here at run time, so that the guards hold the page to what a browser can do:
// - navigation to the window shown (header row written, caret in Edit1) against a bare page
//   with one label, and against race.html with its scripts taken out (its markup, style and
//   pictures alone);
// - one OK: the page's own work, its script inside the key's events beyond what the plain page's
//   script takes to write the same 14 texts into a table of the grid's size (the writes cost
//   the browser as much in either page), and the main thread's whole frame against that plain
//   page, both from the browser's own trace;
// - one Calculate in WebAssembly against the native one, and the size of race.html.
// The same figures, with the time to ready (data-ready set once the core has loaded), at 4x and
// 6x CPU throttling, reported only. Prints its table, then its figures after an empty line, as
// every benchmark that tools/bench.sh runs, and exits with status 1 when a guard is missed.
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

const kRates = [1, 4, 6];  // CPU throttling; the guards hold at 1x
const kStarts = new Map([[1, 20], [4, 10], [6, 10]]);
const kOkPresses = new Map([[1, 40], [4, 20], [6, 20]]);
const kCalculations = 2000;  // a batch: a few ms, short enough to run unpreempted
const kCommit = 'ProxyMain::BeginMainFrame::commit';  // the main thread's end of a frame
const kDiameter = '12.7';                             // the native benchmark's half-inch ball
const kOkDiameters = [kDiameter, '25.4'];
const kHarness = 'RaceBench';  // the prefix of the harness's own functions in the page
const kMaxBytes = 160000;      // 160 kB, in SI kilobytes

const Median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// ---- The yardsticks ----

const kBarePage = '<!doctype html><html lang="ru"><meta charset="utf-8"><title>bare</title>' +
    '<label>Введите диаметр D=</label></html>';

// race.html as the browser gets it before any of its scripts run: the import map with the
// modules, the module scripts and the core's data block taken out.
function WithoutScripts(html) {
  const stripped = html.replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, '');
  if (stripped.includes('<script') || stripped === html) {
    throw new Error('race.html: its scripts could not be taken out');
  }
  return stripped;
}

// The grid's 14 result texts for a diameter as a calculation writes them: inner and outer
// radius for N = 21..27, in 15 significant digits.
function ResultTexts(diameter) {
  const texts = [];
  for (let n = 21; n <= 27; ++n) {
    const radius = (diameter * n) / (2 * Math.PI);
    texts.push(String(Number((radius - diameter / 2).toPrecision(15))));
    texts.push(String(Number((radius + diameter / 2).toPrecision(15))));
  }
  return texts;
}

// A table of the grid's cells (three columns of 69, 109 and 114 pixels, eight rows of 24, 1-pixel
// lines) in the window's font, and a field: Enter writes the 14 result texts of one diameter and
// then of the other, in turn, as OK on the two diameters does.
function PlainOkPage() {
  const header = '<tr><td>N</td><td>внутр.</td><td>внешн.</td></tr>';
  const rows = Array.from({length: 7}, (_, i) => `<tr><td>${21 + i}</td><td></td><td></td></tr>`);
  const texts = JSON.stringify(kOkDiameters.map((d) => ResultTexts(Number(d))));
  return `<!doctype html><html lang="ru"><meta charset="utf-8"><title>plain</title>
<style>
body { font: 11px/13px "MS Sans Serif", "DejaVu Sans Condensed", sans-serif; }
table { border-collapse: separate; border-spacing: 1px; background: #808080; }
td { box-sizing: border-box; height: 24px; padding: 2px; background: #ffffff; white-space: pre; }
td:nth-child(1) { width: 69px; } td:nth-child(2) { width: 109px; } td:nth-child(3) { width: 114px; }
</style>
<input id="Edit1" autofocus><table>${header}${rows.join('')}</table>
<script>
const texts = ${texts};
const cells = [...document.querySelectorAll('tr:not(:first-child) td:not(:first-child)')];
let writes = 0;
document.getElementById('Edit1').addEventListener('keydown', (event) => {
  if (event.key !== 'Enter') return;
  event.preventDefault();
  const shown = texts[writes++ % texts.length];
  cells.forEach((cell, i) => { cell.textContent = shown[i]; });
});
document.documentElement.dataset.ready = 'true';
</script></html>`;
}

// The pages of one run in one folder, so that all are read alike.
function WritePages(folder) {
  const html = fs.readFileSync(page_file, 'utf8');
  const Write = (name, text) => {
    const file = path.join(folder, name);
    fs.writeFileSync(file, text);
    return pathToFileURL(file).href;
  };
  return {
    race: Write('race.html', html),
    scriptless: Write('scriptless.html', WithoutScripts(html)),
    bare: Write('bare.html', kBarePage),
    plain: Write('plain.html', PlainOkPage()),
  };
}

// ---- Navigation ----

// In the page from its start: window.race_shown, the first animation frame that shows the window
// (for the bare page its label), and window.race_ready, when data-ready is set; both in ms from
// the navigation's start.
function RaceBenchWatch(is_window) {
  window.race_shown = new Promise((resolve) => {
    const Shown = () => {
      if (!is_window) return document.querySelector('label') !== null;
      const header = document.getElementById('StringGrid1-1-0');
      return header !== null && header.textContent !== '' &&
          document.activeElement === document.getElementById('Edit1');
    };
    const RaceBenchFrame = () => {
      if (Shown()) {
        resolve(performance.now());
      } else {
        requestAnimationFrame(RaceBenchFrame);
      }
    };
    requestAnimationFrame(RaceBenchFrame);
  });
  window.race_ready = new Promise((resolve) => {
    new MutationObserver(function RaceBenchReady() {
      if (document.documentElement?.dataset.ready === 'true') resolve(performance.now());
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
  });
}

async function Throttle(context, page, rate) {
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', {rate});
  return session;
}

// {shown, ready} of one navigation in a context of its own; ready only where `ready` is asked.
async function StartTime(browser, url, {is_window, ready, rate}) {
  const context = await browser.newContext();
  await context.addInitScript(RaceBenchWatch, is_window);
  const page = await context.newPage();
  await Throttle(context, page, rate);
  await page.goto(url);
  const times = await page.evaluate(
      async (ready) => ({
        shown: await window.race_shown,
        ready: ready ? await window.race_ready : null,
      }),
      ready);
  await context.close();
  return times;
}

// Medians of interleaved starts of race.html, the scriptless page and the bare page; the first
// of each reads its file cold and is left out.
async function StartTimes(browser, pages, rate) {
  const kinds = [
    {name: 'race', url: pages.race, is_window: true, ready: true},
    {name: 'scriptless', url: pages.scriptless, is_window: true, ready: false},
    {name: 'bare', url: pages.bare, is_window: false, ready: false},
  ];
  const times = Object.fromEntries(kinds.map((kind) => [kind.name, []]));
  for (const kind of kinds)
    await StartTime(browser, kind.url, {...kind, rate});
  for (let i = 0; i < kStarts.get(rate); ++i) {
    // Which goes first turns round, so that a busy moment hits all alike.
    for (let k = 0; k < kinds.length; ++k) {
      const kind = kinds[(i + k) % kinds.length];
      times[kind.name].push(await StartTime(browser, kind.url, {...kind, rate}));
    }
  }
  const Shown = (name) => times[name].map((t) => t.shown);
  return {
    race: Median(Shown('race')),
    scriptless: Median(Shown('scriptless')),
    bare: Median(Shown('bare')),
    ready: Median(times.race.map((t) => t.ready)),
    all: Object.fromEntries(kinds.map((kind) => [kind.name, Shown(kind.name)])),
  };
}

// ---- One OK ----

// A page that takes Enter in Edit1, throttled, whose press() types the next diameter, lets its
// frame pass, presses Enter and waits for the frame after the key: the page asks for two frames
// after the key-up and then calls back, so the wait costs it no task of the harness's own
// between the key and the frame.
async function OkPage(browser, url, rate) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await race.WaitReady(page);
  await Throttle(context, page, rate);
  let framed = null;
  await page.exposeFunction('race_framed', () => framed());
  await page.evaluate(() => {
    document.addEventListener('keyup', function RaceBenchKeyUp() {
      requestAnimationFrame(function RaceBenchFrame() {
        requestAnimationFrame(function RaceBenchFramed() { window.race_framed(); });
      });
    }, {capture: true});
  });
  let presses = 0;
  const Press = async () => {
    await page.fill('#Edit1', kOkDiameters[presses++ % kOkDiameters.length]);
    await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shown = new Promise((resolve) => {
      framed = resolve;
    });
    await page.keyboard.press('Enter');
    await shown;
  };
  return {context, page, Press};
}

// The trace's complete events, while `Run` runs.
async function Traced(context, page_for_session, Run) {
  const session = await context.newCDPSession(page_for_session);
  const events = [];
  session.on('Tracing.dataCollected', ({value}) => events.push(...value));
  const complete = new Promise((resolve) => session.once('Tracing.tracingComplete', resolve));
  // Few categories: the tracing itself costs the renderer time.
  await session.send('Tracing.start', {
    traceConfig: {includedCategories: ['devtools.timeline', 'toplevel', 'benchmark']},
    transferMode: 'ReportEvents',
  });
  await Run();
  await session.send('Tracing.end');
  await complete;
  return events.filter((e) => e.ph === 'X');
}

const IsKeyDown = (e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown';

// The script run in [start, end]: the outermost FunctionCall events, the harness's own left out.
function ScriptTime(events, start, end) {
  let sum = 0;
  let covered = start;
  for (const call of events) {
    if (call.name !== 'FunctionCall' || call.ts < covered || call.ts > end) continue;
    covered = call.ts + call.dur;
    if (!call.args?.data?.functionName?.startsWith(kHarness)) sum += call.dur;
  }
  return sum;
}

// For each Enter on one renderer's main thread (events in time order), from its keydown to the
// end of the commit of the frame that follows: elapsed, the main thread busy (the rest is the
// wait for the frame), and the page's own script.
function OkFigures(on_main, presses) {
  const tasks = on_main.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
  const figures = {elapsed: [], busy: [], script: []};
  for (const key of on_main.filter(IsKeyDown)) {
    const commit = on_main.find((e) => e.name === kCommit && e.ts > key.ts);
    if (!commit) continue;
    const end = commit.ts + commit.dur;
    figures.elapsed.push((end - key.ts) / 1000);
    let busy = 0;
    for (const task of tasks)
      busy += Math.max(0, Math.min(end, task.ts + task.dur) - Math.max(key.ts, task.ts));
    figures.busy.push(busy / 1000);
    figures.script.push(ScriptTime(on_main, key.ts, end) / 1000);
  }
  if (figures.busy.length < presses / 2) {
    throw new Error(`only ${figures.busy.length} of ${presses} presses in the trace`);
  }
  return {
    elapsed: Median(figures.elapsed),
    busy: Median(figures.busy),
    script: Median(figures.script),
    count: figures.busy.length,
  };
}

// race.html and the plain page, each in a renderer of its own, pressed in turn in one trace.
async function OkTimes(browser, pages, rate) {
  const race_page = await OkPage(browser, pages.race, rate);
  const plain_page = await OkPage(browser, pages.plain, rate);
  const both = [race_page, plain_page];
  for (let i = 0; i < 10; ++i) {
    for (const one of both)
      await one.Press();
  }
  const presses = kOkPresses.get(rate);
  const events = await Traced(race_page.context, race_page.page, async () => {
    for (let i = 0; i < presses; ++i) {
      for (const one of i % 2 ? [...both].reverse() : both)
        await one.Press();
    }
  });
  for (const one of both)
    await one.context.close();
  // The first key of the trace is race.html's: each page's keys are on its main thread.
  events.sort((a, b) => a.ts - b.ts);
  const keys = events.filter(IsKeyDown);
  if (keys.length === 0) throw new Error('no key in the trace');
  const Thread = (key) => events.filter((e) => e.pid === key.pid && e.tid === key.tid);
  const plain_key = keys.find((key) => key.pid !== keys[0].pid);
  if (!plain_key) throw new Error('the plain page\'s keys are not in the trace');
  return {race: OkFigures(Thread(keys[0]), presses), plain: OkFigures(Thread(plain_key), presses)};
}

// ---- Calculate ----

// Calculate alone in the page's own WebAssembly, loaded a second time through the page's
// module map, on the native benchmark's text. The page has no processor clock, so the fastest
// of many short batches stands for the time without other programs in between.
async function WasmCalculate(browser, url) {
  const {page, context} = await race.OpenRace(browser, {url});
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
        if (!module.UTF8ToString(module._CellTexts(window)).includes('\n27\t')) {
          throw new Error('no result');
        }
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

// ---- The run ----

const folder = race.TempFolder();
const pages = WritePages(folder);
const browser = await race.LaunchBrowser();
const runs = [];
for (const rate of kRates) {
  runs.push({
    rate,
    start: await StartTimes(browser, pages, rate),
    ok: await OkTimes(browser, pages, rate),
  });
}
const wasm = await WasmCalculate(browser, pages.race);
await browser.close();
fs.rmSync(folder, {recursive: true, force: true});
const native = NativeCalculate();
const size = fs.statSync(page_file).size;

const Ms = (values) => values.map((v) => v.toFixed(1)).join(' ');
for (const {rate, start, ok} of runs) {
  for (const [name, shown] of Object.entries(start.all))
    console.log(`${rate}x CPU: ${name} shown, ms (${shown.length} starts): ${Ms(shown)}`);
  console.log(`${rate}x CPU: OK presses traced: ${ok.race.count} on race.html, ${
      ok.plain.count} on the plain page`);
}
console.log();

const missed = [];
// One guarded figure: its value against its limit, and whether the guard holds.
function Guard(figure, value, limit, unit) {
  const held = value <= limit;
  if (!held) missed.push(figure);
  console.log(`${figure}: ${value.toFixed(2)}${unit} (guard: at most ${limit}${unit}) ${
      held ? 'ok' : 'MISSED'}`);
}

const [normal, ...throttled] = runs;
const {start, ok} = normal;
console.log(`web: navigation to the window shown: ${start.race.toFixed(1)} ms, the bare page ${
    start.bare.toFixed(1)} ms, race.html without its scripts ${
    start.scriptless.toFixed(1)} ms; ready at ${start.ready.toFixed(1)} ms`);
Guard('web: navigation, against the bare page', start.race / start.bare, 2, 'x');
Guard(
    'web: navigation, against race.html without its scripts', start.race / start.scriptless, 1.25,
    'x');
console.log(`web: one OK, from the key to the commit of its frame: main thread ${
    ok.race.busy.toFixed(2)} ms against ${ok.plain.busy.toFixed(2)} ms for the plain table; ${
    ok.race.elapsed.toFixed(
        2)} ms against ${ok.plain.elapsed.toFixed(2)} ms with the wait for the frame; script ${
    ok.race.script.toFixed(2)} ms against the plain table's ${ok.plain.script.toFixed(2)} ms`);
Guard(
    'web: one OK, the page\'s own work (its script beyond the plain table\'s)',
    ok.race.script - ok.plain.script, 0.3, ' ms');
Guard(
    'web: one OK, the main thread\'s frame against the plain table', ok.race.busy / ok.plain.busy,
    1.25, 'x');
console.log(`web: one Calculate: ${wasm.toFixed(0)} ns in WebAssembly against ${
    native.toFixed(0)} ns native`);
Guard('web: one Calculate, WebAssembly against native', wasm / native, 2, 'x');
console.log(`web: race.html ${size} bytes`);
Guard('web: race.html, in kB of 1000 bytes', size / 1000, kMaxBytes / 1000, ' kB');
for (const {rate, start, ok} of throttled) {
  console.log(`web at ${rate}x CPU: navigation to the window shown ${start.race.toFixed(1)} ms, ${
      (start.race / start.bare).toFixed(2)}x the bare page, ${
      (start.race / start.scriptless).toFixed(2)}x without its scripts; ready at ${
      start.ready.toFixed(1)} ms, ${(start.ready / start.race).toFixed(2)}x the window shown`);
  console.log(`web at ${rate}x CPU: one OK, the page's own script ${
      ok.race.script.toFixed(
          2)} ms (the plain table's ${ok.plain.script.toFixed(2)} ms), main thread ${
      ok.race.busy.toFixed(2)} ms, ${(ok.race.busy / ok.plain.busy).toFixed(2)}x the plain table`);
}
if (missed.length) {
  console.error(`web_bench: guards missed: ${missed.join('; ')}`);
  process.exitCode = 1;
}
