// A pasted text of 20 MB, as the edit field takes it: the core gets all of it and gives
// race-table's result. The browser lays out such a field's text for about a minute.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import * as race from './support/race_page.mjs';

let browser;
before(async () => {
  browser = await race.LaunchBrowser();
});
after(async () => {
  await browser?.close();
});

test('a pasted text of 20 MB gives race-table\'s result', async () => {
  const text = `${'0'.repeat(20 * 1000 * 1000 - 3)}2.5`;
  const {page, context} = await race.OpenRace(browser);
  await page.focus('#Edit1');
  await page.keyboard.insertText(text);
  await page.keyboard.press('Enter');
  const expected = race.RaceTableOfInput(text, '.');
  assert.equal(expected.error, null);
  assert.deepEqual(await race.ReadWindow(page), {grid: expected.rows, box: null, title: 'race'});
  assert.equal(await page.$eval('#Edit1', (edit) => edit.value.length), text.length);
  assert.deepEqual(page.race_errors, []);
  await context.close();
});
