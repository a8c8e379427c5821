// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core. The page is opened from disk and from a server on
// 127.0.0.1; a list with faults is pasted and its rows read back, a profile
// loaded (and a faulty one refused as the tool words it), an area hovered,
// an address asked, the downloads parsed, and screenshots of the page and the
// map held to what the test works out from the case. Where the native build
// is named (KOCPU_NATIVE_BUILD), the downloads and the profile's message are
// compared with the tool's own.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { browserLaunch, pageDir, pageOpen, serverStart, windowOpen } from './browser.mjs';

const Families = ['wren', 'finch', 'lark', 'heron', 'egret', 'plover', 'robin'];

// The native tool, when the build beside this one is named.
const nativeTool = (() => {
  const build = process.env.KOCPU_NATIVE_BUILD;
  const tool = build && join(build, 'cli', 'kocpu');
  return tool && existsSync(tool) ? tool : null;
})();
if (!nativeTool) console.log('# KOCPU_NATIVE_BUILD names no native tool: the comparisons with the tool are left out');
const work = mkdtempSync(join(tmpdir(), 'kocpu-page-'));
function toolRun(args, input) {
  const run = spawnSync(nativeTool, args, { input, cwd: work, encoding: 'utf8' });
  return { out: run.stdout, err: run.stderr, status: run.status };
}

// RFC 4180: quoted cells may hold commas, doubled quotes and line breaks.
function csvParse(text) {
  const rows = [];
  let row = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        ++i;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      row.push(cell);
      cell = '';
    } else if (c === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else {
      cell += c;
    }
  }
  assert.equal(cell + row.join(''), '', 'the CSV ends with a line break');
  return rows;
}

const hex = (value, digits) => '0x' + value.toString(16).toUpperCase().padStart(digits, '0');

// The rows of the results table as the reader sees them.
function rowsRead(page) {
  return page.$$eval('#results tbody tr', rows => rows.map(row => ({
    line: Number(row.querySelector('.line').textContent),
    designation: row.querySelector('.designation').textContent,
    marked: row.querySelector('.designation mark')?.textContent ?? null,
    result: row.querySelector('.result').textContent,
    address: row.querySelector('.address').textContent,
    number: row.querySelector('.number').textContent,
    reason: row.querySelector('.reason')?.textContent ?? null,
    sentence: row.querySelector('.sentence')?.textContent ?? null,
    suggestion: row.querySelector('.suggestion')?.textContent ?? null,
    warning: row.querySelector('.warning')?.textContent ?? null,
  })));
}

// A list pasted as a person pastes it (the page checks it at once); the
// answer once its check is done.
async function listPaste(page, text) {
  const checked = await page.evaluate(() => document.body.dataset.checked || '');
  await page.focus('#list');
  // Chromium headless has no clipboard to paste from: the text goes in as
  // typed input, then a paste event, as the page sees a paste.
  await page.evaluate(value => {
    const list = document.getElementById('list');
    list.value = value;
    list.dispatchEvent(new Event('input', { bubbles: true }));
    list.dispatchEvent(new ClipboardEvent('paste', { bubbles: true }));
  }, text);
  await page.waitForFunction(old => (document.body.dataset.checked || '') !== old, checked);
}

async function downloadRead(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  const path = join(work, `download-${Date.now()}-${Math.random()}`);
  await download.saveAs(path);
  return { name: download.suggestedFilename(), text: readFileSync(path, 'utf8') };
}

// The colours of a screenshot at points of its own pixels, read back through
// a canvas of a blank page.
async function pixelsAt(context, png, points) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ({ base64, points: at }) => {
      const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const draw = canvas.getContext('2d');
      draw.drawImage(bitmap, 0, 0);
      return at.map(([x, y]) => {
        const [r, g, b] = draw.getImageData(Math.round(x), Math.round(y), 1, 1).data;
        return '#' + [r, g, b].map(v => v.toString(16).padStart(2, '0')).join('');
      });
    }, { base64: png.toString('base64'), points });
  } finally {
    await page.close();
  }
}

// A colour near another: anti-aliasing and colour management may move a
// channel by a few steps.
const channels = c => [1, 3, 5].map(i => parseInt(c.slice(i, i + 2), 16));
const colourDistance = (a, b) => Math.max(...channels(a).map((v, i) => Math.abs(v - channels(b.toLowerCase())[i])));
function colourNear(actual, expected, label) {
  assert.ok(colourDistance(actual, expected) <= 6, `${label}: ${actual}, wanted ${expected}`);
}

// The Wren default set-up, as the module documents it: D runs D0 to D1023, a
// word device of two bytes a point; X numbers are hexadecimal.
const FaultyList = [
  '# pumps',            // 1: a comment, skipped
  'D100',               // 2
  'd100',               // 3: lower case, D100 offered
  '',                   // 4: blank, skipped
  'XG0',                // 5: G is no hexadecimal digit
  'D1024',              // 6: one past the last D
  'D0',                 // 7
  'D',                  // 8: no number, read as D0 with a warning
  'K9M0',               // 9: no digit count 9
  'D100.G',             // 10: no bit number G
].join('\n') + '\n';

let browser;
let server;
const staged = pageDir();
const fileUrl = pathToFileURL(join(staged, 'index.html')).href;

before(async () => {
  browser = await browserLaunch();
  server = await serverStart(staged);
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

describe('the page opens', () => {
  for (const [where, url] of [['from disk', () => fileUrl], ['from a 127.0.0.1 server', () => server.url]]) {
    test(where, async () => {
      const context = await windowOpen(browser);
      const { page, errors } = await pageOpen(context, url());
      // The worker, built from the page's own text, answered: the families
      // came from it, and the first one's map.
      assert.deepEqual(await page.$$eval('#family option', options => options.map(o => o.value)), Families);
      assert.equal(await page.textContent('#cpu-status'), 'In use: wren (built-in default of wren)');
      assert.match(await page.textContent('#map svg title'), /^wren \(built-in default of wren\)$/);
      await listPaste(page, 'D100\n');
      assert.equal((await rowsRead(page))[0].address, '0x0088C8');
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

describe('a list with faults', () => {
  let context;
  let page;
  before(async () => {
    context = await windowOpen(browser);
    ({ page } = await pageOpen(context, fileUrl));
    // Another family first, then back: the pick redraws the map and the
    // list is read by the CPU picked.
    await page.selectOption('#family', 'lark');
    await page.waitForFunction(() => document.querySelector('#map svg title')?.textContent.startsWith('lark'));
    await page.selectOption('#family', 'wren');
    await page.waitForFunction(() => document.querySelector('#map svg title')?.textContent.startsWith('wren'));
    await listPaste(page, FaultyList);
  });
  after(() => context.close());

  test('every line read gets its row, with the diagnosis, the suggestion and the warning', async () => {
    const rows = await rowsRead(page);
    assert.deepEqual(rows.map(r => r.line), [2, 3, 5, 6, 7, 8, 9, 10], 'the comment and the blank line are skipped');
    const [d100, lower, radix, range, d0, bare, count, bit] = rows;
    assert.equal(d0.address, '0x008800');
    assert.equal(d100.address, hex(0x8800 + 2 * 100, 6), 'D100 lies 200 bytes past D0');
    assert.equal(d100.result, 'ok');
    assert.deepEqual([lower.result, lower.reason, lower.marked, lower.suggestion],
      ['0x1802001', 'ReasonLowerCase', 'd', 'D100']);
    assert.equal(lower.sentence, 'Designations are written in capitals: "d" should be "D".');
    assert.deepEqual([radix.reason, radix.marked], ['ReasonDigitRadix', 'G']);
    assert.match(radix.sentence, /X numbers are hexadecimal/);
    assert.deepEqual([range.result, range.reason, range.marked], ['0x1802002', 'ReasonNumberRange', '1024']);
    assert.equal(range.sentence, '"1024" lies past the last point of D: D is D0 to D1023 here.');
    assert.deepEqual([bare.result, bare.address, bare.warning], ['ok', d0.address, 'no number after D: read as D0']);
    assert.deepEqual([count.reason, count.marked], ['ReasonDigitCount', '9']);
    assert.deepEqual([bit.reason, bit.marked], ['ReasonBitNumber', 'G']);
    assert.equal(await page.textContent('#summary'),
      '8 items, 3 accepted, 5 refused (1 ReasonBitNumber, 1 ReasonDigitCount, 1 ReasonDigitRadix, 1 ReasonLowerCase, 1 ReasonNumberRange), 1 warning');
  });

  test('strict refuses what is read otherwise than written, the warning as its message', async () => {
    const checked = await page.evaluate(() => document.body.dataset.checked);
    await page.check('#strict');
    await page.waitForFunction(old => document.body.dataset.checked !== old, checked);
    const bare = (await rowsRead(page)).find(r => r.line === 8);
    assert.deepEqual([bare.result, bare.sentence], ['0x1802001', 'no number after D: read as D0']);
    const again = await page.evaluate(() => document.body.dataset.checked);
    await page.uncheck('#strict');
    await page.waitForFunction(old => document.body.dataset.checked !== old, again);
    assert.equal((await rowsRead(page)).find(r => r.line === 8).result, 'ok');
  });

  test('the filter shows the refused alone, and all again', async () => {
    await page.check('#refused-only');
    assert.deepEqual((await rowsRead(page)).map(r => r.line), [3, 5, 6, 9, 10]);
    await page.uncheck('#refused-only');
    assert.equal((await rowsRead(page)).length, 8);
  });

  test('the CSV download has the tool\'s columns and cells', async () => {
    const { name, text } = await downloadRead(page, '#download-csv');
    assert.match(name, /\.csv$/);
    const [header, ...rows] = csvParse(text);
    assert.deepEqual(header, ['designation', 'result', 'address', 'type', 'unit', 'form', 'number', 'message',
      'reason_name', 'position', 'length', 'suggestion', 'warning', 'line']);
    const cells = rows.map(row => Object.fromEntries(header.map((key, i) => [key, row[i]])));
    assert.equal(cells.length, 8);
    assert.deepEqual([cells[0].designation, cells[0].result, cells[0].address, cells[0].number, cells[0].line],
      ['D100', 'ok', '0x0088C8', '100', '2']);
    assert.deepEqual([cells[1].result, cells[1].reason_name, cells[1].position, cells[1].length, cells[1].suggestion],
      ['0x1802001', 'ReasonLowerCase', '0', '1', 'D100']);
    assert.equal(cells[1].message, 'Designations are written in capitals: "d" should be "D".');
    assert.equal(cells[5].warning, 'no number after D: read as D0');
    if (nativeTool) assert.equal(text, toolRun(['convert', '--csv', '-q'], FaultyList).out);
  });

  test('the JSON download is the tool\'s JSON Lines', async () => {
    const { text } = await downloadRead(page, '#download-json');
    const items = text.trimEnd().split('\n').map(line => JSON.parse(line));
    assert.deepEqual(items.map(item => item.line), [2, 3, 5, 6, 7, 8, 9, 10]);
    assert.deepEqual(Object.keys(items[1]).slice(0, 3), ['designation', 'result', 'message']);
    assert.equal(items[1].result, 0x1802001);
    if (nativeTool) {
      const tool = toolRun(['convert', '--json', '-q'], FaultyList).out.trimEnd().split('\n');
      assert.deepEqual(text.trimEnd().split('\n'), tool);
    }
  });
});

describe('a CSV list', () => {
  test('the delimiter is found, a column chosen, the other columns pass through', async () => {
    const context = await windowOpen(browser);
    const { page } = await pageOpen(context, fileUrl);
    const list = 'Tag;Device;Comment\nPump 1;D100;speed\nValve;D10000;"open, slowly"\n';
    await listPaste(page, list);
    assert.deepEqual(await page.$$eval('#column option', options => options.map(o => o.textContent)),
      ['none: a plain list', 'Tag', 'Device', 'Comment']);
    assert.equal(await page.$eval('#column', select => select.selectedOptions[0].textContent), 'Device');
    const rows = await rowsRead(page);
    assert.deepEqual(rows.map(r => [r.line, r.designation, r.result]), [[2, 'D100', 'ok'], [3, 'D10000', '0x1802002']]);
    assert.equal(rows[1].sentence, '"D10000" lies past the special registers SD: D9000 and up are SD9000 to SD9255 here.');
    const { text } = await downloadRead(page, '#download-csv');
    const [header, first, second] = csvParse(text);
    assert.deepEqual(header.slice(-3), ['line', 'Tag', 'Comment']);
    assert.deepEqual(first.slice(-3), ['2', 'Pump 1', 'speed']);
    assert.deepEqual(second.slice(-3), ['3', 'Valve', 'open, slowly']);
    const json = (await downloadRead(page, '#download-json')).text.trimEnd().split('\n').map(l => JSON.parse(l));
    assert.deepEqual(json[1].columns, { Tag: 'Valve', Comment: 'open, slowly' });
    if (nativeTool) {
      writeFileSync(join(work, 'export.csv'), list);
      // The tool's list came from a file: its JSON names it, the page's
      // pasted one does not.
      const tool = toolRun(['convert', '--file', 'export.csv', '--column', '2', '--header', '--csv', '-q']).out;
      assert.equal(text, tool);
    }
    await context.close();
  });
});

// Wren with the cassette type left out (0x24000 bytes from 0x20000), the
// second protect switch on (the 16 KB from 0x24000) and 2048 points of D.
const Profile = 'family = "wren"\n\n[cpu]\ncassette_protect = 0x00000002\n\n[points]\nd = 2048\n';
const CassetteTop = 0x20000 + 0x24000;
const ProtectFirst = 0x24000;
const ProtectEnd = 0x28000;

describe('a profile', () => {
  let context;
  let page;
  before(async () => {
    context = await windowOpen(browser);
    ({ page } = await pageOpen(context, fileUrl));
  });
  after(() => context.close());

  test('a profile file sets the CPU up', async () => {
    await page.setInputFiles('#profile-file', { name: 'big-d.toml', mimeType: 'text/plain', buffer: Buffer.from(Profile) });
    await page.waitForFunction(() => document.getElementById('cpu-status').textContent.includes('big-d.toml'));
    assert.equal(await page.isHidden('#profile-error'), true);
    await listPaste(page, 'D1024\nD2048\n');
    const [inside, past] = await rowsRead(page);
    assert.equal(inside.result, 'ok');
    assert.equal(inside.address, hex(0x8800 + 2 * 1024, 6));
    assert.equal(past.sentence, '"2048" lies past the last point of D: D is D0 to D2047 here.');
  });

  test('a faulty profile is refused as the tool words it, and the CPU stays', async () => {
    const faulty = 'family = "wren"\n[points]\nd = 2048\nbogus = 1\n';
    await page.setInputFiles('#profile-file', { name: 'faulty.toml', mimeType: 'text/plain', buffer: Buffer.from(faulty) });
    await page.waitForSelector('#profile-error:not([hidden])');
    const message = await page.textContent('#profile-error');
    assert.match(message, /faulty\.toml/);
    assert.match(message, /:4\b/, 'the line of the key');
    assert.match(message, /points\.bogus/);
    assert.match(await page.textContent('#cpu-status'), /big-d\.toml/);
    if (nativeTool) {
      writeFileSync(join(work, 'faulty.toml'), faulty);
      const tool = toolRun(['--profile', 'faulty.toml', 'map']);
      assert.equal(tool.status, 2);
      assert.equal(`kocpu: ${message}\n`.replace(/^kocpu: kocpu: /, 'kocpu: '), tool.err);
    }
  });
});

describe('the map', () => {
  let context;
  let page;
  before(async () => {
    context = await windowOpen(browser);
    ({ page } = await pageOpen(context, fileUrl));
  });
  after(() => context.close());

  test('an address is answered with the devices and drawn on the map', async () => {
    await page.fill('#address', '0x8400');
    await page.click('#where-form button');
    await page.waitForFunction(() => document.getElementById('where-answer').textContent.includes('0x008400'));
    const answer = await page.textContent('#where-answer');
    // M, L and S share their bytes: the byte holds eight points of each.
    for (const device of ['M0', 'L0', 'S0']) assert.match(answer, new RegExp(`${device} \\(8 points`));
    await page.fill('#address', 'zz');
    await page.click('#where-form button');
    assert.match(await page.textContent('#where-answer'), /not a number/);
  });

  test('the screenshot shows the protected range and the tags where they land', async () => {
    // Wren's default: R0 in the cassette, D100 in the device memory below.
    await listPaste(page, 'R0\nD100\n');
    const marks = await page.textContent('#map-marks');
    assert.match(marks, /^1 of the 2 accepted tags land/);
    const svg = page.locator('#map svg');
    const png = await svg.screenshot();
    // The drawing's scale worked out from its cassette: 0x20000 at the
    // bottom edge, the cassette's top at the top edge, as many pixels a byte
    // throughout. The screenshot's pixels are the SVG's units times the
    // ratio of its drawn width to its own.
    const geometry = await page.evaluate(() => {
      const root = document.querySelector('#map svg');
      const cassette = root.querySelector('rect.cassette');
      const protect = root.querySelector('g.protected rect');
      const legend = [...root.querySelectorAll('g.legend text')].filter(t => t.previousElementSibling?.tagName === 'rect').map(t => [t.textContent, t.previousElementSibling.getAttribute('fill')]);
      const number = (e, a) => parseFloat(e.getAttribute(a));
      return {
        ratio: root.getBoundingClientRect().width / parseFloat(root.getAttribute('viewBox').split(' ')[2]),
        cassette: { x: number(cassette, 'x'), y: number(cassette, 'y'), width: number(cassette, 'width'), height: number(cassette, 'height') },
        protectX: number(protect, 'x') + number(protect, 'width') / 2,
        legend: Object.fromEntries(legend),
        subtitle: root.querySelectorAll('text')[1].textContent,
      };
    });
    const [, low, high] = /0x([0-9A-F]+)-0x([0-9A-F]+)/.exec(geometry.subtitle).map(v => parseInt(v, 16));
    assert.equal(low, 0x20000);
    const y = address => geometry.cassette.y + geometry.cassette.height * (high - address) / (high - low);
    const at = (x, address) => [x * geometry.ratio, y(address) * geometry.ratio];
    // R0: the first file register, 0x035800 in Wren's default (R0 at the
    // file registers' start, as `where` tells for that address).
    const r0 = 0x35800;
    // A mark stands inside the cassette's right edge, on its tag's address
    // and above it.
    const right = geometry.cassette.x + geometry.cassette.width;
    const above = ([x, y0]) => [x, y0 - 2 * geometry.ratio];
    const [protectedColour, mark, noMark] = await pixelsAt(context, png, [
      at(geometry.protectX, 0x2A000), // Wren's default switch 2 guards 0x28000-0x2BFFF
      above(at(right - 3, r0)),
      above(at(right - 3, r0 - 0x1000)),
    ]);
    colourNear(protectedColour, geometry.legend['write protected by the protect switches'], 'the protect bar');
    colourNear(mark, '#111111', 'the mark of R0');
    assert.ok(colourDistance(noMark, '#111111') > 60, `no mark where no tag lands: ${noMark}`);
    if (process.env.KOCPU_SCREENSHOTS) writeFileSync(join(process.env.KOCPU_SCREENSHOTS, 'page-map.png'), png);
    // The where line at an address in the cassette.
    await page.fill('#address', hex(r0, 6));
    await page.click('#where-form button');
    await page.waitForFunction(() => document.querySelector('#where-answer').textContent.includes('R0'));
    assert.equal(await page.locator('#map g.where line').count(), 1, 'the address is drawn on the map');
  });

  test('an absent block is drawn and tells that it is absent', async () => {
    // Egret's default holds blocks in its layout that its block map leaves out.
    await page.selectOption('#family', 'egret');
    await page.waitForFunction(() => document.getElementById('cpu-status').textContent.includes('default of egret'));
    const absent = page.locator('#map g.area.block.absent').first();
    await absent.hover();
    assert.match(await page.textContent('#map-tip'), /^extended file register block \d+ \(absent\b.*\): 0x[0-9A-F]{6}-0x[0-9A-F]{6}, 16384 bytes$/);
    if (process.env.KOCPU_SCREENSHOTS) {
      writeFileSync(join(process.env.KOCPU_SCREENSHOTS, 'page-map-egret.png'), await page.locator('#map').screenshot());
    }
    await page.selectOption('#family', 'wren');
    await page.waitForFunction(() => document.getElementById('cpu-status').textContent.includes('default of wren'));
  });

  test('hovering an area tells its range and size, with the profile\'s protected range', async () => {
    await page.setInputFiles('#profile-file', { name: 'big-d.toml', mimeType: 'text/plain', buffer: Buffer.from(Profile) });
    await page.waitForFunction(() => document.getElementById('cpu-status').textContent.includes('big-d.toml'));
    const group = page.locator('#map g.area', { hasText: 'parameters' }).first();
    await group.hover();
    const tip = await page.textContent('#map-tip');
    assert.equal(await page.isVisible('#map-tip'), true);
    // The parameters lie first in the cassette, from 0x20000.
    assert.match(tip, /^parameters: 0x020000-0x[0-9A-F]{6}, \d+ bytes$/);
    const [, last, size] = /-0x([0-9A-F]+), (\d+) bytes/.exec(tip);
    assert.equal(parseInt(last, 16) - 0x20000 + 1, Number(size));
    // The keyboard reaches it too.
    await page.mouse.move(0, 0);
    await page.focus('#map g.protected');
    assert.equal(await page.textContent('#map-tip'),
      `write protected: ${hex(ProtectFirst, 6)}-${hex(ProtectEnd - 1, 6)}, ${ProtectEnd - ProtectFirst} bytes`);
  });

  test('the profile\'s protected range is drawn where the switches put it', async () => {
    const png = await page.locator('#map svg').screenshot();
    const geometry = await page.evaluate(() => {
      const root = document.querySelector('#map svg');
      const cassette = root.querySelector('rect.cassette');
      const number = (e, a) => parseFloat(e.getAttribute(a));
      return {
        ratio: root.getBoundingClientRect().width / parseFloat(root.getAttribute('viewBox').split(' ')[2]),
        x: number(cassette, 'x') + number(cassette, 'width'),
        y: number(cassette, 'y'),
        height: number(cassette, 'height'),
        red: [...root.querySelectorAll('g.legend text')].find(t => t.textContent.startsWith('write protected')).previousElementSibling.getAttribute('fill'),
      };
    });
    // The bar stands just right of the cassette; the cassette type left out
    // is 0x24000 bytes.
    const y = address => (geometry.y + geometry.height * (CassetteTop - address) / (CassetteTop - 0x20000)) * geometry.ratio;
    const x = (geometry.x + 11) * geometry.ratio;
    const [inside, below, above] = await pixelsAt(context, png, [
      [x, y((ProtectFirst + ProtectEnd) / 2)], [x, y(ProtectFirst - 0x800)], [x, y(ProtectEnd + 0x800)],
    ]);
    colourNear(inside, geometry.red, 'inside the guarded 16 KB');
    colourNear(below, '#ffffff', 'below it');
    colourNear(above, '#ffffff', 'above it');
  });
});

describe('the page at 100% and 200% zoom', () => {
  for (const zoom of [1, 2]) {
    test(`${zoom * 100}%`, async () => {
      const context = await windowOpen(browser, { width: 1920, height: 1080, zoom });
      const { page } = await pageOpen(context, fileUrl);
      // Two tags that land in the cassette, for the marks.
      await listPaste(page, `${FaultyList}R0\nER1\\R100\n`);
      await page.locator('#map g.area', { hasText: 'block 2' }).hover();
      const boxes = await page.evaluate(() => {
        // In the document's own coordinates, as the full-page screenshot's.
        const box = selector => {
          const r = document.querySelector(selector).getBoundingClientRect();
          return { left: r.left + scrollX, right: r.right + scrollX, top: r.top + scrollY, bottom: r.bottom + scrollY };
        };
        return {
          table: box('#results'), map: box('#map svg'), tableWrap: box('.table-wrap'),
          refused: box('#results tbody tr.refused'), accepted: box('#results tbody tr.accepted'),
          width: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth,
        };
      });
      assert.ok(boxes.scrollWidth <= boxes.width, 'nothing runs past the window\'s width');
      if (zoom === 1) {
        assert.ok(boxes.map.left >= boxes.tableWrap.right, 'the map stands beside the results');
      } else {
        assert.ok(boxes.map.top >= boxes.tableWrap.bottom, 'the map stands below the results');
      }
      const png = await page.screenshot({ fullPage: true });
      const name = zoom === 1 ? 'page-100.png' : 'page-200.png';
      if (process.env.KOCPU_SCREENSHOTS) writeFileSync(join(process.env.KOCPU_SCREENSHOTS, name), png);
      // A refused row is drawn on its pale red, an accepted one on white,
      // at their boxes' left ends (the line number's cell, no text there).
      const point = row => [(row.left + 3) * zoom, (row.top + 3) * zoom];
      const [refused, accepted] = await pixelsAt(context, png, [point(boxes.refused), point(boxes.accepted)]);
      colourNear(refused, '#fff1f0', 'a refused row');
      colourNear(accepted, '#ffffff', 'an accepted row');
      await context.close();
    });
  }
});

describe('files dropped, the keyboard and the labels', () => {
  let context;
  let page;
  before(async () => {
    context = await windowOpen(browser);
    ({ page } = await pageOpen(context, fileUrl));
  });
  after(() => context.close());

  // A file dropped on the page as a person drops one from the desktop.
  async function fileDrop(name, text) {
    const transfer = await page.evaluateHandle(([fileName, fileText]) => {
      const data = new DataTransfer();
      data.items.add(new File([fileText], fileName, { type: 'text/plain' }));
      return data;
    }, [name, text]);
    await page.dispatchEvent('#list-drop', 'drop', { dataTransfer: transfer });
  }

  test('a dropped .toml file is the profile, any other the list, its name in the items', async () => {
    await fileDrop('big-d.toml', Profile);
    await page.waitForFunction(() => document.getElementById('cpu-status').textContent.includes('big-d.toml'));
    const checked = await page.evaluate(() => document.body.dataset.checked || '');
    await fileDrop('export.csv', 'Tag,Device\nPump,D2047\n');
    await page.waitForFunction(old => (document.body.dataset.checked || '') !== old, checked);
    const rows = await rowsRead(page);
    assert.deepEqual(rows.map(r => [r.line, r.designation, r.result]), [[2, 'D2047', 'ok']]);
    const { name, text } = await downloadRead(page, '#download-json');
    assert.equal(name, 'export-checked.jsonl');
    const [item] = text.trimEnd().split('\n').map(line => JSON.parse(line));
    assert.deepEqual([item.file, item.columns], ['export.csv', { Tag: 'Pump' }]);
    if (nativeTool) {
      writeFileSync(join(work, 'big-d.toml'), Profile);
      writeFileSync(join(work, 'export.csv'), 'Tag,Device\nPump,D2047\n');
      const tool = toolRun(['--profile', 'big-d.toml', 'convert', '--file', 'export.csv', '--column', 'Device', '--json', '-q']);
      assert.equal(text, tool.out);
    }
  });

  test('every control has a name a screen reader reads', async () => {
    const unnamed = await page.$$eval('input, select, textarea, button', controls => controls
      .filter(c => !(c.labels && c.labels.length) && !c.getAttribute('aria-label') && !c.textContent.trim())
      .map(c => c.id || c.outerHTML));
    assert.deepEqual(unnamed, []);
  });

  test('the keyboard reaches the map\'s areas from the address box', async () => {
    await page.focus('#where-form button');
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => document.activeElement.closest('#map') !== null
      && document.activeElement.getAttribute('class'));
    assert.match(String(focused), /^area/);
    assert.equal(await page.isVisible('#map-tip'), true);
    assert.match(await page.textContent('#map-tip'), /^[a-z0-9 ]+.*: 0x[0-9A-F]{6}-0x[0-9A-F]{6}, \d+ bytes$/);
  });
});

describe('a long list', () => {
  test('100,000 lines are checked in the worker, with progress, the page answering meanwhile', async () => {
    const context = await windowOpen(browser);
    const { page } = await pageOpen(context, fileUrl);
    const lines = [];
    for (let i = 0; i < 100000; ++i) lines.push(i % 10 === 9 ? `D${1024 + i % 7}` : `D${i % 1024}`);
    await page.evaluate(text => {
      const list = document.getElementById('list');
      list.value = text;
      list.dispatchEvent(new Event('input', { bubbles: true }));
    }, lines.join('\n') + '\n');
    await page.click('#check');
    // The progress bar is seen part way: the page drew frames while the
    // worker was checking.
    await page.waitForFunction(() => {
      const bar = document.getElementById('progress');
      return !bar.hidden && bar.value > 0 && bar.value < bar.max;
    }, null, { polling: 'raf' });
    await page.waitForFunction(() => document.body.dataset.checked, null, { timeout: 60000 });
    assert.equal(await page.textContent('#summary'), '100000 items, 90000 accepted, 10000 refused (10000 ReasonNumberRange)');
    assert.match(await page.textContent('#page-text'), /^rows 1 to 200 of 100,000$/);
    await page.click('#page-next');
    assert.deepEqual((await rowsRead(page)).slice(0, 1).map(r => r.line), [201]);
    await page.check('#refused-only');
    const refused = await rowsRead(page);
    assert.deepEqual(refused.slice(0, 2).map(r => [r.line, r.designation]), [[10, 'D1026'], [20, 'D1029']]);
    await context.close();
  });
});
