// The package's API: conversions and diagnoses with worked-out answers, the
// batch's columns against single conversions, the object's life (closed
// once, refusing calls after, collected when dropped), the errors, profiles,
// digit text, and the classic script in a context with no Node in it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, describe, test } from "node:test";
import vm from "node:vm";

import { kocpu, packageDir } from "./helpers.mjs";

const { Cpu, DesignationError, KocpuError } = kocpu;

// Objects a test opens are closed when the file's tests are done.
const open = [];
function opened(cpu) {
    open.push(cpu);
    return cpu;
}
after(() => open.forEach((cpu) => cpu.close()));

describe("convert", () => {
    const cpu = opened(new Cpu("wren"));
    // Wren's default profile: D from 0x8800 two bytes a point, X from 0x8000
    // with its bytes two apart, M from 0x8400 eight points a byte.
    const cases = [
        // text       address  type        unit    form    number name radix
        ["D100",      0x88C8, 0x00000002, "word", "plain", 100,  "D", 10],
        ["X1F",       0x8006, 0x00000005, "bit",  "plain", 31,   "X", 16],
        ["K4M0",      0x8400, 0x00010401, "bit",  "K4",    0,    "M", 10],
        ["D100.F",    0x88C8, 0x00020F02, "word", ".F",    100,  "D", 10],
    ];
    for (const [text, address, type, unit, form, number, name, radix] of cases) {
        test(text, () => {
            const conversion = cpu.convert(text);
            assert.deepEqual({ ...conversion },
                             { designation: text, address, type, unit, form, number, name, radix, accepted: true });
            assert.ok(Object.isFrozen(conversion));
        });
    }

    test("a refusal throws DesignationError carrying the diagnosis", () => {
        // The example host's lines: reason, span and sentence.
        const refusals = [
            ["d100",   "ReasonLowerCase",   0, 1, "Designations are written in capitals: \"d\" should be \"D\".", "D100"],
            ["XG0",    "ReasonDigitRadix",  1, 1, "\"G\" is not a digit here: X numbers are hexadecimal: X0 to X7FF.", null],
            ["K9M0",   "ReasonDigitCount",  1, 1, "\"9\" is no digit count: digit counts are K1 to K8.", null],
            ["D100.G", "ReasonBitNumber",   5, 1, "\"G\" is no bit number: bit numbers are .0 to .F.", null],
            ["D1024",  "ReasonNumberRange", 1, 4, "\"1024\" lies past the last point of D: D is D0 to D1023 here.", null],
        ];
        for (const [text, reasonName, position, length, message, suggestion] of refusals) {
            assert.throws(() => cpu.convert(text), (error) => {
                assert.ok(error instanceof DesignationError && error instanceof KocpuError);
                assert.equal(error.diagnosis.reasonName, reasonName, text);
                assert.equal(error.reason, kocpu.REASONS.indexOf(reasonName));
                assert.deepEqual([error.position, error.length], [position, length], text);
                assert.equal(error.diagnosis.message, message);
                assert.equal(error.suggestion, suggestion);
                assert.equal(error.message, `${JSON.stringify(text)}: ${message}`);
                assert.ok(error.result !== null && error.resultName.startsWith("Result"));
                return true;
            });
        }
    });

    test("a count that does not fit says how many points do", () => {
        assert.equal(cpu.convert("D1020", 4).number, 1020);
        assert.throws(() => cpu.convert("D1020", 5), (error) =>
            error.resultName === "ResultDevicePointsError" && error.available === 4);
        assert.throws(() => cpu.convert("D0", -1), RangeError);
        assert.throws(() => cpu.convert("D0", 1.5), TypeError);
        assert.throws(() => cpu.convert(100), TypeError);
    });
});

describe("diagnose", () => {
    test("an accepted designation gets its sentence, a refusal never throws", () => {
        const cpu = opened(new Cpu("wren"));
        const accepted = cpu.diagnose("D100");
        assert.equal(accepted.message, "D100: word device D, number 100, address 0x0088C8");
        assert.deepEqual([accepted.accepted, accepted.result, accepted.reason, accepted.position], [true, 0, 0, null]);
        const refused = cpu.diagnose("D1024");
        assert.deepEqual([refused.accepted, refused.resultName], [false, "ResultDeviceNumberError"]);
    });

    test("word access: a plain bit device only at multiples of 16", () => {
        const cpu = opened(new Cpu("heron"));
        assert.equal(cpu.diagnose("M5", { wordAccess: true }).reasonName, "ReasonWordAccess");
        assert.equal(cpu.diagnose("M16", { wordAccess: true }).accepted, true);
        assert.equal(cpu.diagnose("M5").accepted, true);
    });

    test("the span counts the string's own units; a Uint8Array's, bytes", () => {
        const cpu = opened(new Cpu("wren"));
        // U+1F600 is four bytes of UTF-8 and two units of a string.
        const cases = [["\u{1F600}D100", 0, 2, 0, 4], ["D1\u{1F600}", 2, 2, 2, 4], ["\u00E9100", 0, 1, 0, 2]];
        for (const [text, position, length, bytePosition, byteLength] of cases) {
            const diagnosis = cpu.diagnose(text);
            assert.deepEqual([diagnosis.reasonName, diagnosis.position, diagnosis.length],
                             ["ReasonTextInvalid", position, length], text);
            const byBytes = cpu.diagnose(new TextEncoder().encode(text));
            assert.deepEqual([byBytes.position, byBytes.length], [bytePosition, byteLength], text);
        }
    });
});

describe("convertMany", () => {
    const texts = ["D100", "X1F", "d100", "K4M0", "", "D1024", "\u00E9", "M9000", "D\u0000", "SD9001", "ER1\\R100"];

    test("the columns hold what each conversion gives", () => {
        const cpu = opened(new Cpu("wren"));
        for (const items of [texts, texts.filter((text) => /^[\x00-\x7F]*$/.test(text)),
                             [...texts.map((text) => new TextEncoder().encode(text)), "D5"]]) {
            for (const count of [null, 4]) {
                const batch = cpu.convertMany(items, count);
                assert.equal(batch.length, items.length);
                assert.ok(batch.results instanceof Uint32Array && batch.addresses instanceof Uint32Array);
                assert.ok(batch.types instanceof Int32Array && batch.numbers instanceof Int32Array);
                let accepted = 0;
                items.forEach((text, index) => {
                    const diagnosis = cpu.diagnose(text, { count });
                    const item = batch.item(index);
                    if (diagnosis.accepted) {
                        ++accepted;
                        const conversion = cpu.convert(text, count);
                        assert.deepEqual(item, conversion);
                        assert.deepEqual([batch.results[index], batch.addresses[index], batch.types[index] >>> 0,
                                          batch.numbers[index]],
                                         [0, conversion.address, conversion.type, conversion.number]);
                    } else {
                        assert.deepEqual(item, diagnosis);
                        assert.deepEqual([batch.results[index], batch.addresses[index], batch.types[index],
                                          batch.numbers[index]], [diagnosis.result, 0, 0, 0]);
                    }
                });
                assert.equal(batch.accepted, accepted);
                assert.deepEqual([...batch], items.map((_, index) => batch.item(index)));
                assert.deepEqual(batch.item(-1), batch.item(items.length - 1));
            }
        }
    });

    test("any iterable of texts; never one text", () => {
        const cpu = opened(new Cpu("finch"));
        assert.equal(cpu.convertMany(new Set(["D0", "D1"])).accepted, 2);
        assert.equal(cpu.convertMany([]).length, 0);
        assert.throws(() => cpu.convertMany("D100"), TypeError);
        assert.throws(() => cpu.convertMany(["D0", 5]), /designation 1/);
        assert.throws(() => cpu.convertMany([]).item(0), RangeError);
    });
});

describe("the CPU object's life", () => {
    test("close once, closed after, every call refused with a clear error", () => {
        const cpu = new Cpu("lark");
        const live = kocpu.liveObjects();
        const batch = cpu.convertMany(["D0"]);
        const address = cpu.convert("D0").address;
        assert.equal(cpu.closed, false);
        cpu.close();
        cpu.close();
        assert.equal(cpu.closed, true);
        assert.equal(kocpu.liveObjects(), live - 1);
        const calls = [() => cpu.convert("D0"), () => cpu.diagnose("D0"), () => cpu.convertMany(["D0"]),
                       () => cpu.where(0), () => cpu.memoryMap(), () => cpu.blocks(), () => cpu.writeProtected(0, 1),
                       () => cpu.deviceCode(0xA8), () => cpu.mapSvg(), () => cpu.listItem("D0"), () => cpu.family,
                       () => cpu.settings, () => batch.item(0)];
        for (const call of calls) assert.throws(call, { name: "KocpuError", message: "the CPU object is closed" });
        // The columns were copied out: they outlive the object.
        assert.equal(batch.addresses[0], address);
        assert.equal(String(cpu), "[kocpu.Cpu closed]");
    });

    test("Symbol.dispose closes it", () => {
        assert.equal(typeof Symbol.dispose, "symbol");
        const cpu = new Cpu("egret");
        cpu[Symbol.dispose]();
        assert.equal(cpu.closed, true);
    });

    test("an object dropped unclosed is released when collected", { skip: !globalThis.gc && "needs --expose-gc" },
         async () => {
             const live = kocpu.liveObjects();
             (() => { for (let k = 0; k < 20; ++k) new Cpu("robin").convert("EM100"); })();
             assert.equal(kocpu.liveObjects(), live + 20);
             for (let round = 0; round < 50 && kocpu.liveObjects() > live; ++round) {
                 globalThis.gc();
                 await new Promise((resolve) => setTimeout(resolve, 10));
             }
             assert.equal(kocpu.liveObjects(), live);
         });
});

describe("families and profiles", () => {
    test("every family by name; an unknown one named with the families", () => {
        assert.deepEqual([...kocpu.FAMILIES], ["wren", "finch", "lark", "heron", "egret", "plover", "robin"]);
        for (const family of kocpu.FAMILIES) {
            const cpu = opened(new Cpu(family));
            assert.deepEqual([cpu.family, cpu.source, cpu.settings.family], [family, "built-in default of " + family, family]);
        }
        assert.throws(() => new Cpu("sparrow"), (error) => error instanceof kocpu.FamilyError &&
                      error.message.includes("sparrow") && error.message.includes("wren, finch"));
        assert.throws(() => new Cpu(7), TypeError);
    });

    test("a profile's text: its settings in force, its name in source and messages", () => {
        const text = 'family = "heron"\n[cpu]\ncpu_code = 146\n[points]\nd = 2048\n';
        const cpu = opened(Cpu.fromProfile(text, "plant.toml"));
        assert.deepEqual([cpu.family, cpu.source, cpu.settings.cpu.cpu_code, cpu.settings.points.d],
                         ["heron", "plant.toml", 146, 2048]);
        assert.equal(cpu.convert("D2047").number, 2047);
        assert.throws(() => cpu.convert("D2048"), DesignationError);
        assert.throws(() => Cpu.fromProfile('family = "heron"\n[points]\nd = "many"\n', "bad.toml"),
                      (error) => error instanceof kocpu.ProfileError && error.message.startsWith("bad.toml:3:"));
        assert.throws(() => Cpu.fromProfile(42), TypeError);
    });
});

describe("the other queries", () => {
    test("where: every device sharing the byte", () => {
        const cpu = opened(new Cpu("wren"));
        assert.deepEqual(cpu.where(0x8400).map((location) => location.designation), ["M0", "L0", "S0"]);
        assert.deepEqual({ ...cpu.where(0x88C9)[0] },
                         { designation: "D100", number: 100, points: 1, byteOffset: 1, unit: "word", radix: 10 });
        assert.deepEqual(cpu.where(0xFFFFFF), []);
        assert.throws(() => cpu.where(-1), RangeError);
    });

    test("write protection as the tool answers it", () => {
        const cpu = opened(new Cpu("wren"));
        assert.equal(cpu.writeProtected(0x29000, 0x29FFF), true);
        assert.equal(cpu.writeProtected(0x20000, 0x20FFF), false);
        assert.throws(() => cpu.writeProtected(0x10000, 0x1FFFF),
                      { name: "KocpuError", message: /^not checked: 0x010000-0x01FFFF \(/ });
        assert.throws(() => cpu.writeProtected(2, 1), RangeError);
    });

    test("device codes and digit text", () => {
        const cpu = opened(new Cpu("wren"));
        assert.equal(cpu.deviceCode(0xA8, { number: 100 }).text, "D100");
        assert.throws(() => cpu.deviceCode(0x00), kocpu.DeviceCodeError);
        assert.throws(() => cpu.deviceCode(0x100), RangeError);
        const digits = [["1F", 16, 31], ["017", 0, 15], ["99999999999", 10, 2147483647], ["12G", 16, null],
                        ["", 10, null]];
        for (const [text, base, value] of digits) {
            if (value === null) assert.throws(() => kocpu.radix(text, base), kocpu.RadixError, text);
            else assert.equal(kocpu.radix(text, base), value, text);
        }
        assert.throws(() => kocpu.radix("1", 1), RangeError);
    });
});

test("the classic script defines kocpu in a context without Node", async () => {
    const script = readFileSync(join(packageDir, "kocpu.js"), "utf8");
    // What a browser gives a page: no require, process or module.
    const context = vm.createContext({ atob, TextEncoder, TextDecoder, console, setTimeout, clearTimeout });
    vm.runInContext(script, context);
    await vm.runInContext("kocpu.ready", context);
    const answer = vm.runInContext(
        'const cpu = new kocpu.Cpu("plover"); const c = cpu.convert("W0"); cpu.close(); [c.name, cpu.closed, kocpu.FAMILIES.length]',
        context);
    assert.deepEqual([...answer], ["W", true, 7]);
    assert.equal(vm.runInContext("typeof require + typeof module", context), "undefinedundefined");
});
