// What the package's tests share: the built package, the native tool beside
// it, and a scratch folder.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after } from "node:test";

// The package folder the build made (KOCPU_PACKAGE), and the native build
// whose tool the answers are compared with (KOCPU_NATIVE_BUILD).
export const packageDir = process.env.KOCPU_PACKAGE;
export const nativeBuild = process.env.KOCPU_NATIVE_BUILD;
if (!packageDir) throw new Error("KOCPU_PACKAGE names the built package folder");

export const kocpu = await import(join(packageDir, "kocpu.mjs"));

export const tool = nativeBuild ? join(nativeBuild, "cli", "kocpu") : null;

// The tool's run: its standard output, error and status.
export function toolRun(args, input = undefined) {
    const run = spawnSync(tool, args, { input, maxBuffer: 1 << 28 });
    if (run.error) throw run.error;
    return { out: run.stdout, err: run.stderr.toString(), status: run.status };
}

// The tool's JSON Lines, parsed.
export function toolLines(args, input = undefined) {
    const { out } = toolRun(args, input);
    return out.toString().split("\n").filter((line) => line !== "").map((line) => JSON.parse(line));
}

// A document of the tool's; status 1 (a range protected) is an answer too.
export function toolDocument(args) {
    const { out, err, status } = toolRun(args);
    if (status !== 0 && status !== 1) throw new Error(`kocpu ${args.join(" ")}: ${err}`);
    return JSON.parse(out.toString());
}

// A scratch folder removed after the file's tests.
export function scratchMake() {
    const folder = mkdtempSync(join(tmpdir(), "kocpu-npm-"));
    after(() => rmSync(folder, { recursive: true, force: true }));
    return folder;
}
