// Every cell and every error text of the page against race-table's for the same text and
// decimal mark: the page must be the same program, not a second implementation.

import assert from 'node:assert/strict';

import {browser, engine, test} from './support/engines.mjs';
import * as race from './support/race_page.mjs';

// In rows by kind, where the formatter would put one case a line.
// clang-format off
const kCases = [
  // plain numbers and both marks, each also read under the other mark
  '1', '2.5', '2,5', '0.1', '0,1', '-7', '-0', '0', '+1', '.5', ',5', '5.', '5,', '12.7',
  // not numbers
  '', 'abc', '1.2.3', '1,2,3', '--1', '1 2', 'e5', '1e', '1E+', '0x10', 'inf', 'NaN', 'абв',
  '１', '1e5x', "'", '%s',
  // blanks around and alone
  ' ', '   ', ' 1', '1 ', '  2.5  ', '2 .5',
  // overflow: partial from 3.747392920340352E307 on, at the first row from 4.678746449689988E307
  '1e300', '3.7473929203403513E307', '3.747392920340352E307', '4E307', '-4E307', '4.5E307',
  '4.678746449689988E307', '1E308', '1E309',
  // exponents at the limits of the extended range, and below the double's
  '1E4932', '-1E4932', '1E4933', '1E-4999', '1E5000', '1E-5000', '1e-320', '4.9E-324',
  '1E+0000000000000000000002', '1E-00000000000000000000002',
  // long texts
  '0.' + '0'.repeat(300) + '1', '1' + '0'.repeat(400), '9'.repeat(40), '1.' + '3'.repeat(200),
  'x'.repeat(300),
];
// clang-format on

const kLanguages = [
  {locale: 'en-US', mark: '.'},
  {locale: 'ru-RU', mark: ','},
];

// Runs the cases one after another without Retry, so that what stays in the grid is checked
// too: race-table starts empty every time, so a row it did not write (an empty N) must still
// show what the page held before. The texts are put in as a paste puts them: typing is what
// the keys' tests and the mark's test below check.
for (const {locale, mark} of kLanguages) {
  test(`every case as race-table --decimal-mark ${mark} gives it (${locale})`, async () => {
    const {page} = await race.OpenRace(browser, {context_options: {locale}});
    let shown = await race.ReadGrid(page);
    for (const [index, text] of kCases.entries()) {
      const expected = race.RaceTable(text, mark);
      await page.fill('#Edit1', text);
      // OK by Enter in the edit field and by a click, in turn.
      if (index % 2)
        await page.click('#BitBtn1');
      else
        await page.keyboard.press('Enter');
      shown = shown.map((row, r) => (r === 0 || expected.rows[r][0] ? expected.rows[r] : row));
      const {box, grid, title} = await race.ReadWindow(page);
      const what = `text ${JSON.stringify(text)}`;
      assert.deepEqual(box && box.text, expected.error, `${what}: the error box`);
      assert.deepEqual(grid, shown, `${what}: the grid`);
      if (box) {
        assert.equal(box.caption, title, `${what}: the box's caption`);
        await page.keyboard.press('Enter');  // on OK, which has the focus
        assert.equal(await race.ReadErrorBox(page), null, `${what}: the box after OK`);
      }
    }
    assert.deepEqual(page.race_errors, []);
  });
}

// The mark is the one of the browser's language, unless it could be misread as part of a
// number: Arabic's own separator U+066B is no ASCII character, so "." stands.
const kMarks = [
  {locale: 'en-US', mark: '.'},
  {locale: 'ru-RU', mark: ','},
  {locale: 'de-DE', mark: ','},
  {locale: 'de-CH', mark: '.'},
  {locale: 'ar-EG', mark: '.'},
  {locale: 'fa-IR', mark: '.'},
];

test('the decimal mark of the browser\'s language, typed and printed', async (t) => {
  for (const {locale, mark} of kMarks) {
    await t.test(locale, async () => {
      const {page, context} = await race.OpenRace(browser, {context_options: {locale}});
      await ExpectMark(page, mark);
      await context.close();
    });
  }
});

test('a change of language while the page is open changes the mark', async (t) => {
  const {page} = await race.OpenRace(browser, {context_options: {}});
  if (!(await engine.CanChangeLanguage(page))) {
    t.skip('this release of the browser cannot change its language for a page already open');
    return;
  }
  await ExpectMark(page, '.');
  // The event is the one a change in the settings fires.
  await engine.ChangeLanguage(page, 'ru-RU');
  await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
  await ExpectMark(page, ',');
});

// Both marks typed, each checked against race-table with `mark`; and the keypad's decimal key,
// as this layout and as one whose key gives the other mark, types `mark`.
async function ExpectMark(page, mark) {
  for (const text of ['2.5', '2,5']) {
    const expected = race.RaceTable(text, mark);
    await page.click('#BitBtn2');
    await race.TypeDiameter(page, text);
    await page.keyboard.press('Enter');
    assert.deepEqual((await race.ReadErrorBox(page))?.text ?? null, expected.error, text);
    assert.deepEqual(await race.ReadGrid(page), expected.rows, text);
    if (expected.error) await page.click('#ErrorBoxOK');
  }
  for (const key of engine.keypad_marks) {
    await race.TypeDiameter(page, '2');
    await engine.PressKeypadDecimal(page, key);
    await page.keyboard.type('5');
    assert.equal(await page.inputValue('#Edit1'), `2${mark}5`, `the keypad's key giving "${key}"`);
  }
}
