// The page's benchmark: a list of 100,000 lines (a fixed mix, one in ten
// refused) checked in the page as a person does it, pasted and checked in
// the worker; prints the seconds from the click to the last row known, as
// the page measures them, for each of a few runs.
// Usage: KOCPU_WEB=build-wasm/web node web/tests/bench.mjs [RUNS]
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { browserLaunch, pageDir, pageOpen, windowOpen } from './browser.mjs';

const runs = Number(process.argv[2] || 3);
const mix = ['D100', 'X1F', 'K4M0', 'D100.F', 'M9000', 'ER1\\R100', 'SD9000', 'TN5', 'W1FF'];
const lines = [];
for (let i = 0; i < 100000; ++i) lines.push(i % 10 === 9 ? `D${1024 + (i % 97)}` : mix[i % mix.length]);
const text = lines.join('\n') + '\n';

const browser = await browserLaunch();
try {
  const context = await windowOpen(browser);
  const { page } = await pageOpen(context, pathToFileURL(join(pageDir(), 'index.html')).href);
  await page.evaluate(list => { document.getElementById('list').value = list; }, text);
  for (let run = 1; run <= runs; ++run) {
    const checked = await page.evaluate(() => document.body.dataset.checked || '');
    await page.click('#check');
    await page.waitForFunction(old => (document.body.dataset.checked || '') !== old, checked, { timeout: 120000 });
    const done = await page.textContent('#progress-text');
    console.log(`run ${run}: ${done} (${await page.textContent('#summary')})`);
  }
} finally {
  await browser.close();
}
