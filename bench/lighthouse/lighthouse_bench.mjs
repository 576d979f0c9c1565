// The page and its site copy under Chromium's Lighthouse, the web's own yardstick, as a host
// serves them on 127.0.0.1: three mobile runs at Lighthouse's default throttling (its
// simulated mid-range phone, 4x CPU, slow 4G), one at 10x CPU (a low-end phone) and one
// desktop run each. It prints every run's scores, blocking time, longest task, layout shift and
// Lighthouse's benchmarkIndex, then the figures after an empty line, as every benchmark that
// tools/bench.sh runs. Lighthouse's simulation scales what this machine measures, so a busy
// machine scores low: a run whose index is below 1,500 is named too busy to count, and the
// goals are judged only when no run was. Exits with status 1 when a counted goal is missed.
//
// Usage: node bench/lighthouse/lighthouse_bench.mjs [WEB_FOLDER] [--reports FOLDER]
//   WEB_FOLDER: where race.html and site/ are (build/web); --reports keeps each run's JSON.

import * as launcher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import {throttling} from 'lighthouse/core/config/constants.js';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import {computeMedianRun} from 'lighthouse/core/lib/median-run.js';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kRepository = fileURLToPath(new URL('../../', import.meta.url));
const kChromium = '/usr/bin/chromium';
const kBusyIndex = 1500;  // below it the machine was too slow for the simulation to mean much
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];
const kMobileRuns = 3;

const arguments_ = process.argv.slice(2);
const reports_at = arguments_.indexOf('--reports');
const reports = reports_at >= 0 ? arguments_.splice(reports_at, 2)[1] : null;
const web = path.resolve(arguments_[0] ?? path.join(kRepository, 'build/web'));
for (const file of ['race.html', 'site/index.html']) {
  if (!fs.existsSync(path.join(web, file))) {
    console.error(`lighthouse_bench: ${path.join(web, file)} is missing (tools/web.sh builds it)`);
    process.exit(2);
  }
}

// ---- A static host ----

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// The folder's files as a static host serves them, a folder's address as its index.html; no
// compression, no caching headers.
function Serve(folder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) ||
        !fs.statSync(file, {throwIfNoEntry: false})?.isFile()) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    response.writeHead(
        200, {'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

const Origin = (server) => `http://127.0.0.1:${server.address().port}`;

// ---- The runs ----

const kMobile = {
  extends: 'lighthouse:default'
};
const kLowEnd = {
  extends: 'lighthouse:default',
  settings: {throttling: {...throttling.mobileSlow4G, cpuSlowdownMultiplier: 10}},
};
const kKinds = [
  ...Array.from({length: kMobileRuns}, () => ({kind: 'mobile', cpu: 4, config: kMobile})),
  {kind: 'mobile', cpu: 10, config: kLowEnd},
  {kind: 'desktop', cpu: 1, config: desktopConfig},
];

// One Lighthouse run in a Chromium of its own, so that no run inherits another's caches.
async function Run(url, config) {
  const chrome = await launcher.launch({
    chromePath: kChromium,
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run'],
  });
  try {
    const result = await lighthouse(
        url, {port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: kCategories},
        config);
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

// The longest main-thread task, as Lighthouse's simulation times it, with its script.
function LongestTask(lhr) {
  const tasks = lhr.audits['long-tasks']?.details?.items ?? [];
  if (!tasks.length) return {duration: 0, url: 'none over 50 ms'};
  return tasks.reduce((longest, task) => task.duration > longest.duration ? task : longest);
}

function Figures(lhr) {
  const score = (id) => Math.round(lhr.categories[id].score * 100);
  const value = (id) => lhr.audits[id].numericValue;
  return {
    performance: score('performance'),
    accessibility: score('accessibility'),
    best_practices: score('best-practices'),
    seo: score('seo'),
    fcp: value('first-contentful-paint'),
    lcp: value('largest-contentful-paint'),
    tbt: value('total-blocking-time'),
    cls: value('cumulative-layout-shift'),
    max_fid: value('max-potential-fid'),
    longest: LongestTask(lhr),
    index: lhr.environment.benchmarkIndex,
    failed: Object.values(lhr.audits)
                .filter(
                    (audit) => audit.score !== null && audit.score < 1 &&
                        audit.scoreDisplayMode === 'binary')
                .map((audit) => audit.id),
  };
}

const Short = (url) => url.replace(/^https?:\/\/127\.0\.0\.1:\d+/, '');

function Line(target, kind, cpu, f) {
  return `${target} ${kind} ${cpu}x CPU: performance ${f.performance}, accessibility ${
      f.accessibility}, best practices ${f.best_practices}, SEO ${f.seo}; FCP ${
      f.fcp.toFixed(0)} ms, LCP ${f.lcp.toFixed(0)} ms, blocking ${
      f.tbt.toFixed(0)} ms, longest task ${f.longest.duration.toFixed(0)} ms (${
      Short(f.longest.url)}), max FID ${f.max_fid.toFixed(0)} ms, layout shift ${
      f.cls.toFixed(3)}; benchmarkIndex ${f.index.toFixed(0)}${
      f.index < kBusyIndex ? ' (too busy to count)' :
                             ''}${f.failed.length ? `; failed: ${f.failed.join(', ')}` : ''}`;
}

const site_server = await Serve(path.join(web, 'site'));
const page_server = await Serve(web);
const targets = [
  {name: 'site copy', url: `${Origin(site_server)}/`},
  {name: 'race.html', url: `${Origin(page_server)}/race.html`},
];
if (reports) fs.mkdirSync(reports, {recursive: true});

const results = [];
try {
  for (const target of targets) {
    for (const [i, {kind, cpu, config}] of kKinds.entries()) {
      const lhr = await Run(target.url, config);
      if (reports) {
        const name = `${target.name.replace(/\W+/g, '_')}-${kind}-${cpu}x-${i}.json`;
        fs.writeFileSync(path.join(reports, name), JSON.stringify(lhr));
      }
      const figures = Figures(lhr);
      console.log(Line(target.name, kind, cpu, figures));
      results.push({target: target.name, kind, cpu, lhr, figures});
    }
  }
} finally {
  site_server.close();
  page_server.close();
}

// ---- The figures and goals ----

console.log();
const indices = results.map((r) => r.figures.index);
const busy = indices.some((index) => index < kBusyIndex);
console.log(`lighthouse: benchmarkIndex ${Math.min(...indices).toFixed(0)}-${
    Math.max(...indices).toFixed(0)}${
    busy ? `: the machine was too busy to count (an index below ${kBusyIndex})` : ''}`);

const missed = [];
function Goal(what, held) {
  if (!held) missed.push(what);
  return held ? 'ok' : busy ? 'missed (not counted)' : 'MISSED';
}

for (const target of targets) {
  const of = (kind, cpu) =>
      results.filter((r) => r.target === target.name && r.kind === kind && r.cpu === cpu);
  const mobile = Figures(computeMedianRun(of('mobile', 4).map((r) => r.lhr)));
  const low_end = of('mobile', 10)[0].figures;
  const desktop = of('desktop', 1)[0].figures;
  const all = [mobile, low_end, desktop];
  const name = target.name;
  console.log(`${Line(name, 'mobile (median)', 4, mobile)}: ${
      Goal(`${name}: mobile 95 at 4x`, mobile.performance >= 95)}`);
  console.log(`${Line(name, 'mobile', 10, low_end)}: ${
      Goal(
          `${name}: mobile 95 at 10x, blocking 200 ms`,
          low_end.performance >= 95 && low_end.tbt <= 200)}`);
  console.log(`${Line(name, 'desktop', 1, desktop)}: ${
      Goal(`${name}: desktop 100`, desktop.performance === 100)}`);
  console.log(`${name}: accessibility and best practices 100, layout shift 0: ${
      Goal(
          `${name}: accessibility, best practices, layout shift`,
          all.every((f) => f.accessibility === 100 && f.best_practices === 100 && f.cls === 0))}`);
  if (name === 'site copy') {
    console.log(`${name}: SEO 100: ${Goal(`${name}: SEO 100`, all.every((f) => f.seo === 100))}`);
  }
}
if (missed.length) {
  console.error(`lighthouse_bench: goals missed${
      busy ? ' (not counted: the machine was busy)' : ''}: ${missed.join('; ')}`);
  if (!busy) process.exitCode = 1;
}
