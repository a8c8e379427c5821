// The package's speed beside the native module, in one run on one list: a
// fixed mix of 16 designations (four refused) repeated to the size asked.
//   DeviceConvert per call: the module's loop inside WebAssembly against the
//   native C loop (kocpu_c_loop) over the same prepared strings;
//   convertMany: the whole batch from JavaScript (texts in, four columns out)
//   against the same C loop.
// Usage: node npm/bench/batch.mjs PACKAGE_DIR NATIVE_BUILD [SIZE]
import { spawnSync } from "node:child_process";
import { join } from "node:path";

const [packageDir, nativeBuild, sizeText = "1000000"] = process.argv.slice(2);
if (!packageDir || !nativeBuild) {
    console.error("usage: node batch.mjs PACKAGE_DIR NATIVE_BUILD [SIZE]");
    process.exit(2);
}
const kocpu = await import(join(packageDir, "kocpu.mjs"));

const TEXTS = ["D100", "X1F", "K4M0", "D100.F", "M9000", "ER1\\R100", "R0", "W1A", "SD10", "TN5",
               "Y7FF", "B3F", "M5000", "D1023", "XG0", "d100"];
const size = Number(sizeText);
const texts = Array.from({ length: size }, (_, index) => TEXTS[index % TEXTS.length]);

function best(runs, work) {
    let fastest = Infinity;
    for (let run = 0; run < runs; ++run) {
        const start = process.hrtime.bigint();
        work();
        fastest = Math.min(fastest, Number(process.hrtime.bigint() - start));
    }
    return fastest;
}

const native = spawnSync(join(nativeBuild, "python", "kocpu_c_loop"), ["wren"],
                         { input: texts.join("\n") + "\n", maxBuffer: 1 << 20 });
if (native.status !== 0) throw new Error(`kocpu_c_loop: ${native.stderr}`);
const [cLoop, cSum] = native.stdout.toString().trim().split(" ").map(Number);

const cpu = new kocpu.Cpu("wren");
const [wasmLoop, wasmSum] = kocpu.convertLoopTime(cpu, texts);
let batchSum = 0;
const batch = best(5, () => {
    const columns = cpu.convertMany(texts);
    batchSum = 0;
    for (const address of columns.addresses) batchSum += address;  // every address, read back
});
if (wasmSum !== cSum || batchSum !== cSum) {
    throw new Error(`the sums of the addresses differ: C ${cSum}, WebAssembly ${wasmSum}, batch ${batchSum}`);
}
const accepted = texts.slice(0, 100000).filter((text) => cpu.diagnose(text).accepted);
const convert = best(3, () => accepted.forEach((text) => cpu.convert(text)));
cpu.close();

const per = (time, count = size) => (time / count).toFixed(1).padStart(7);
console.log(`${size} designations, best of 5`);
console.log(`  C loop, native (DeviceConvert)            ${per(cLoop)} ns per designation`);
console.log(`  the same loop in WebAssembly              ${per(wasmLoop)} ns per designation` +
            `   ${(wasmLoop / cLoop).toFixed(2)}x native (limit 3x)`);
console.log(`  convertMany + addresses column            ${per(batch)} ns per designation` +
            `   ${(batch / cLoop).toFixed(2)}x the C loop (limit 5x)`);
console.log(`  Cpu.convert, one call from JavaScript     ${per(convert, accepted.length)} ns per call`);
