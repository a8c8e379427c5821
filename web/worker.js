// The page's worker: the package runs here, so that a list of any length is
// read and checked without holding up the page. The page builds it from the
// package's classic script and this text (a Blob: a page opened from disk may
// not start a worker from a file). Every message in names an operation and
// carries an id; every answer carries the same op and id.
'use strict';

// Items checked and sent back as one piece: small enough that the page shows
// progress often, large enough that the messages cost little beside the
// checking.
const ItemsPerPiece = 4096;

let cpu = null;
// The check that is running: a newer one makes an older stop at its next
// message.
let checking = 0;

// One turn of the event loop, so that a message waiting (a newer check) is
// taken before the next piece of work. A message channel does not wait the
// few milliseconds that a timer nested deeply does.
const turn = (() => {
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  return () => new Promise(resolve => {
    waiting.push(resolve);
    channel.port2.postMessage(0);
  });
})();

const api = globalThis.kocpu;
const started = Promise.resolve(api && api.ready).then(() => {
  if (!api) throw new Error('the kocpu package did not load');
});

// What the page shows of the CPU in use: its name, where its settings come
// from, and its map as the tool draws it.
function cpuDescribe() {
  return { family: cpu.family, source: cpu.source, svg: cpu.mapSvg() };
}

function cpuReplace(next) {
  const previous = cpu;
  cpu = next;
  if (previous) previous.close();
  return cpuDescribe();
}

// The cells of a CSV list's first row, read by the package's own rules (the
// delimiter given or found, quotes, blanks around a cell): the first row
// read as an item of column 1 with no header, its other cells passed through.
function columnsRead(text, delimiter) {
  const list = api.readTagList(text, { column: '1', header: false, delimiter: delimiter || undefined });
  const first = list.items.find(item => !item.fault);
  const columns = first ? [first.designation, ...(first.columns || [])] : [];
  return { columns, delimiter: list.delimiter };
}

// A list is checked by several workers at once: each reads the whole list
// (reading is quick; checking is the work) and checks the pieces whose
// number modulo parts is its part, handing each back with its number.
async function check(message) {
  const id = message.id;
  const part = message.part || 0;
  const parts = message.parts || 1;
  checking = id;
  const list = api.readTagList(message.text, {
    column: message.column || undefined,
    delimiter: message.delimiter || undefined,
    header: Boolean(message.column),
    name: message.file || undefined,
  });
  const records = list.items;
  const total = records.length;
  const pieces = Math.ceil(total / ItemsPerPiece);
  postMessage({ op: 'start', id, part, total, pieces, columns: list.columns || [] });
  const options = { file: message.file || '', strict: Boolean(message.strict) };
  for (let piece = part; piece < pieces; piece += parts) {
    const first = piece * ItemsPerPiece;
    // The reader's fault (a record too long, a quote left open) and warning
    // (columns missing or past the header) go with each item.
    const items = cpu.listItems({ items: records.slice(first, first + ItemsPerPiece), columns: list.columns }, options);
    postMessage({ op: 'items', id, part, piece, items });
    await turn();
    if (checking !== id) return;
  }
  postMessage({ op: 'done', id, part });
}

// The device points a byte address holds, as plain data; a refusal (no
// device point there) in words.
function whereAnswer(address) {
  try {
    return { address, devices: cpu.where(address).map(location => ({ ...location })) };
  } catch (error) {
    return { address, devices: [], refusal: String(error.message) };
  }
}

const operations = {
  families: () => ({ families: Array.from(api.FAMILIES) }),
  family: message => cpuReplace(new api.Cpu(message.family)),
  profile: message => cpuReplace(api.Cpu.fromProfile(message.text, message.name)),
  columns: message => columnsRead(message.text, message.delimiter),
  where: message => whereAnswer(message.address),
  check,
};

let queue = started;
onmessage = event => {
  const message = event.data;
  // A newer check stops the one running at its next piece: it is marked at
  // once, not when its turn in the queue comes.
  if (message.op === 'check') checking = message.id;
  queue = queue.then(async () => {
    if (message.op === 'check' && checking !== message.id) return;
    try {
      const answer = await operations[message.op](message);
      if (answer !== undefined) postMessage({ op: message.op, id: message.id, ...answer });
    } catch (error) {
      postMessage({ op: message.op, id: message.id, error: String(error && error.message || error) });
    }
  }, error => {
    postMessage({ op: message.op, id: message.id, error: String(error && error.message || error) });
  });
};
