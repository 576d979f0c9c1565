// The hot keys by the key's place, whatever the keyboard layout: under a Russian one the R and
// C keys send "к" and "с", with the codes KeyR and KeyC, as the browser reports them.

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

const kAlt = 1;  // CDP's modifier bits

// One press of the key at `code` that types `key` under the layout in force.
async function PressKey(session, key, code, modifiers) {
  for (const type of ['rawKeyDown', 'keyUp'])
    await session.send('Input.dispatchKeyEvent', {type, key, code, modifiers});
}

test('Alt+R and Alt+C act on the R and C keys under a Russian layout', async () => {
  const {page, context} = await race.OpenRace(browser);
  const session = await context.newCDPSession(page);
  await race.TypeDiameter(page, '1');
  await page.keyboard.press('Enter');
  assert.deepEqual(await race.ReadGrid(page), race.RaceTable('1', '.').rows);

  await PressKey(session, 'к', 'KeyR', kAlt);
  assert.deepEqual(await race.ReadGrid(page), race.RaceTable('abc', '.').rows);
  assert.equal(await race.FocusedId(page), 'Edit1');
  // Alt with a key that has no letter of its own stays nobody's.
  await PressKey(session, 'ж', 'Semicolon', kAlt);
  assert.equal(await page.locator('#Ended').isVisible(), false);

  await PressKey(session, 'с', 'KeyC', kAlt);
  await page.locator('#Ended').waitFor({state: 'visible', timeout: 5000});
  await context.close();
});
