// Stages the page into a folder: its files as they are, and kocpu-sources.js,
// which holds the worker's whole code (the package's classic script, then
// worker.js) as one string. The page builds its worker from that string: a
// page opened from disk may not start a worker from a file, nor read one.
// Usage: node stage.mjs PACKAGE_CLASSIC_SCRIPT OUTPUT_DIR
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [packageScript, outputDir] = process.argv.slice(2);
if (!packageScript || !outputDir) {
  console.error('usage: node stage.mjs PACKAGE_CLASSIC_SCRIPT OUTPUT_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
mkdirSync(outputDir, { recursive: true });
for (const file of ['index.html', 'page.js', 'page.css']) copyFileSync(join(here, file), join(outputDir, file));
const worker = `${readFileSync(packageScript, 'utf8')}\n${readFileSync(join(here, 'worker.js'), 'utf8')}`;
writeFileSync(join(outputDir, 'kocpu-sources.js'),
  `// The worker's code, made by stage.mjs: the kocpu package's classic script and the page's worker.\n` +
  `var KocpuSources = { worker: ${JSON.stringify(worker)} };\n`);
