// The package against the native tool on the same lists and profiles, every
// family: each list item as `kocpu convert --json` prints it, the map picture
// byte for byte, and where, blocks, map and protect answer alike.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import { kocpu, scratchMake, tool, toolDocument, toolLines, toolRun } from "./helpers.mjs";

const skip = tool === null ? "KOCPU_NATIVE_BUILD names no native build" : false;
const scratch = tool === null ? null : scratchMake();

const bytes = (text) => Buffer.from(text, "latin1");

// A plain list: a byte-order mark, comments and blank lines, accepted and
// refused designations, ones that draw a warning (no number, a digit prefix
// a bit suffix drops, a block number written with a leading zero), a line
// past the record limit, bytes that are not UTF-8, blanks around a name.
const plainList = bytes(
    "\xEF\xBB\xBF# tags of line 3\nD100\nX1F\nK4M0\n\n  d100\nD1024\nXG0\nD\nK4D100.1\nER01\\R100\n" +
    "M9000\nD9000\nD100.F\nR5\nER1\\R100\nEM3\\EM100\nW1A0\nTN5\nSD9001\n" + "D".repeat(70000) +
    "\ncaf\xE9\n  D5  \n# the end\nK9M0\nD100.G\nER300\\R0\n");

// A CSV export: semicolons found from the first record, a header naming the
// column, quoted fields holding the delimiter and a line break, a row with a
// value past the header's columns and one short of them, an empty row, a
// comment row, a column value that is not UTF-8, a quote that never closes.
const csvList = bytes(
    'Tag;Device;Comment\nmotor;D100;"speed; rpm"\nvalve;X1F;"two\nlines"\nextra;M5;c;past\n' +
    "short;K4M0\n;;\n# skipped\nbad;d100;lower\nblock;ER01\\R100;w\nlatin;M0;caf\xE9\n" +
    'open;D5;"never closed\n');

// A CSV without a header row, the designation its second column, commas.
const numberedList = bytes("1,D100,a\n2,XG0,b\n3,D,c\n");

const lists = [
    { name: "plain.txt", text: plainList, options: {}, args: [] },
    { name: "export.csv", text: csvList, options: { column: "device" }, args: ["--column", "device"] },
    { name: "numbered.csv", text: numberedList, options: { column: 2 }, args: ["--column", "2"] },
    { name: "headed.csv", text: numberedList, options: { column: 2, header: true, delimiter: "comma" },
      args: ["--column", "2", "--header", "--delimiter", "comma"] },
];

// How the items are checked: as given, refused for a warning, with a count.
const runs = [
    { name: "plain", options: {}, args: [] },
    { name: "strict", options: { strict: true }, args: ["--strict"] },
    { name: "count", options: { count: 4 }, args: ["--count", "4"] },
];

function profilesMake() {
    const profiles = [];
    for (const family of kocpu.FAMILIES) {
        const template = toolRun(["profile", "--template", family]).out.toString();
        const path = join(scratch, `${family}.toml`);
        writeFileSync(path, template);
        profiles.push({ name: `${family} template`, path, text: template, args: ["--profile", path] });
        // The same profile with the cassette's first two ranges protected,
        // where the family has the switches.
        if (/^cassette_protect = /m.test(template)) {
            const protectedText = template.replace(/^cassette_protect = .*$/m, "cassette_protect = 0x3");
            const protectedPath = join(scratch, `${family}-protected.toml`);
            writeFileSync(protectedPath, protectedText);
            profiles.push({ name: `${family} protected`, path: protectedPath, text: protectedText,
                            args: ["--profile", protectedPath] });
        }
    }
    return profiles;
}

function cpuMake(setup) {
    return setup.path ? kocpu.Cpu.fromProfile(setup.text, setup.path) : new kocpu.Cpu(setup.family);
}

describe("the package answers as the tool", { skip }, () => {
    const setups = skip ? [] : [
        ...kocpu.FAMILIES.map((family) => ({ name: family, family, args: ["--family", family] })),
        ...profilesMake(),
    ];
    if (!skip) {
        for (const list of lists) writeFileSync(join(scratch, list.name), list.text);
    }

    for (const setup of setups) {
        test(`${setup.name}: every item of every list`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            for (const list of lists) {
                const path = join(scratch, list.name);
                const read = kocpu.readTagList(list.text, list.options);
                for (const run of runs) {
                    const expected = toolLines([...setup.args, "convert", "--json", "--file", path,
                                                ...list.args, ...run.args]);
                    const items = cpu.listItems(read, { file: path, ...run.options });
                    assert.deepEqual(items, expected, `${list.name} ${run.name}`);
                    // Key order too: the same members in the same order.
                    assert.deepEqual(items.map((item) => Object.keys(item)),
                                     expected.map((item) => Object.keys(item)), `${list.name} ${run.name}`);
                }
            }
        });

        test(`${setup.name}: one item at a time, from the command line`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            const designations = ["D100", "K4M0", "d100", "D", "ER01\\R100", "XG0", "D100.F"];
            const expected = toolLines([...setup.args, "convert", "--json", ...designations]);
            assert.deepEqual(designations.map((designation) => cpu.listItem(designation)), expected);
        });

        test(`${setup.name}: the map picture, byte for byte`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            const { out } = toolRun([...setup.args, "map", "--svg", "-"]);
            assert.equal(cpu.mapSvg(), out.toString());
        });

        test(`${setup.name}: memory map and blocks`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            const map = toolDocument([...setup.args, "map", "--json"]).areas;
            const areas = cpu.memoryMap();
            assert.equal(areas.length, map.length);
            areas.forEach((area, index) => {
                const row = map[index];
                assert.equal(area.name, row.area);
                assert.equal(area.query, row.query);
                assert.equal(area.address, row.address ?? null, row.area);
                assert.equal(area.size, row.size ?? null, row.area);
                assert.equal(area.unit, row.unit ?? null, row.area);
            });
            const blocks = toolDocument([...setup.args, "blocks", "--json"]).blocks;
            assert.deepEqual(cpu.blocks().map((block) => [block.number, block.address, block.designation,
                                                          block.result, block.map]),
                             blocks.map((row) => [row.block, row.address ?? null, row.designation,
                                                  row.result, row.map ?? null]));
        });

        test(`${setup.name}: where, for the devices' first points and the areas' starts`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            const addresses = new Set([0, 0x8400, 0x88C8, 0xFFFFFF, 0x1000000]);
            for (const area of cpu.memoryMap()) if (area.address !== null) addresses.add(area.address);
            for (const block of cpu.blocks()) if (block.address !== null) addresses.add(block.address + 1);
            for (const text of ["X0", "M0", "D0", "D1", "TN0", "SM9000", "W0", "R0", "EM100"]) {
                const diagnosis = cpu.diagnose(text);
                if (diagnosis.accepted) addresses.add(cpu.convert(text).address + 1);
            }
            const list = [...addresses];
            const lines = toolLines([...setup.args, "where", "--json", ...list.map(String)]);
            list.forEach((address, index) => {
                const line = lines[index];
                const locations = cpu.where(address);
                if (line.designation === undefined) {
                    assert.equal(locations.length, 0, `0x${address.toString(16)}`);
                    return;
                }
                const [first, ...others] = locations;
                assert.deepEqual([first.designation, first.number, first.points],
                                 [line.designation, line.number, line.points], `0x${address.toString(16)}`);
                if (line.byte !== undefined) assert.equal(first.byteOffset, line.byte === "high" ? 1 : 0);
                const also = others.map((location) => location.designation).join(", ");
                const said = line.message?.startsWith("also ") ? line.message.slice(5) : "";
                assert.equal(also, said, `0x${address.toString(16)}`);
            });
        });

        test(`${setup.name}: protect`, (t) => {
            const cpu = cpuMake(setup);
            t.after(() => cpu[Symbol.dispose]());
            const ranges = [[0x20000, 0x20FFF], [0x24000, 0x27FFF], [0x29000, 0x29FFF], [0x10000, 0x13FFF],
                            [0x0, 0x50000], [0x44000, 0x44000], [0x100000, 0x1FFFFF]];
            for (const [first, last] of ranges) {
                const answer = toolDocument([...setup.args, "protect", "--json", String(first), String(last)])
                    .answer;
                const what = `0x${first.toString(16)}-0x${last.toString(16)}`;
                if (answer === "not checked") {
                    assert.throws(() => cpu.writeProtected(first, last), kocpu.KocpuError, what);
                } else {
                    assert.equal(cpu.writeProtected(first, last), answer === "write protected", what);
                }
            }
        });
    }

    test("a profile the tool refuses is refused with the tool's message", () => {
        const cases = [
            'family = "wren"\n[cpu]\ncpu_code = 1000000000000\n',  // past the field
            'family = "wren"\n[cpux]\ncpu_code = 1\n',             // no such section
            'family = "sparrow"\n',                                // no such family
            "family = \n",                                         // not TOML
        ];
        cases.forEach((text, index) => {
            const path = join(scratch, `bad${index}.toml`);
            writeFileSync(path, text);
            const { err, status } = toolRun(["--profile", path, "map"]);
            assert.equal(status, 2);
            assert.throws(() => kocpu.Cpu.fromProfile(text, path),
                          (error) => error instanceof kocpu.ProfileError &&
                                     `kocpu: ${error.message}\n` === err, text);
        });
    });

    test("a list the tool cannot read as asked is refused with its message", () => {
        const path = join(scratch, "export.csv");
        const { err, status } = toolRun(["convert", "--json", "--file", path, "--column", "nosuch"]);
        assert.equal(status, 2);
        assert.throws(() => kocpu.readTagList(csvList, { column: "nosuch", name: path }),
                      (error) => error instanceof kocpu.TagListError && err === `kocpu: ${error.message}\n`);
    });
});
