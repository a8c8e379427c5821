// `npm pack` of the package folder makes a tarball that installs offline into
// a fresh project, where both the ES module and the classic script work.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import { packageDir, scratchMake } from "./helpers.mjs";

test("the tarball installs offline and works", () => {
    const scratch = scratchMake();
    const npm = process.env.KOCPU_NPM || "npm";
    // npm's own cache and settings of this run only: nothing of the user's is
    // read or written, and nothing is fetched.
    const env = { ...process.env, npm_config_cache: join(scratch, "cache"), npm_config_userconfig: join(scratch, "npmrc"),
                  npm_config_audit: "false", npm_config_fund: "false", npm_config_update_notifier: "false" };
    const run = (args, cwd) => execFileSync(npm, args, { cwd, env, timeout: 60000 }).toString();
    const source = join(scratch, "package");
    cpSync(packageDir, source, { recursive: true });
    const packed = JSON.parse(run(["pack", "--json", "--pack-destination", scratch], source));
    assert.equal(packed[0].filename, "kocpu-0.1.0.tgz");
    assert.deepEqual(packed[0].files.map((file) => file.path).sort(),
                     ["README.md", "kocpu.d.ts", "kocpu.js", "kocpu.mjs", "package.json"]);

    const project = join(scratch, "project");
    mkdirSync(project);
    writeFileSync(join(project, "package.json"), JSON.stringify({ name: "user", version: "1.0.0", type: "module" }));
    run(["install", "--offline", "--ignore-scripts", join(scratch, "kocpu-0.1.0.tgz")], project);
    writeFileSync(join(project, "use.mjs"), `
import { Cpu, FAMILIES } from "kocpu";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import vm from "node:vm";
const cpu = new Cpu("heron");
const esm = [FAMILIES.length, cpu.convert("D100").name];
cpu.close();
// The classic script, as a page loads it.
const context = vm.createContext({ atob, TextEncoder, TextDecoder });
vm.runInContext(readFileSync(createRequire(import.meta.url).resolve("kocpu/classic"), "utf8"), context);
await vm.runInContext("kocpu.ready", context);
console.log(JSON.stringify([...esm, vm.runInContext("new kocpu.Cpu('robin').convert('EM100').name", context)]));
`);
    const out = execFileSync(process.execPath, ["use.mjs"], { cwd: project, timeout: 30000 }).toString();
    assert.deepEqual(JSON.parse(out), [7, "D", "EM"]);
});
