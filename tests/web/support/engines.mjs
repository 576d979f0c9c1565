// The browser engines a test file runs its tests in: Chromium through playwright, Firefox
// through puppeteer behind playwright's calls. test() runs its body once per engine, as a
// subtest named after it, with `browser` and `engine` (live bindings) set to that engine's;
// each browser starts at its first test and closes after the file's last one.

import {after, test as NodeTest} from 'node:test';

import {LaunchFirefox} from './firefox_page.mjs';
import {LaunchBrowser} from './race_page.mjs';

// What only one engine's protocol can do, each engine's way: the keypad's decimal key as
// typing the given mark (keypad_marks: the marks it can make the key type), and a change of
// the browser's language while the page is open (CanChangeLanguage: whether this release can).
const kEngines = [
  {
    name: 'chromium',
    Launch: LaunchBrowser,
    keypad_marks: ['.', ','],
    PressKeypadDecimal: ChromiumKeypadDecimal,
    ChangeLanguage: ChromiumLanguage,
    CanChangeLanguage: async () => true,
  },
  {
    name: 'firefox',
    Launch: LaunchFirefox,
    keypad_marks: ['.'],
    PressKeypadDecimal: (page) => page.PressKeypadDecimal(),
    ChangeLanguage: (page, locale) => page.ChangeLanguage(locale),
    CanChangeLanguage: (page) => page.CanChangeLanguage(),
  },
];

export let engine = null;
export let browser = null;

const launched = new Map();
after(async () => {
  for (const opening of launched.values())
    await (await opening).close();
});

export function test(name, body) {
  NodeTest(name, async (t) => {
    for (const each of kEngines) {
      await t.test(each.name, async (per_engine) => {
        if (!launched.has(each)) launched.set(each, each.Launch());
        engine = each;
        browser = await launched.get(each);
        await body(per_engine);
      });
    }
  });
}

// A keypad key whose layout types `mark`: a layout whose key gives "," sends key ",", code
// NumpadDecimal.
async function ChromiumKeypadDecimal(page, mark) {
  const session = await page.context().newCDPSession(page);
  const key = {key: mark, code: 'NumpadDecimal', windowsVirtualKeyCode: 110, location: 3};
  await session.send('Input.dispatchKeyEvent', {type: 'keyDown', text: mark, ...key});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
  await session.detach();
}

// Headless Chromium has no settings page to change the language in: the protocol changes what
// the page reads.
async function ChromiumLanguage(page, locale) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setLocaleOverride', {locale});
  await session.send('Emulation.setUserAgentOverride', {
    userAgent: await page.evaluate(() => navigator.userAgent),
    acceptLanguage: locale,
  });
}
