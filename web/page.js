// The page: the controls, the results table, the downloads and the map. All
// reading of designations, lists and profiles is the package's, in the
// workers; the page keeps the items they hand back and shows them.
'use strict';

// Rows shown at once: a page of the table, so that 100,000 items cost no more
// to show than 200.
const RowsPerPage = 200;

const $ = id => document.getElementById(id);

// The columns of a CSV download, as the tool writes them: the item's fields,
// then the list's own columns passed through.
const CsvFields = ['designation', 'result', 'address', 'type', 'unit', 'form', 'number', 'message',
  'reason_name', 'position', 'length', 'suggestion', 'warning', 'line'];

const state = {
  workers: [],
  nextId: 1,
  waiting: new Map(),   // id → the function that takes the answer
  check: 0,             // the id of the check whose items are shown
  total: null,          // the items of that check, once a worker has read the list
  pieces: [],           // the workers' pieces by number; true once taken into items
  piecesTaken: 0,       // the pieces before this one are in items
  partsDone: 0,         // the workers that have checked all their pieces
  checkStarted: 0,
  checkSeconds: 0,
  items: [],
  columns: [],          // the list's columns passed through
  refused: [],          // the indexes of the refused items
  shownFirst: 0,
  listName: '',         // the file a list came from, '' when pasted
  cpuLabel: '',
  scale: null,          // the map's address → y, from its ticks
};

// ---- the workers ----

// Workers that check a list together, each with the package and a CPU object
// of the same settings: checking is the work, and it divides. Up to four, no
// more than the machine has cores.
const WorkerCount = Math.max(1, Math.min(4, navigator.hardwareConcurrency || 1));

function workersStart() {
  const source = globalThis.KocpuSources && globalThis.KocpuSources.worker;
  if (!source) throw new Error('kocpu-sources.js did not load: the page is missing its build');
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  for (let i = 0; i < WorkerCount; ++i) {
    const worker = new Worker(url);
    worker.onmessage = event => {
      const message = event.data;
      if (['start', 'items', 'done', 'check'].includes(message.op)) {
        if (message.id === state.check) checkMessage(message);
        return;
      }
      const take = state.waiting.get(message.id);
      if (take) {
        state.waiting.delete(message.id);
        take(message);
      }
    };
    worker.onerror = event => {
      $('cpu-status').textContent = `The module stopped: ${event.message || 'no reason given'}`;
    };
    state.workers.push(worker);
  }
}

// Asks a worker (the first unless named); the answer's promise rejects with
// the worker's message.
function ask(op, fields = {}, worker = state.workers[0]) {
  const id = state.nextId++;
  return new Promise((resolve, reject) => {
    state.waiting.set(id, message => (message.error ? reject(new Error(message.error)) : resolve(message)));
    worker.postMessage({ op, id, ...fields });
  });
}

// Asks every worker the same (a CPU set up in each); the first one's answer.
async function askAll(op, fields = {}) {
  const answers = await Promise.allSettled(state.workers.map(worker => ask(op, fields, worker)));
  if (answers[0].status === 'rejected') throw answers[0].reason;
  return answers[0].value;
}

// ---- the CPU ----

function cpuShow(answer) {
  state.cpuLabel = `${answer.family} (${answer.source})`;
  $('cpu-status').textContent = `In use: ${state.cpuLabel}`;
  mapShow(answer.svg);
  $('where-answer').replaceChildren();
  // The items of the last check were of the CPU before: check again.
  if (state.items.length || $('list').value.trim()) listCheck();
}

function profileErrorShow(text) {
  const box = $('profile-error');
  box.hidden = !text;
  box.textContent = text || '';
}

async function familyPick() {
  profileErrorShow('');
  $('profile-file').value = '';
  cpuShow(await askAll('family', { family: $('family').value }));
}

async function profileLoad(file) {
  const text = await file.text();
  try {
    cpuShow(await askAll('profile', { text, name: file.name }));
    profileErrorShow('');
  } catch (error) {
    profileErrorShow(error.message);
  }
}

// ---- the list ----

let columnsAsked = 0;
// The cells of a CSV list's first row offered as its columns, by number (a
// header may name two alike). The choice is kept when the new header has its
// name; else a column named device or designation is taken.
async function columnsOffer() {
  const text = $('list').value;
  const asked = ++columnsAsked;
  const select = $('column');
  const chosen = select.selectedIndex > 0 ? select.options[select.selectedIndex].text : '';
  let columns = [];
  if (text.trim()) {
    try {
      ({ columns } = await ask('columns', { text: firstRecord(text), delimiter: $('delimiter').value }));
    } catch {
      // A first row the reader refuses offers no columns.
    }
  }
  if (asked !== columnsAsked) return;
  // One cell is a plain list.
  if (columns.length < 2) columns = [];
  const options = [new Option('none: a plain list', '')];
  columns.forEach((name, index) => options.push(new Option(name, String(index + 1))));
  select.replaceChildren(...options);
  const wanted = name => columns.findIndex(cell => cell.trim().toLowerCase() === name.toLowerCase());
  let at = chosen ? wanted(chosen) : -1;
  if (at < 0) at = wanted('device');
  if (at < 0) at = wanted('designation');
  select.selectedIndex = at + 1;
  $('csv-found').textContent = columns.length
    ? `the first row has ${columns.length} columns${at < 0 ? ': choose the one of the designations' : ''}`
    : '';
}

// The list's first row, enough to read the header from. A quoted field may
// run over lines; the reader is handed a few lines more than the first so
// that such a header is read whole.
function firstRecord(text) {
  let end = 0;
  for (let lines = 0; lines < 8 && end !== -1; ++lines) end = text.indexOf('\n', end + 1);
  return end === -1 ? text : text.slice(0, end + 1);
}

function listCheck() {
  const id = state.nextId++;
  state.check = id;
  state.items = [];
  state.refused = [];
  state.pieces = [];
  state.piecesTaken = 0;
  state.partsDone = 0;
  state.total = null;
  state.shownFirst = 0;
  $('download-csv').disabled = true;
  $('download-json').disabled = true;
  $('progress').hidden = false;
  $('progress').value = 0;
  $('progress-text').textContent = 'Reading the list…';
  $('summary').textContent = 'Checking…';
  state.checkStarted = performance.now();
  const fields = {
    text: $('list').value, column: $('column').value, delimiter: $('delimiter').value,
    strict: $('strict').checked, file: state.listName, parts: state.workers.length,
  };
  state.workers.forEach((worker, part) => worker.postMessage({ op: 'check', id, part, ...fields }));
}

// The pieces of the workers' answers, taken into the items in the list's
// order as soon as every piece before them is there.
function checkMessage(message) {
  if (message.error) {
    state.check = 0;
    $('progress').hidden = true;
    $('progress-text').textContent = '';
    $('summary').textContent = `The list could not be read: ${message.error}`;
    return;
  }
  if (message.op === 'start') {
    if (state.total === null) {
      state.total = message.total;
      state.columns = message.columns;
      $('progress').max = Math.max(message.total, 1);
    }
    return;
  }
  if (message.op === 'items') {
    state.pieces[message.piece] = message.items;
    const before = state.items.length;
    while (state.pieces[state.piecesTaken]) {
      const piece = state.pieces[state.piecesTaken];
      state.pieces[state.piecesTaken++] = true;
      const first = state.items.length;
      for (let i = 0; i < piece.length; ++i) {
        state.items.push(piece[i]);
        if (piece[i].result !== 0) state.refused.push(first + i);
      }
    }
    $('progress').value = state.items.length;
    $('progress-text').textContent = `${state.items.length.toLocaleString('en')} of ${state.total.toLocaleString('en')} lines checked`;
    // The first page is shown as soon as it is known.
    if (before < RowsPerPage && state.items.length > before) tableShow();
    return;
  }
  // done: the check is done when every worker is
  if (++state.partsDone < state.workers.length) return;
  state.checkSeconds = (performance.now() - state.checkStarted) / 1000;
  $('progress').hidden = true;
  $('progress-text').textContent = `${state.items.length.toLocaleString('en')} lines checked in ${state.checkSeconds.toFixed(2)} s`;
  document.body.dataset.checked = String(state.check);
  $('download-csv').disabled = state.items.length === 0;
  $('download-json').disabled = state.items.length === 0;
  summaryShow();
  tableShow();
  marksShow();
}

// The tool's summary line: items, accepted, refused with their causes, most
// frequent first, and the warnings.
function summaryShow() {
  const items = state.items;
  const causes = new Map();
  let warnings = 0;
  for (const item of items) {
    if (item.warning !== undefined) ++warnings;
    if (item.result !== 0) {
      const cause = item.reason_name || item.result_name || item.result_hex;
      causes.set(cause, (causes.get(cause) || 0) + 1);
    }
  }
  const refused = state.refused.length;
  let text = `${items.length} items, ${items.length - refused} accepted, ${refused} refused`;
  if (causes.size) {
    const sorted = [...causes].sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1));
    text += ` (${sorted.map(([cause, count]) => `${count} ${cause}`).join(', ')})`;
  }
  if (warnings) text += `, ${warnings} warning${warnings === 1 ? '' : 's'}`;
  $('summary').textContent = text;
}

// ---- the table ----

const hex = (value, digits) => '0x' + value.toString(16).toUpperCase().padStart(digits, '0');

// The text of an item with the bytes at fault marked: position and length
// count UTF-8 bytes, as the tool's do.
function designationCell(cell, item) {
  const text = item.designation;
  if (item.position === undefined || !item.length) {
    cell.textContent = text;
    return;
  }
  const bytes = new TextEncoder().encode(text);
  const decoder = new TextDecoder();
  const before = decoder.decode(bytes.subarray(0, item.position));
  const fault = decoder.decode(bytes.subarray(item.position, item.position + item.length));
  const after = decoder.decode(bytes.subarray(item.position + item.length));
  const mark = document.createElement('mark');
  mark.textContent = fault;
  mark.title = `bytes ${item.position} to ${item.position + item.length - 1} are at fault`;
  cell.append(before, mark, after);
}

// A row as the tool's table shows an item: "ok" or the result code, the
// conversion's fields, and the message: a refusal's reason and sentence with
// the suggestion after it, an accepted item's warning.
function rowMake(item) {
  const row = document.createElement('tr');
  const accepted = item.result === 0;
  row.className = accepted ? 'accepted' : 'refused';
  const cell = (text, className) => {
    const td = document.createElement('td');
    if (className) td.className = className;
    td.textContent = text;
    row.append(td);
    return td;
  };
  cell(String(item.line), 'line');
  const designation = document.createElement('th');
  designation.scope = 'row';
  designation.className = 'designation';
  designationCell(designation, item);
  row.append(designation);
  const result = cell(accepted ? 'ok' : item.result_hex, 'result');
  if (item.result_name) result.title = item.result_name;
  cell(item.address === undefined ? '' : hex(item.address, 6), 'address');
  cell(item.type === undefined ? '' : hex(item.type, 8), 'type');
  cell(item.unit || '', 'unit');
  cell(item.form || '', 'form');
  cell(item.number === undefined ? '' : String(item.number), 'number');
  const message = cell('', 'message');
  const span = (text, className) => Object.assign(document.createElement('span'), { textContent: text, className });
  if (!accepted) {
    if (item.reason_name) message.append(span(item.reason_name, 'reason'), ' ');
    message.append(span(item.message || '', 'sentence'));
    if (item.suggestion) message.append(' ', span('Did you mean ', 'lead'), span(item.suggestion, 'suggestion'), '?');
  }
  if (item.warning) {
    if (!accepted) message.append(' ');
    message.append(span('warning: ', 'lead'), span(item.warning, 'warning'));
  }
  return row;
}

function tableShow() {
  const only = $('refused-only').checked;
  const count = only ? state.refused.length : state.items.length;
  if (state.shownFirst >= count) state.shownFirst = Math.max(0, Math.floor((count - 1) / RowsPerPage) * RowsPerPage);
  const first = state.shownFirst;
  const last = Math.min(first + RowsPerPage, count);
  const rows = [];
  for (let i = first; i < last; ++i) rows.push(rowMake(state.items[only ? state.refused[i] : i]));
  document.querySelector('#results tbody').replaceChildren(...rows);
  $('page-text').textContent = count
    ? `rows ${(first + 1).toLocaleString('en')} to ${last.toLocaleString('en')} of ${count.toLocaleString('en')}${only ? ' refused' : ''}`
    : (only && state.items.length ? 'none refused' : '');
  $('page-previous').disabled = first === 0;
  $('page-next').disabled = last >= count;
}

function pageMove(step) {
  state.shownFirst = Math.max(0, state.shownFirst + step * RowsPerPage);
  tableShow();
}

// ---- the downloads ----

function csvCell(text) {
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// One item's CSV cells as the tool writes them: "ok" or the result in seven
// hex digits, the address in six and the type in eight, empty where the item
// has no value.
function csvRow(item) {
  const cells = CsvFields.map(key => {
    const value = item[key];
    if (value === undefined || value === null) return '';
    if (key === 'result') return value === 0 ? 'ok' : hex(value, 7);
    if (key === 'address') return hex(value, 6);
    if (key === 'type') return hex(value, 8);
    return csvCell(String(value));
  });
  if (state.columns.length) {
    // The item's columns in the header's order; JSON keys a repeated name
    // with _2, _3, …, which the CSV header does not.
    const values = item.columns ? Object.values(item.columns) : [];
    for (let i = 0; i < state.columns.length; ++i) cells.push(csvCell(values[i] === undefined ? '' : String(values[i])));
  }
  return cells.join(',');
}

function download(text, name, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function downloadName(extension) {
  const base = state.listName ? state.listName.replace(/\.[^.]*$/, '') : 'tags';
  return `${base}-checked.${extension}`;
}

function csvDownload() {
  const header = [...CsvFields, ...state.columns].map(csvCell).join(',');
  const lines = [header];
  for (const item of state.items) lines.push(csvRow(item));
  download(lines.join('\n') + '\n', downloadName('csv'), 'text/csv');
}

// JSON Lines, one item a line, as `kocpu convert --json` writes them.
function jsonDownload() {
  const lines = state.items.map(item => JSON.stringify(item));
  download(lines.join('\n') + '\n', downloadName('jsonl'), 'application/jsonl');
}

// ---- the map ----

const SvgNs = 'http://www.w3.org/2000/svg';

// The map's scale: the ticks of its axis hold an address each (the text)
// at a height (the line before it).
function scaleRead(svg) {
  const points = [];
  for (const text of svg.querySelectorAll('g.axis text.tick')) {
    const line = text.previousElementSibling;
    const address = parseInt(text.textContent, 16);
    if (line && Number.isFinite(address)) points.push({ address, y: parseFloat(line.getAttribute('y1')) });
  }
  if (points.length < 2) return null;
  points.sort((a, b) => a.address - b.address);
  const low = points[0];
  const high = points[points.length - 1];
  const cassette = svg.querySelector('rect.cassette');
  return {
    low: low.address,
    high: high.address,
    y: address => low.y + (address - low.address) * (high.y - low.y) / (high.address - low.address),
    left: cassette ? parseFloat(cassette.getAttribute('x')) : 0,
    x: cassette ? parseFloat(cassette.getAttribute('x')) + parseFloat(cassette.getAttribute('width')) : 0,
  };
}

function mapShow(svgText) {
  const holder = $('map');
  const svg = new DOMParser().parseFromString(svgText, 'image/svg+xml').documentElement;
  if (svg.nodeName !== 'svg') {
    holder.textContent = 'The map could not be drawn.';
    return;
  }
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', `memory map of ${state.cpuLabel}`);
  // Drawn at its own size, and narrower where the page is.
  svg.removeAttribute('height');
  svg.setAttribute('width', svg.getAttribute('viewBox').split(/\s+/)[2]);
  // Every area and protected range takes the keyboard's focus and tells its
  // range and size, as hovering it does.
  for (const group of svg.querySelectorAll('g.area, g.protected')) {
    const title = group.querySelector('title');
    if (!title) continue;
    group.setAttribute('tabindex', '0');
    group.setAttribute('role', 'img');
    group.setAttribute('aria-label', title.textContent);
    group.dataset.tip = title.textContent;
  }
  holder.replaceChildren(document.importNode(svg, true));
  state.scale = scaleRead(holder.firstElementChild);
  marksShow();
}

function tipShow(group, x, y) {
  const tip = $('map-tip');
  tip.textContent = group.dataset.tip;
  tip.hidden = false;
  const box = $('map').parentElement.getBoundingClientRect();
  tip.style.left = `${Math.max(0, x - box.left + 12)}px`;
  tip.style.top = `${Math.max(0, y - box.top + 12)}px`;
}

function tipHide() {
  $('map-tip').hidden = true;
}

function mapPointer(event) {
  const group = event.target.closest && event.target.closest('[data-tip]');
  if (!group) return tipHide();
  for (const other of $('map').querySelectorAll('.hovered')) other.classList.remove('hovered');
  group.classList.add('hovered');
  tipShow(group, event.clientX, event.clientY);
}

function mapFocus(event) {
  const group = event.target.closest && event.target.closest('[data-tip]');
  if (!group) return;
  const box = group.getBoundingClientRect();
  tipShow(group, box.left + box.width / 2, box.top + box.height / 2);
}

// The accepted tags that land in the drawn range, a mark a row of pixels
// inside the cassette's right edge: its flat side on the tag's address, its
// point above it, where the addresses grow: 100,000 tags make a few hundred marks.
function marksShow() {
  const svg = $('map').firstElementChild;
  if (!svg) return;
  svg.querySelector('g.marks')?.remove();
  const scale = state.scale;
  if (!scale || !state.items.length) {
    $('map-marks').textContent = '';
    return;
  }
  const rows = new Map();
  let inside = 0;
  let accepted = 0;
  for (const item of state.items) {
    if (item.result !== 0) continue;
    ++accepted;
    if (item.address < scale.low || item.address >= scale.high) continue;
    ++inside;
    const y = Math.round(scale.y(item.address));
    const row = rows.get(y);
    if (row) {
      ++row.count;
      if (row.tags.length < 4) row.tags.push(item.designation);
    } else {
      rows.set(y, { count: 1, tags: [item.designation], address: item.address });
    }
  }
  const group = document.createElementNS(SvgNs, 'g');
  group.setAttribute('class', 'marks');
  for (const [y, row] of rows) {
    const mark = document.createElementNS(SvgNs, 'path');
    mark.setAttribute('d', `M${scale.x} ${y}h-12l12 -7z`);
    mark.setAttribute('class', 'mark');
    const more = row.count > row.tags.length ? ` and ${row.count - row.tags.length} more` : '';
    const tip = `${row.tags.join(', ')}${more} at ${hex(row.address, 6)}`;
    mark.dataset.tip = tip;
    const title = document.createElementNS(SvgNs, 'title');
    title.textContent = tip;
    mark.append(title);
    group.append(mark);
  }
  svg.append(group);
  $('map-marks').textContent = `${inside.toLocaleString('en')} of the ${accepted.toLocaleString('en')} accepted tags land in the drawn memory (${hex(scale.low, 6)} to ${hex(scale.high, 6)}) and are marked; the rest lie in the device memory below it.`;
}

// ---- where ----

// A byte address as the tool takes it: decimal, or hex after 0x.
function addressRead(text) {
  const trimmed = text.trim();
  const value = /^0x[0-9a-f]+$/i.test(trimmed) ? parseInt(trimmed.slice(2), 16)
    : /^[0-9]+$/.test(trimmed) ? parseInt(trimmed, 10) : NaN;
  return Number.isFinite(value) && value <= 0xFFFFFF ? value : null;
}

async function whereAsk(event) {
  event.preventDefault();
  const box = $('where-answer');
  const address = addressRead($('address').value);
  if (address === null) {
    box.textContent = `"${$('address').value}" is not a number from 0 to 0xFFFFFF (decimal or 0x hex).`;
    return;
  }
  try {
    const answer = await ask('where', { address });
    whereShow(answer.address, answer);
  } catch (error) {
    box.textContent = `${hex(address, 6)}: ${error.message}`;
  }
}

function whereShow(address, answer) {
  const box = $('where-answer');
  const lines = whereLines(address, answer);
  box.replaceChildren(...lines.map(text => Object.assign(document.createElement('p'), { textContent: text })));
  // The address marked on the map where it lies in the drawn range.
  const svg = $('map').firstElementChild;
  svg?.querySelector('g.where')?.remove();
  const scale = state.scale;
  if (svg && scale && address >= scale.low && address < scale.high) {
    const group = document.createElementNS(SvgNs, 'g');
    group.setAttribute('class', 'where');
    const y = scale.y(address);
    const line = document.createElementNS(SvgNs, 'line');
    for (const [key, value] of [['x1', scale.left], ['x2', scale.x], ['y1', y], ['y2', y]]) line.setAttribute(key, value);
    group.append(line);
    svg.append(group);
  }
}

// The answer in words: the device points the byte holds, and the areas the
// map draws around it (their ranges are the map's titles).
function whereLines(address, answer) {
  const lines = [];
  if (answer.devices.length) {
    const named = answer.devices.map(d => `${d.designation} (${d.points} point${d.points === 1 ? '' : 's'}, ${d.unit})`);
    lines.push(`${hex(address, 6)} holds ${named.join(', ')}`);
  } else {
    lines.push(`${hex(address, 6)}: ${answer.refusal || 'no device point is stored at this address'}`);
  }
  for (const group of $('map').querySelectorAll('g.area[data-tip]')) {
    const range = /: 0x([0-9A-F]+)-0x([0-9A-F]+)/.exec(group.dataset.tip);
    if (range && address >= parseInt(range[1], 16) && address <= parseInt(range[2], 16)) {
      lines.push(`in ${group.dataset.tip.replace(/:.*/, '')}, ${hex(address - parseInt(range[1], 16), 4)} from its start 0x${range[1]}`);
    }
  }
  return lines;
}

// ---- files dropped or opened ----

// A dropped file is a profile when it reads as one (a .toml file), else a
// tag list.
async function filesTake(files) {
  for (const file of files) {
    if (/\.toml$/i.test(file.name)) {
      await profileLoad(file);
    } else {
      await listFileLoad(file);
    }
  }
}

async function listFileLoad(file) {
  state.listName = file.name;
  $('list').value = await file.text();
  await columnsOffer();
  listCheck();
}

// ---- start ----

async function start() {
  workersStart();
  const { families } = await ask('families');
  $('family').replaceChildren(...families.map(name => new Option(name, name)));
  $('family').disabled = false;
  await familyPick();

  $('family').addEventListener('change', familyPick);
  $('profile-file').addEventListener('change', event => event.target.files[0] && profileLoad(event.target.files[0]));
  $('list-file').addEventListener('change', event => event.target.files[0] && listFileLoad(event.target.files[0]));
  $('check').addEventListener('click', listCheck);
  let typing = 0;
  $('list').addEventListener('input', () => {
    state.listName = '';
    clearTimeout(typing);
    typing = setTimeout(columnsOffer, 150);
  });
  // A pasted list is checked at once, its columns offered first.
  $('list').addEventListener('paste', () => {
    setTimeout(() => {
      clearTimeout(typing);
      columnsOffer().then(listCheck);
    });
  });
  // A changed reading checks the list again.
  for (const id of ['column', 'strict']) $(id).addEventListener('change', () => state.items.length && listCheck());
  $('delimiter').addEventListener('change', () => columnsOffer().then(() => state.items.length && listCheck()));
  $('refused-only').addEventListener('change', () => { state.shownFirst = 0; tableShow(); });
  $('page-previous').addEventListener('click', () => pageMove(-1));
  $('page-next').addEventListener('click', () => pageMove(1));
  $('download-csv').addEventListener('click', csvDownload);
  $('download-json').addEventListener('click', jsonDownload);
  $('where-form').addEventListener('submit', whereAsk);
  const map = $('map');
  map.addEventListener('pointermove', mapPointer);
  map.addEventListener('pointerleave', tipHide);
  map.addEventListener('focusin', mapFocus);
  map.addEventListener('focusout', tipHide);
  // Files dropped anywhere on the page; the browser would open them otherwise.
  document.addEventListener('dragover', event => {
    event.preventDefault();
    $('list-drop').classList.add('over');
  });
  document.addEventListener('dragleave', () => $('list-drop').classList.remove('over'));
  document.addEventListener('drop', event => {
    event.preventDefault();
    $('list-drop').classList.remove('over');
    if (event.dataTransfer.files.length) {
      filesTake(event.dataTransfer.files);
    } else {
      const text = event.dataTransfer.getData('text/plain');
      if (text) {
        $('list').value = text;
        state.listName = '';
        columnsOffer().then(listCheck);
      }
    }
  });
  document.body.dataset.ready = 'true';
}

start().catch(error => {
  $('cpu-status').textContent = `The module could not start: ${error.message}`;
});
