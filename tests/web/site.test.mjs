// The site copy, build/web/site/, as a static host on the loopback serves it: Chromium finds it
// installable, and after one visit it opens and computes with no network. From disk neither
// copy of the page asks for a service worker.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {DecodePng} from './support/png.mjs';
import * as race from './support/race_page.mjs';

let browser;
let server;
before(async () => {
  race.RequireFile(path.join(race.kSite, 'index.html'), 'the site copy');
  browser = await race.LaunchBrowser();
  server = await race.StartServer(race.kSite);
});
after(async () => {
  await server?.stop();
  await browser?.close();
});

function SiteFile(name) { return fs.readFileSync(path.join(race.kSite, name)); }

// {width, height, Tuple(x, y)} of a PAM of RGB_ALPHA tuples, as the icon converter writes it.
function ReadPam(file) {
  const data = fs.readFileSync(race.RequireFile(file, 'the icon'));
  const header =
      /^P7\nWIDTH (\d+)\nHEIGHT (\d+)\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n/.exec(
          data.toString('latin1', 0, 128));
  if (!header) throw new Error(`${file}: not a PAM of RGB_ALPHA tuples`);
  const width = Number(header[1]);
  const pixels = data.subarray(header[0].length);
  return {
    width,
    height: Number(header[2]),
    Tuple: (x, y) => [...pixels.subarray((y * width + x) * 4, (y * width + x + 1) * 4)],
  };
}

// The first pixel where `large` is not `small` with each pixel a scale x scale block, or null.
function FirstBlockMismatch(large, small, scale) {
  for (let y = 0; y < large.height; ++y) {
    for (let x = 0; x < large.width; ++x) {
      const want = small.Tuple(Math.floor(x / scale), Math.floor(y / scale));
      const got = large.Tuple(x, y);
      if (got.some((sample, i) => sample !== want[i])) return {x, y, got, want};
    }
  }
  return null;
}

const kManifest = JSON.parse(SiteFile('manifest.webmanifest'));
const kMaskable = kManifest.icons.find((icon) => icon.purpose === 'maskable');

test('the manifest names the program, its start, its colours and a window of its own', () => {
  const {name, short_name, id, description, start_url, display, icons} = kManifest;
  assert.deepEqual(
      {name, short_name, id, start_url, display},
      {name: 'Race', short_name: 'Race', id: 'race', start_url: './', display: 'standalone'});
  assert.match(description, /\S/);
  for (const member of ['theme_color', 'background_color'])
    assert.match(kManifest[member], /^#[0-9a-f]{6}$/, member);
  assert.deepEqual(icons.map((icon) => [icon.sizes, icon.type, icon.purpose ?? 'any']), [
    ['192x192', 'image/png', 'any'], ['512x512', 'image/png', 'any'],
    ['512x512', 'image/png', 'maskable']
  ]);
});

test('the icons are the XPM\'s pixels, each a block of whole pixels', async (t) => {
  const small = ReadPam(race.kPageIcon);
  for (const {src, sizes} of kManifest.icons.filter((icon) => icon !== kMaskable)) {
    await t.test(sizes, () => {
      const large = DecodePng(SiteFile(src));
      assert.equal(`${large.width}x${large.height}`, sizes);
      const scale = large.width / small.width;
      assert.ok(Number.isInteger(scale) && large.height === small.height * scale, sizes);
      assert.equal(FirstBlockMismatch(large, small, scale), null);
    });
  }
});

const Rgb = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));

// A mask may cut all but the circle of 40 % of the icon's size around its centre: the picture
// must lie inside it whole, on an opaque background of the manifest's colour.
test('the maskable icon holds the XPM\'s picture inside the safe zone', () => {
  const small = ReadPam(race.kPageIcon);
  const icon = DecodePng(SiteFile(kMaskable.src));
  const size = icon.width;
  const background = Rgb(kManifest.background_color);
  const on_background = {
    ...small,
    Tuple: (x, y) => {
      const [r, g, b, a] = small.Tuple(x, y);
      return a === 255 ? [r, g, b] : background;
    },
  };
  // The picture centred at the largest whole scale that shows it.
  let scale = Math.floor(size / small.width);
  for (; scale > 0; --scale) {
    const at = (size - small.width * scale) / 2;
    const shown = {
      width: small.width * scale,
      height: small.height * scale,
      Tuple: (x, y) => icon.Tuple(at + x, at + y),
    };
    if (Number.isInteger(at) && FirstBlockMismatch(shown, on_background, scale) === null) break;
  }
  assert.ok(scale > 0, 'the picture is centred in whole blocks');
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const [r, g, b, a = 255] = icon.Tuple(x, y);
      assert.equal(a, 255, `${x}, ${y} is opaque`);
      if (Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size)
        assert.deepEqual([r, g, b], background, `${x}, ${y} outside the safe zone`);
    }
  }
});

// A page of `context` at `address`, once ready, with what it says on the console and the errors
// it throws.
async function Open(context, address) {
  const page = await context.newPage();
  page.race_said = [];
  page.on('console', (message) => page.race_said.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.race_said.push(`thrown: ${error.message}`));
  await page.goto(address);
  await race.WaitReady(page);
  return page;
}

// The site at the folder's own address, the manifest's start, once its worker is active.
async function Visit(context) {
  const page = await Open(context, `${server.origin}/`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

test(
    'the page describes itself, in the manifest\'s colours, and lets a crawler read robots.txt',
    async () => {
      const context = await browser.newContext();
      const page = await Open(context, `${server.origin}/`);
      const head = await page.evaluate(
          () => ({
            description: document.querySelector('meta[name="description"]')?.content,
            theme: document.querySelector('meta[name="theme-color"]')?.content,
            background: getComputedStyle(document.body).backgroundColor,
          }));
      assert.match(head.description ?? '', /\S/);
      assert.equal(head.theme, kManifest.theme_color);
      assert.equal(head.background, `rgb(${Rgb(kManifest.background_color).join(', ')})`);
      // As Lighthouse's check reads it: fetched for the page's frame, under its policy.
      const session = await context.newCDPSession(page);
      const {frameTree} = await session.send('Page.getFrameTree');
      const {resource} = await session.send('Network.loadNetworkResource', {
        frameId: frameTree.frame.id,
        url: `${server.origin}/robots.txt`,
        options: {disableCache: true, includeCredentials: true},
      });
      assert.deepEqual([resource.success, resource.httpStatusCode], [true, 200]);
      const {data} = await session.send('IO.read', {handle: resource.stream});
      assert.match(data, /^User-agent: \*$/m);
      assert.deepEqual(page.race_said, []);
      await context.close();
    });

// In a profile of its own: a private window, as every new context is, cannot install.
test(
    'served from 127.0.0.1, Chromium finds nothing that keeps it from being installed',
    async (t) => {
      const profile = race.TempFolder();
      const context = await race.LaunchWithProfile(profile);
      t.after(async () => {
        await context.close();
        fs.rmSync(profile, {recursive: true, force: true});
      });
      const page = await Visit(context);
      const session = await context.newCDPSession(page);
      assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);
      assert.deepEqual(
          await session.send('Page.getInstallabilityErrors'), {installabilityErrors: []});
      assert.deepEqual(page.race_said, []);
    });

test('after the first visit, it opens and computes with no network', async () => {
  const context = await browser.newContext();
  const page = await Visit(context);
  await context.setOffline(true);
  // A reload, and the page at its file's own address with a query.
  const Reload = () => page.reload();
  const OpenFile = () => page.goto(`${server.origin}/index.html?D=1`);
  for (const Navigate of [Reload, OpenFile]) {
    await Navigate();
    await race.WaitReady(page);
    assert.ok(await page.locator('#Form1').isVisible(), page.url());
    await race.TypeDiameter(page, '1');
    await page.keyboard.press('Enter');
    assert.deepEqual((await race.ReadGrid(page))[1], race.RaceTable('1', '.').rows[1], page.url());
  }
  assert.deepEqual(page.race_said, []);
  // The network is really gone: what the worker does not keep is not answered. Asked from a
  // blank page, outside the page's policy, which would refuse the fetch by itself.
  const blank = await context.newPage();
  const Ask = (url) => fetch(url, {mode: 'no-cors'}).then(() => 'answered', () => 'refused');
  assert.equal(await blank.evaluate(Ask, `${server.origin}/not-kept.txt`), 'refused');
  await context.close();
});

// Every call of navigator.serviceWorker.register, in window.race_registrations.
async function CountRegistrations(context) {
  await context.addInitScript(() => {
    window.race_registrations = 0;
    const container = navigator.serviceWorker;
    if (!container) return;
    const Register = container.register.bind(container);
    container.register = (...args) => (++window.race_registrations, Register(...args));
  });
}

test('only the served site copy registers a worker, never a page from disk', async (t) => {
  const folder = race.TempFolder();
  fs.copyFileSync(race.RequireFile(race.kPage, 'the built page'), path.join(folder, 'race.html'));
  const plain_server = await race.StartServer(folder);
  t.after(async () => {
    await plain_server.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  });
  const cases = [
    [pathToFileURL(race.kPage).href, 0],
    [`${plain_server.origin}/race.html`, 0],
    [pathToFileURL(path.join(race.kSite, 'index.html')).href, 0],
    [`${server.origin}/index.html`, 1],
  ];
  for (const [address, registrations] of cases) {
    await t.test(address, async () => {
      const context = await browser.newContext();
      await CountRegistrations(context);
      const page = await Open(context, address);
      // The registration would follow the load event.
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      assert.equal(await page.evaluate(() => window.race_registrations), registrations);
      assert.deepEqual(page.race_said, []);
      await context.close();
    });
  }
});
