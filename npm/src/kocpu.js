// The kocpu package's API over the WebAssembly module: the CPU object of a
// family or a profile, its designation calls with immutable result objects,
// the batch with typed-array columns, the memory map and blocks, write
// protection, device codes and digit text, one error hierarchy, and the
// tool's tag-list reading and items. The bundle puts the module factory
// (kocpuModule) and its bytes (kocpuWasmBase64) before this text and makes an
// ES module and a classic script of it (tools/bundle.mjs).

let core = null;

function wasmBytesGet() {
    const text = atob(kocpuWasmBase64);
    const bytes = new Uint8Array(text.length);
    for (let index = 0; index < text.length; ++index) bytes[index] = text.charCodeAt(index);
    return bytes;
}

// The model families, and the designation reasons by number; filled when the
// module is ready.
export const FAMILIES = [];
export const REASONS = [];

// Resolves when the module is loaded; the ES module waits for it before it
// is imported, the classic script's user awaits kocpu.ready.
export const ready = kocpuModule({ wasmBinary: wasmBytesGet() }).then((module) => {
    core = module;
    FAMILIES.push(...core.families());
    Object.freeze(FAMILIES);
    REASONS.push(...core.reasons());
    Object.freeze(REASONS);
});

function coreGet() {
    if (core === null) throw new KocpuError("the kocpu module is not loaded yet: await kocpu.ready");
    return core;
}

// Node 20 has no Symbol.dispose of its own; `using` and the disposers of
// libraries look for this one.
Symbol.dispose ??= Symbol.for("Symbol.dispose");

// ---- Errors --------------------------------------------------------------------

export class KocpuError extends Error {
    constructor(message, result = null) {
        super(message);
        this.name = new.target.name;
        this.result = result ? result : null;
        this.resultName = result ? resultNameGet(result) : null;
    }
}

// No model family has the name given.
export class FamilyError extends KocpuError {}

// A settings profile cannot be used; the message names the profile, line and key.
export class ProfileError extends KocpuError {}

// A designation the CPU object refuses; its Diagnosis says why.
export class DesignationError extends KocpuError {
    constructor(diagnosis) {
        super(`${JSON.stringify(textShown(diagnosis.designation))}: ${diagnosis.message}`,
              diagnosis.result);
        this.diagnosis = diagnosis;
        this.designation = diagnosis.designation;
        this.reason = diagnosis.reason;
        this.reasonName = diagnosis.reasonName;
        this.position = diagnosis.position;
        this.length = diagnosis.length;
        this.suggestion = diagnosis.suggestion;
        this.available = diagnosis.available;
    }
}

// The model has no device for a record of controller device codes.
export class DeviceCodeError extends KocpuError {
    constructor(message, result, text) {
        super(`${message} (text ${JSON.stringify(text)})`, result);
        this.text = text;
    }
}

// Digit text that is empty or holds a character that is no digit of the base.
export class RadixError extends KocpuError {
    constructor(message, result, text) {
        super(`${JSON.stringify(textShown(text))}: ${message}`, result);
        this.text = text;
    }
}

// A tag list that cannot be read as asked (a column it does not have, a
// delimiter that is none); the message is the tool's.
export class TagListError extends KocpuError {}

function resultNameGet(result) {
    return core === null ? null : core.resultName(result) || null;
}

// ---- Arguments -------------------------------------------------------------------

function textShown(text) {
    return typeof text === "string" ? text : new TextDecoder().decode(text);
}

// A designation is a string (read as its UTF-8) or a Uint8Array of bytes.
function textCheck(text, what = "a designation") {
    if (typeof text === "string" || text instanceof Uint8Array) return text;
    throw new TypeError(`${what} is a string or a Uint8Array, not ${typeName(text)}`);
}

function typeName(value) {
    if (value === null) return "null";
    if (typeof value === "object") return value.constructor?.name ?? "object";
    return typeof value;
}

function integerCheck(value, what, least, most) {
    if (typeof value !== "number" || !Number.isInteger(value)) {
        throw new TypeError(`${what} is a whole number, not ${typeName(value)}`);
    }
    if (value < least || value > most) {
        throw new RangeError(`${what} is ${least} to ${most > 255 ? "0x" + most.toString(16).toUpperCase() : most}`);
    }
    return value;
}

function countGet(count) {
    if (count === undefined || count === null) return -1;
    return integerCheck(count, "count", 0, 2147483647);
}

// A byte offset into the UTF-8 of a string as an offset into the string (its
// UTF-16 code units); a Uint8Array's offsets are its own.
function offsetGet(text, bytes) {
    if (typeof text !== "string") return bytes;
    let units = 0;
    let at = 0;
    for (const character of text) {
        if (at >= bytes) break;
        const code = character.codePointAt(0);
        at += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        units += character.length;
    }
    return units;
}

// ---- Result objects ------------------------------------------------------------------

function conversionMake(designation, answer) {
    return Object.freeze({
        designation,
        address: answer.address,
        type: answer.type,
        unit: answer.unit,
        form: answer.form,
        number: answer.number,
        name: answer.name,
        radix: answer.radix,
        accepted: true,
    });
}

function diagnosisMake(designation, answer) {
    const placed = answer.position !== undefined && answer.position >= 0;
    const position = placed ? offsetGet(designation, answer.position) : null;
    const reason = answer.reason === undefined ? null : answer.reason;
    return Object.freeze({
        designation,
        result: answer.result,
        resultName: resultNameGet(answer.result),
        reason,
        reasonName: reason === null ? null : REASONS[reason] ?? null,
        position,
        length: placed ? offsetGet(designation, answer.position + answer.length) - position : 0,
        message: answer.message,
        suggestion: answer.suggestion ?? null,
        available: answer.available ?? null,
        accepted: answer.result === 0,
    });
}

// The conversions of convertMany in input order: the columns are typed
// arrays over all of them, made once; an item is built when it is read, from
// its designation again, while the CPU object is open.
export class Batch {
    #cpu;
    #kept;
    #count;
    constructor(cpu, kept, size, count, columns, accepted) {
        this.#cpu = cpu;
        this.#kept = kept;
        this.#count = count;
        this.results = columns[0];
        this.addresses = columns[1];
        this.types = columns[2];
        this.numbers = columns[3];
        this.accepted = accepted;
        this.length = size;
        Object.freeze(this);
    }

    // The designation at index as it was given: from the list kept, or read
    // back from the bytes of a list of ASCII strings.
    #textGet(index) {
        const kept = this.#kept;
        if (kept.list) return kept.list[index];
        let text = "";
        for (let at = kept.offsets[index]; at < kept.offsets[index + 1]; ++at) {
            text += String.fromCharCode(kept.bytes[at]);
        }
        return text;
    }

    item(index) {
        integerCheck(index, "index", -this.length, this.length - 1);
        const text = this.#textGet(index < 0 ? index + this.length : index);
        const handle = this.#cpu[coreHandle]();
        const points = this.#count;
        const answer = convertOne(handle, text, points);
        if (answer.result === 0) return conversionMake(text, answer);
        return diagnosisMake(text, handle.diagnose(text, points, false));
    }

    *[Symbol.iterator]() {
        for (let index = 0; index < this.length; ++index) yield this.item(index);
    }
}

// ---- The CPU object ----------------------------------------------------------------

// Each handle is deleted once: by close(), or by the registry when its Cpu is
// collected unclosed.
const handles = new FinalizationRegistry((handle) => {
    handle.delete();
    --liveCount;
});
let liveCount = 0;
const coreHandle = Symbol("kocpu core handle");
const madeFrom = Symbol("kocpu made from");
const encoder = new TextEncoder();

// One designation into the module and its conversion out: the text is
// written into room kept from call to call, and the answer read from the
// module's record (ConvertAnswer); the name and the unit and form texts,
// which repeat, are asked once each and kept.
let scratch = { at: 0, room: 0 };
const names = [];
const typeTexts = new Map();

function textPlace(module, text) {
    const most = typeof text === "string" ? 3 * text.length : text.length;
    if (most > scratch.room) {
        module._free(scratch.at);
        const room = Math.max(64, 2 * most);
        const at = module._malloc(room);
        if (!at) {
            scratch = { at: 0, room: 0 };
            throw new KocpuError("no memory for the designation", 0x1800002);
        }
        scratch = { at, room };
    }
    const heap = module.HEAPU8;
    if (typeof text !== "string") {
        heap.set(text, scratch.at);
        return text.length;
    }
    const at = scratch.at;
    for (let unit = 0; unit < text.length; ++unit) {
        const code = text.charCodeAt(unit);
        if (code > 0x7F) return encoder.encodeInto(text, heap.subarray(at, at + scratch.room)).written;
        heap[at + unit] = code;
    }
    return text.length;
}

function convertOne(handle, text, count) {
    const module = coreGet();
    const size = textPlace(module, text);
    const result = handle.convert(scratch.at, size, count);
    if (result !== 0) return { result };
    const record = module.HEAP32;
    const first = module.convertAnswer() >>> 2;
    const type = record[first + 2] >>> 0;
    const nameNumber = record[first + 5];
    let texts = typeTexts.get(type);
    if (texts === undefined) {
        texts = module.typeTexts(type);
        typeTexts.set(type, texts);
    }
    let name;
    if (nameNumber >= 0) {
        while (names.length <= nameNumber) names.push(module.nameGet(names.length));
        name = names[nameNumber];
    }
    return { result, address: record[first + 1] >>> 0, type, number: record[first + 3], radix: record[first + 4],
             name, unit: texts[0], form: texts[1] };
}

// The UTF-8 of a batch's texts in the module's memory, and their end offsets
// at offsetsAt (the first is 0): every text an ASCII string, written as it is
// read, in room that grows when a long text needs it; null, with nothing
// kept, when a text is not.
function asciiWrite(module, list, offsetsAt) {
    let room = Math.max(8 * list.length, 64);
    let at = module._malloc(room);
    if (!at) throw new KocpuError("no memory for the batch", 0x1800002);
    let heap = module.HEAPU8;
    let offsets = module.HEAPU32;
    const first = offsetsAt >>> 2;
    let end = 0;
    offsets[first] = 0;
    for (let index = 0; index < list.length; ++index) {
        const item = list[index];
        if (typeof item !== "string") {
            module._free(at);
            return null;
        }
        const length = item.length;
        if (end + length > room) {
            room = 2 * (end + length);
            const grown = module._malloc(room);
            if (!grown) {
                module._free(at);
                throw new KocpuError("no memory for the batch", 0x1800002);
            }
            // The memory may have grown: its views are taken again.
            heap = module.HEAPU8;
            offsets = module.HEAPU32;
            heap.copyWithin(grown, at, at + end);
            module._free(at);
            at = grown;
        }
        for (let unit = 0; unit < length; ++unit) {
            const code = item.charCodeAt(unit);
            if (code > 0x7F) {
                module._free(at);
                return null;
            }
            heap[at + end + unit] = code;
        }
        end += length;
        offsets[first + index + 1] = end;
    }
    return { at, size: end };
}

// The same for any list: each text encoded (or its bytes), then copied in.
function encodedWrite(module, list, offsetsAt) {
    const parts = list.map((item, index) =>
        typeof item === "string" ? encoder.encode(item) : textCheck(item, `designation ${index}`));
    let size = 0;
    for (const part of parts) size += part.length;
    const at = module._malloc(Math.max(size, 1));
    if (!at) throw new KocpuError("no memory for the batch", 0x1800002);
    const heap = module.HEAPU8;
    const offsets = module.HEAPU32;
    const first = offsetsAt >>> 2;
    let end = 0;
    offsets[first] = 0;
    parts.forEach((part, index) => {
        heap.set(part, at + end);
        end += part.length;
        offsets[first + index + 1] = end;
    });
    return { at, size };
}

export class Cpu {
    #handle = null;

    constructor(family, made = undefined) {
        const handle = family === madeFrom ? made : familyCpuMake(family);
        if (handle === null) {
            const why = coreGet().lastError();
            if (why.error === "family") throw new FamilyError(why.message);
            throw new ProfileError(why.message);
        }
        this.#handle = handle;
        ++liveCount;
        handles.register(this, this.#handle, this);
    }

    // A CPU object set up from a TOML settings profile's text, as the kocpu
    // tool reads a profile file; name stands for the file in messages and in
    // source.
    static fromProfile(text, name = "profile") {
        if (typeof text !== "string") {
            throw new TypeError(`a profile is the text of a TOML file, not ${typeName(text)}`);
        }
        if (typeof name !== "string") throw new TypeError("the profile's name is a string");
        return new Cpu(madeFrom, coreGet().cpuFromProfile(text, name));
    }

    [coreHandle]() {
        if (this.#handle === null) throw new KocpuError("the CPU object is closed");
        return this.#handle;
    }

    get family() { return this[coreHandle]().family(); }
    get source() { return this[coreHandle]().source(); }
    get settings() { return this[coreHandle]().settings(); }
    get closed() { return this.#handle === null; }

    // The Conversion of a designation; with count, the points that must fit
    // behind it. Throws DesignationError when the designation is refused.
    convert(text, count = null) {
        const handle = this[coreHandle]();
        textCheck(text);
        const points = countGet(count);
        const answer = convertOne(handle, text, points);
        if (answer.result === 0) return conversionMake(text, answer);
        throw new DesignationError(diagnosisMake(text, handle.diagnose(text, points, false)));
    }

    // The Diagnosis of a designation; never throws for a refusal. wordAccess
    // asks for word access, where a bit device number is a multiple of 16.
    diagnose(text, { count = null, wordAccess = false } = {}) {
        const handle = this[coreHandle]();
        textCheck(text);
        return diagnosisMake(text, handle.diagnose(text, countGet(count), Boolean(wordAccess)));
    }

    // A Batch of the conversions of many designations, made in one call into
    // the module: the texts go in as one buffer of their UTF-8 with the
    // offsets of each, and the four columns come out whole.
    convertMany(texts, count = null) {
        const handle = this[coreHandle]();
        if (typeof texts === "string" || texts instanceof Uint8Array ||
            texts === null || texts === undefined || typeof texts[Symbol.iterator] !== "function") {
            throw new TypeError("convertMany takes an iterable of designations; convert takes one");
        }
        const points = countGet(count);
        const list = Array.isArray(texts) ? texts : Array.from(texts);
        const size = list.length;
        const module = coreGet();
        const offsetsAt = module._malloc(4 * (size + 1));
        const columnsAt = module._malloc(Math.max(16 * size, 4));
        let text = null;
        try {
            if (!offsetsAt || !columnsAt) throw new KocpuError("no memory for the batch", 0x1800002);
            // A list of ASCII strings, the common one, is written byte by
            // byte straight into the module's memory; any other is encoded
            // first. The batch keeps a copy of the bytes or of the list, from
            // which its items are built when read.
            text = asciiWrite(module, list, offsetsAt);
            let kept;
            if (text !== null) {
                kept = { bytes: module.HEAPU8.slice(text.at, text.at + text.size) };
            } else {
                kept = { list: list.slice() };
                text = encodedWrite(module, kept.list, offsetsAt);
            }
            const accepted = handle.convertMany(text.at, offsetsAt, size, points, columnsAt);
            const first = offsetsAt >>> 2;
            if (kept.bytes) kept.offsets = module.HEAPU32.slice(first, first + size + 1);
            // One copy of the four columns, each a view of its part.
            const columns = module.HEAPU32.slice(columnsAt >>> 2, (columnsAt >>> 2) + 4 * size).buffer;
            return new Batch(this, kept, size, points, [
                new Uint32Array(columns, 0, size), new Uint32Array(columns, 4 * size, size),
                new Int32Array(columns, 8 * size, size), new Int32Array(columns, 12 * size, size)], accepted);
        } finally {
            if (text !== null) module._free(text.at);
            module._free(offsetsAt);
            module._free(columnsAt);
        }
    }

    // The devices whose points the byte address holds: designation, number,
    // points, byteOffset, unit, radix.
    where(address) {
        const handle = this[coreHandle]();
        const answer = handle.where(integerCheck(address, "address", 0, 0xFFFFFFFF));
        if (typeof answer === "number") throw new KocpuError(coreGet().resultText(answer), answer);
        return Object.freeze(answer.map((location) => Object.freeze(location)));
    }

    // The memory areas the family knows: name, query, address, size, unit,
    // present (null where the object does not say).
    memoryMap() {
        return Object.freeze(this[coreHandle]().memoryMap().map((area) => Object.freeze(area)));
    }

    // The extended file register blocks 1 to 256: number, address,
    // designation, result, resultName, map.
    blocks() {
        return Object.freeze(this[coreHandle]().blocks().map((block) => Object.freeze(block)));
    }

    // Whether a write to the addresses first to last meets a protected range;
    // KocpuError names the parts that no check of this CPU could judge.
    writeProtected(first, last) {
        const handle = this[coreHandle]();
        integerCheck(first, "first", 0, 0xFFFFFFFF);
        integerCheck(last, "last", 0, 0xFFFFFFFF);
        if (first > last) throw new RangeError("first lies above last");
        const answer = handle.writeProtected(first, last);
        if (answer.verdict !== "not checked") return answer.verdict === "write protected";
        let result = 0;
        const unchecked = [];
        for (const part of answer.parts) {
            if (part.verdict !== "not checked") continue;
            for (const check of part.answers) if (result === 0 && check.result !== 0) result = check.result;
            unchecked.push(`${hex(part.first, 6)}-${hex(part.last, 6)} (${part.why})`);
        }
        throw new KocpuError(`not checked: ${unchecked.join("; ")}`, result);
    }

    // The DeviceCode (text, code) of a device given by the controller's own
    // codes; DeviceCodeError when the model has no such device.
    deviceCode(device, { qualifier = 0, number = 0, modifiers = 0, extensionModifiers = 0 } = {}) {
        const handle = this[coreHandle]();
        const answer = handle.deviceCode(
            integerCheck(device, "device", 0, 0xFF), integerCheck(qualifier, "qualifier", 0, 0xFF),
            integerCheck(number, "number", 0, 0xFFFFFFFF), integerCheck(modifiers, "modifiers", 0, 0xFFFF),
            integerCheck(extensionModifiers, "extensionModifiers", 0, 0xFFFF));
        if (answer.result !== 0) throw new DeviceCodeError(answer.message, answer.result, answer.text);
        return Object.freeze({ text: answer.text, code: answer.code });
    }

    // The picture of the memory cassette, as `kocpu map --svg -` draws it.
    mapSvg() {
        return this[coreHandle]().mapSvg();
    }

    // One item of a tag list as `kocpu convert --json` prints it: the same
    // members in the same order. designation is a string, or an item of
    // readTagList; columns an object of the list's other columns by name
    // (or, with an item of readTagList, names: the list's column names).
    listItem(designation, { line, file = "", columns, names, strict = false, count = null,
                            fault, warning } = {}) {
        let item = designation;
        if (typeof designation === "string" || designation instanceof Uint8Array) {
            item = { designation, line, fault, warning };
            if (columns !== undefined && columns !== null) {
                if (typeof columns !== "object") throw new TypeError("columns is an object of column values by name");
                names = Object.keys(columns);
                item.columns = names.map((name) => (columns[name] instanceof Uint8Array ? columns[name] : String(columns[name])));
            }
        } else if (typeof designation !== "object" || designation === null) {
            throw new TypeError(`a list item is a designation or an item of readTagList, not ${typeName(designation)}`);
        }
        const [printed] = this.#itemsPrint([item], names ?? [], file, strict, count);
        return printed;
    }

    // Every item of a list readTagList read, as listItem gives each one, the
    // list's columns in each.
    listItems(list, { file = "", strict = false, count = null } = {}) {
        if (!list || !Array.isArray(list.items)) throw new TypeError("listItems takes what readTagList returns");
        return this.#itemsPrint(list.items, list.columns ?? [], file, strict, count);
    }

    #itemsPrint(items, names, file, strict, count) {
        const handle = this[coreHandle]();
        if (typeof file !== "string") throw new TypeError("file is a string");
        const shaped = items.map((item) => ({
            designation: textCheck(item.bytes ?? item.designation),
            line: item.line === undefined || item.line === null ? 0 : integerCheck(item.line, "line", 0, Number.MAX_SAFE_INTEGER),
            columns: item.columns,
            fault: item.fault,
            warning: item.warning,
        }));
        const text = handle.listItems(shaped, names, file, Boolean(strict), countGet(count));
        if (text === null) throw new KocpuError("the items could not be printed");
        const lines = text.split("\n");
        lines.pop();
        return lines.map((line) => JSON.parse(line));
    }

    // Releases the CPU object; a second close does nothing.
    close() {
        if (this.#handle === null) return;
        handles.unregister(this);
        this.#handle.delete();
        this.#handle = null;
        --liveCount;
    }

    [Symbol.dispose]() {
        this.close();
    }

    toString() {
        return `[kocpu.Cpu ${this.#handle === null ? "closed" : `${this.family} (${this.source})`}]`;
    }
}

function familyCpuMake(family) {
    if (typeof family !== "string") {
        throw new TypeError(`the family is a string, one of ${FAMILIES.join(", ")}; not ${typeName(family)}`);
    }
    return coreGet().cpuFromFamily(family);
}

function hex(value, digits) {
    return "0x" + value.toString(16).toUpperCase().padStart(digits, "0");
}

// Digit text to a number, clamped at 2147483647. Base 10 takes the decimal
// digits, any other base (0 or 2 to 36) the hexadecimal ones, read as far as
// they belong to the base (base 0: a leading 0 reads octal). Throws
// RadixError for an empty text or a character outside those digits.
export function radix(text, base = 10) {
    textCheck(text, "digit text");
    if (typeof base !== "number" || !Number.isInteger(base)) throw new TypeError("base is a whole number");
    if (base !== 0 && (base < 2 || base > 36)) throw new RangeError("base is 0 or 2 to 36");
    const answer = coreGet().radix(text, base);
    if (answer.result !== 0) throw new RadixError(answer.message, answer.result, text);
    return answer.value;
}

// A tag list read by the tool's rules: # comments and blank lines; with
// column, a CSV list (the delimiter found from its first record unless
// given: comma, semicolon or tab) whose designation is the column of that
// header name or number (from 1; header: a numbered column's list has a
// header row); a byte-order mark dropped; a record past 65,536 bytes
// refused; name stands for the list's file in messages. Returns { items, columns }: each item { designation, line,
// columns (the other columns' values, in the order of columns), fault,
// warning, bytes (when the designation is not UTF-8) }.
export function readTagList(text, { column, delimiter, header = false, name } = {}) {
    textCheck(text, "a tag list");
    if (name !== undefined && typeof name !== "string") throw new TypeError("the list's name is a string");
    const given = column !== undefined && column !== null;
    const answer = coreGet().tagListRead(text, given ? String(column) : "", given, Boolean(header),
                                         delimiter === undefined || delimiter === null ? "" : String(delimiter));
    if (answer.error !== undefined) {
        // The reader names the file it read, which here holds the text given.
        throw new TagListError(answer.error.replaceAll("'/kocpu-list'",
                                                       name === undefined ? "the list" : `'${name}'`));
    }
    return answer;
}

// CPU objects made and not yet released: for tests of the package's own
// bookkeeping.
export function liveObjects() {
    return liveCount;
}

// The module's loop of DeviceConvert over strings made first, for the
// benchmark: [best of five in nanoseconds, sum of the accepted addresses].
export function convertLoopTime(cpu, texts) {
    const module = coreGet();
    const parts = texts.map((text) => encoder.encode(text));
    const offsets = new Uint32Array(parts.length + 1);
    parts.forEach((part, index) => (offsets[index + 1] = offsets[index] + part.length));
    const textAt = module._malloc(Math.max(offsets[parts.length], 1));
    const offsetsAt = module._malloc(4 * offsets.length);
    parts.forEach((part, index) => module.HEAPU8.set(part, textAt + offsets[index]));
    module.HEAPU32.set(offsets, offsetsAt >>> 2);
    try {
        return module.convertLoopTime(cpu[coreHandle](), textAt, offsetsAt, parts.length);
    } finally {
        module._free(textAt);
        module._free(offsetsAt);
    }
}
