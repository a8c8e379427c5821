// The TypeScript declarations describe the API as a strict compile of a
// script that uses every part of it sees it. The compiler is one of the test
// tools scripts/install-deps brings.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, existsSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { test } from "node:test";

import { packageDir, scratchMake } from "./helpers.mjs";

// KOCPU_TSC, else the test tools' own (web/tests/node_modules, which npm ci
// fills from their lock file), else one on the path.
function compilerFind() {
    if (process.env.KOCPU_TSC) return process.env.KOCPU_TSC;
    const tools = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "web", "tests", "node_modules", ".bin", "tsc");
    if (existsSync(tools)) return tools;
    const found = spawnSync("sh", ["-c", "command -v tsc"]);
    return found.status === 0 ? found.stdout.toString().trim() : null;
}
const tsc = compilerFind();

test("kocpu.d.ts takes a strict script that uses every result type", () => {
         assert.ok(tsc, "no TypeScript compiler (tsc): run scripts/install-deps");
         const scratch = scratchMake();
         const here = dirname(fileURLToPath(import.meta.url));
         copyFileSync(join(packageDir, "kocpu.d.ts"), join(scratch, "kocpu.d.ts"));
         copyFileSync(join(here, "typed_use.ts"), join(scratch, "typed_use.ts"));
         execFileSync(tsc, ["--strict", "--noEmit", "--target", "es2022", "--module", "es2022",
                            "--lib", "es2022,esnext.disposable,dom", join(scratch, "typed_use.ts")], { timeout: 60000 });
         // And a wrong use is refused: the declarations are read, not ignored.
         writeFileSync(join(scratch, "wrong.ts"), 'import { Cpu } from "./kocpu";\nconst n: string = new Cpu("wren").convert("D0").address;\n');
         const wrong = spawnSync(tsc, ["--strict", "--noEmit", join(scratch, "wrong.ts")]);
         assert.notEqual(wrong.status, 0);
     });
