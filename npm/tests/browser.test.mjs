// The ES module in a real browser: Debian's chromium, headless, loads a page
// from a server on 127.0.0.1 that imports kocpu.mjs, and the page writes what
// the package answered into its document.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { test } from "node:test";

import { packageDir, scratchMake } from "./helpers.mjs";

const chromium = process.env.KOCPU_CHROMIUM || "/usr/bin/chromium";

const page = `<!doctype html><meta charset="utf-8"><title>kocpu</title><pre id="answer">not run</pre>
<script type="module">
import { Cpu, FAMILIES, DesignationError, readTagList } from "./kocpu.mjs";
const cpu = new Cpu("heron");
let refused = null;
try { cpu.convert("D100.G"); } catch (error) { refused = error instanceof DesignationError && error.diagnosis.reasonName; }
const items = cpu.listItems(readTagList("D100\\nd5\\n"), { file: "tags.txt" });
const batch = cpu.convertMany(["D100", "xx"]);
document.getElementById("answer").textContent = JSON.stringify(
    [FAMILIES.length, cpu.convert("K4M0").form, refused, items[1].reason_name, batch.accepted, cpu.mapSvg().includes("</svg>")]);
cpu.close();
</script>`;

test("the ES module works in chromium", { skip: !existsSync(chromium) && `no ${chromium}` }, async () => {
    const server = createServer((request, response) => {
        if (request.url === "/") {
            response.writeHead(200, { "content-type": "text/html" }).end(page);
        } else if (request.url === "/kocpu.mjs") {
            response.writeHead(200, { "content-type": "text/javascript" }).end(readFileSync(join(packageDir, "kocpu.mjs")));
        } else {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    try {
        const url = `http://127.0.0.1:${server.address().port}/`;
        const browser = spawn(chromium, [
            "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            `--user-data-dir=${join(scratchMake(), "profile")}`, "--virtual-time-budget=10000", "--dump-dom", url]);
        let dom = "";
        browser.stdout.on("data", (chunk) => (dom += chunk));
        const status = await new Promise((resolve) => browser.on("close", resolve));
        assert.equal(status, 0);
        const answer = /<pre id="answer">([^<]*)<\/pre>/.exec(dom);
        assert.ok(answer, dom);
        assert.deepEqual(JSON.parse(answer[1].replaceAll("&quot;", '"')),
                         [7, "K4", "ReasonBitNumber", "ReasonLowerCase", 1, true]);
    } finally {
        server.close();
    }
});
