// Debian's firefox-esr, driven by puppeteer-core over WebDriver BiDi, behind the part of
// playwright's browser, context and page that the tests call: the same test then runs in
// either engine. Every input is WebDriver's, which Firefox turns into its own events; a text
// is put in as puppeteer's own sendCharacter puts one, by the editor's insertText command.

import puppeteer from 'puppeteer-core';

import {RequireFile} from './race_page.mjs';

// Debian's Firefox ESR, or the one that RACE_FIREFOX names.
export const kFirefox = process.env.RACE_FIREFOX ?? '/usr/bin/firefox-esr';

// Playwright's default viewport, so that the window sits where it does in Chromium.
const kViewport = {
  width: 1280,
  height: 720,
};

// navigator.clipboard.readText asks the user with a paste button unless this test pref is set.
const kPrefs = {
  'dom.events.testing.asyncClipboard': true,
};

// A touch screen's Firefox, as a tablet's reports itself: its primary and only pointer coarse,
// with no hover (the bits of ui.*PointerCapabilities: 1 coarse, 2 fine, 4 hover), and touch
// events on.
const kTouchPrefs = {
  'ui.primaryPointerCapabilities': 1,
  'ui.allPointerCapabilities': 1,
  'dom.w3c_touch_events.enabled': 1,
};

// Headless unless told otherwise (then on the X server of DISPLAY), in a new profile in a
// temporary folder that close() removes; `touch` as on a touch screen. Running as root needs
// no flag.
export async function LaunchFirefox({headless = true, touch = false} = {}) {
  const Launch = (prefs = {}) => puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: RequireFile(kFirefox, 'Firefox'),
    headless,
    defaultViewport: kViewport,
    extraPrefsFirefox: {...kPrefs, ...(touch ? kTouchPrefs : {}), ...prefs},
  });
  return new FirefoxBrowser(await Launch(), Launch);
}

// The browser's language set by WebDriver BiDi's emulation.setLocaleOverride, for one context
// and while its pages are open. A Firefox older than that command (140, bookworm's own) takes
// the language from its profile instead, in a browser of its own for each language, whose
// language cannot change while a page is open.
class FirefoxBrowser {
  constructor(browser, Launch) {
    this.browser_ = browser;
    this.Launch_ = Launch;
    this.by_language_ = new Map();
    this.overrides_locale_ = true;
  }

  // A user context of its own; of playwright's options only the locale and the viewport.
  async newContext({locale, viewport = kViewport} = {}) {
    const browser =
        locale && !(await this.OverridesLocale()) ? await this.InLanguage(locale) : this.browser_;
    const context =
        new FirefoxContext(browser, await browser.createBrowserContext(), this, viewport);
    if (locale && this.overrides_locale_) await context.SetLocale(locale);
    return context;
  }

  // Whether emulation.setLocaleOverride is known, asked once without a context, which a
  // release that knows the command refuses as an invalid argument.
  async OverridesLocale() {
    if (this.tried_override_) return this.overrides_locale_;
    this.tried_override_ = true;
    try {
      await this.browser_.connection.send('emulation.setLocaleOverride', {locale: null});
    } catch (error) {
      this.overrides_locale_ = !/unknown command/.test(error.message);
    }
    return this.overrides_locale_;
  }

  InLanguage(locale) {
    if (!this.by_language_.has(locale)) {
      this.by_language_.set(
          locale, this.Launch_({'intl.locale.requested': locale, 'intl.accept_languages': locale}));
    }
    return this.by_language_.get(locale);
  }

  async close() {
    for (const opening of this.by_language_.values())
      await (await opening).close();
    await this.browser_.close();
  }
}

// puppeteer sets the view's size and the screen's orientation by two commands at once; a
// Firefox without BiDi's orientation override (140) sets the size alone, which is all that the
// page's layout reads.
async function SetViewport(page, viewport) {
  try {
    await page.setViewport(viewport);
  } catch (error) {
    if (!/setScreenOrientationOverride\): unknown command/.test(error.message)) throw error;
  }
}

class FirefoxContext {
  constructor(browser, context, owner, viewport) {
    this.browser_ = browser;
    this.context_ = context;
    this.owner_ = owner;
    this.viewport_ = viewport;
  }

  async newPage() {
    const page = await this.context_.newPage();
    if (this.viewport_ !== kViewport) await SetViewport(page, this.viewport_);
    for (const script of this.init_scripts_ ?? [])
      await page.evaluateOnNewDocument(script);
    return new FirefoxPage(this, page);
  }

  // A script run in each page made after this, before the page's own (BiDi's preload script).
  addInitScript(script) { (this.init_scripts_ ??= []).push(script); }

  // Whether SetLocale can change the language of pages already open.
  CanChangeLanguage() { return this.owner_.OverridesLocale(); }

  // The language that navigator.language and Intl report in the context's pages, open ones
  // too, as a change of the browser's language would set it.
  async SetLocale(locale) {
    await this.browser_.connection.send('emulation.setLocaleOverride', {
      locale,
      userContexts: [this.context_.id],
    });
  }

  // The profile's pref already lets the page read the clipboard.
  grantPermissions() {}

  close() { return this.context_.close(); }
}

class FirefoxPage {
  constructor(context, page) {
    this.context_ = context;
    this.page_ = page;
    this.keyboard = new FirefoxKeyboard(page);
    this.mouse = new FirefoxMouse(page);
    // tap(x, y), as playwright's.
    this.touchscreen = page.touchscreen;
  }

  context() { return this.context_; }

  on(event, listener) { this.page_.on(event, listener); }

  goto(url) { return this.page_.goto(url); }

  reload() { return this.page_.reload(); }

  evaluate(script, argument) { return this.page_.evaluate(script, argument); }

  // Polled through evaluate: puppeteer's own waitForFunction builds its poller with Function(),
  // which the page's policy refuses in Firefox releases before 153.
  async waitForFunction(predicate, argument, {timeout = 30000} = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const result = await this.page_.evaluate(predicate, argument);
      if (result) return result;
      if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${predicate}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  focus(selector) { return this.page_.focus(selector); }

  click(selector) { return this.page_.click(selector); }

  // Playwright's fill: the field focused, its text selected and replaced by `text`.
  async fill(selector, text) {
    await this.page_.$eval(selector, (field) => {
      field.focus();
      field.select();
    });
    if (text)
      await this.keyboard.insertText(text);
    else
      await this.keyboard.press('Delete');
  }

  inputValue(selector) { return this.page_.$eval(selector, (field) => field.value); }

  $eval(selector, read) { return this.page_.$eval(selector, read); }

  $$eval(selector, read) { return this.page_.$$eval(selector, read); }

  locator(selector) { return new FirefoxLocator(this.page_, selector); }

  async screenshot() { return Buffer.from(await this.page_.screenshot()); }

  // The keypad's decimal key, which WebDriver types as "." whatever the browser's language.
  PressKeypadDecimal() { return this.page_.keyboard.press('NumpadDecimal'); }

  ChangeLanguage(locale) { return this.context_.SetLocale(locale); }

  CanChangeLanguage() { return this.context_.CanChangeLanguage(); }

  close() { return this.page_.close(); }
}

class FirefoxLocator {
  constructor(page, selector) {
    this.page_ = page;
    this.selector_ = selector;
  }

  // As playwright has it: a box of some size, and not hidden by visibility.
  isVisible() {
    return this.page_.evaluate((selector) => {
      const element = document.querySelector(selector);
      const box = element?.getBoundingClientRect();
      return Boolean(
          box && box.width > 0 && box.height > 0 &&
          element.checkVisibility({visibilityProperty: true}));
    }, this.selector_);
  }

  textContent() { return this.page_.$eval(this.selector_, (element) => element.textContent); }

  async boundingBox() {
    const element = await this.page_.$(this.selector_);
    try {
      return await element.boundingBox();
    } finally {
      await element.dispose();
    }
  }
}

// Playwright's chords ("Control+Shift+End") as puppeteer's presses: the modifiers held around
// the last key, named as WebDriver names it.
const kWebDriverKeys = {
  Space: ' '
};

class FirefoxKeyboard {
  constructor(page) {
    this.page_ = page;
    this.keyboard_ = page.keyboard;
  }

  async press(chord) {
    const keys = chord.split(/\+(?!$)/);
    const key = keys.pop();
    for (const modifier of keys)
      await this.keyboard_.down(modifier);
    await this.keyboard_.press(kWebDriverKeys[key] ?? key);
    for (const modifier of keys.reverse())
      await this.keyboard_.up(modifier);
  }

  type(text) { return this.keyboard_.type(text); }

  // The whole text at once, as a paste or an input method puts it in.
  insertText(text) {
    return this.page_.evaluate(
        (inserted) => document.execCommand('insertText', false, inserted), text);
  }

  down(key) { return this.keyboard_.down(key); }

  up(key) { return this.keyboard_.up(key); }
}

class FirefoxMouse {
  constructor(page) { this.mouse_ = page.mouse; }

  click(x, y, options) { return this.mouse_.click(x, y, options); }

  move(x, y, options) { return this.mouse_.move(x, y, options); }

  down() { return this.mouse_.down(); }

  up() { return this.mouse_.up(); }

  wheel(deltaX, deltaY) { return this.mouse_.wheel({deltaX, deltaY}); }
}
