// Makes docs/race-page.png, the README's picture of the web page: build/web/race.html in
// headless Chromium at the desktop window's size, the diameter 1 typed and Enter pressed.
// Usage: node tools/web_screenshot.mjs [PAGE]   (after tools/web.sh and tools/install-deps.sh,
// which installs playwright-core for the web tests)
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {chromium} from '../tests/web/node_modules/playwright-core/index.mjs';

const repository = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const page_file = process.argv[2] ?? path.join(repository, 'build/web/race.html');
const browser =
    await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--disable-gpu']});
try {
  const page = await browser.newPage({viewport: {width: 778, height: 505}});
  await page.goto(pathToFileURL(page_file).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  const output = path.join(repository, 'docs/race-page.png');
  await page.screenshot({path: output});
  console.log(output);
} finally {
  await browser.close();
}
