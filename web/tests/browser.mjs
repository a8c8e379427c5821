// What the page's tests and its benchmark share: Debian's chromium driven
// headless by playwright-core, and a static server on 127.0.0.1 for the page
// served over HTTP.
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

// The staged page: the build folder's web/ (KOCPU_WEB names it).
export function pageDir() {
  const dir = process.env.KOCPU_WEB;
  if (!dir) throw new Error('KOCPU_WEB names no folder: set it to the build folder\'s web/ (build-wasm/web)');
  statSync(join(dir, 'index.html'));
  return resolve(dir);
}

// Debian's chromium: KOCPU_CHROMIUM, else the first of its names on PATH.
export function chromiumPath() {
  if (process.env.KOCPU_CHROMIUM) return process.env.KOCPU_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir || '.', name);
      try {
        if (statSync(path).isFile()) return path;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH: install it (scripts/install-deps) or set KOCPU_CHROMIUM');
}

// A browser of its own (playwright gives it a fresh profile folder), with
// nothing that reaches for the network; playwright adds --no-sandbox itself,
// which chromium needs as root.
export function browserLaunch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A window of the given width in CSS pixels and zoom: 200% zoom of a window
// is twice the device pixels for each CSS pixel, half as many CSS pixels
// across.
export function windowOpen(browser, { width = 1600, height = 1000, zoom = 1 } = {}) {
  return browser.newContext({
    viewport: { width: Math.round(width / zoom), height: Math.round(height / zoom) },
    deviceScaleFactor: zoom,
    acceptDownloads: true,
  });
}

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml' };

// The folder served on 127.0.0.1 at a port the system picks; only files
// inside it are answered.
export async function serverStart(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': Types[extname(file)] || 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => server.close(done)),
  };
}

// The page loaded and its module started: the worker answered and drew the
// first family's map.
export async function pageOpen(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"] #map svg', { timeout: 30000 });
  return { page, errors };
}
