// The README's JavaScript example runs as written against the built package.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { test } from "node:test";

import { packageDir, scratchMake } from "./helpers.mjs";

test("the README's JavaScript example runs", () => {
    const readme = readFileSync(process.env.KOCPU_README, "utf8");
    const section = readme.slice(readme.indexOf("## JavaScript"));
    const example = /```js\n([\s\S]*?)```/.exec(section);
    assert.ok(readme.includes("## JavaScript") && example, "the JavaScript section has no js example");
    const url = pathToFileURL(join(packageDir, "kocpu.mjs")).href;
    const script = example[1].replaceAll('from "kocpu"', `from ${JSON.stringify(url)}`);
    assert.notEqual(script, example[1], "the example imports kocpu");
    const file = join(scratchMake(), "example.mjs");
    writeFileSync(file, script);
    const out = execFileSync(process.execPath, [file], { timeout: 30000 }).toString();
    assert.match(out, /ReasonNumberRange/);
});
