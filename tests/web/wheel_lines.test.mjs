// The wheel's turn counted in lines, as Firefox reports a notch to a page that asks for the
// delta's mode before its size: WebDriver's wheel sends pixels only, so the page gets the
// event from a script.

import assert from 'node:assert/strict';

import {browser, test} from './support/engines.mjs';
import * as race from './support/race_page.mjs';

test('three lines down and up move the current cell a row each way', async () => {
  const page = await race.FreshRace(browser);
  await page.focus('#StringGrid1');
  for (const [lines, current] of [[3, '0,2'], [3, '0,3'], [-3, '0,2']]) {
    await page.evaluate((delta) => {
      document.getElementById('StringGrid1').dispatchEvent(new WheelEvent('wheel', {
        deltaY: delta,
        deltaMode: WheelEvent.DOM_DELTA_LINE,
        bubbles: true,
        cancelable: true,
      }));
    }, lines);
    assert.deepEqual(await race.ReadSelection(page), {current, selected: [current]}, `${lines}`);
  }
});
