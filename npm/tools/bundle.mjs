// Bundles the package: the module factory Emscripten made, the WebAssembly
// bytes it is handed (as base64 inside the script, so that nothing is
// fetched or read: the classic script works from file://), and the API of
// src/kocpu.js, once as an ES module (kocpu.mjs) and once as a classic script
// that defines the global kocpu (kocpu.js), from the one source.
// Usage: node bundle.mjs GLUE.js MODULE.wasm SOURCE_DIR PACKAGE_DIR VERSION
import { readFileSync, writeFileSync, mkdirSync, copyFileSync } from "node:fs";
import { join } from "node:path";

const [glueFile, wasmFile, sourceDir, packageDir, version] = process.argv.slice(2);
const glue = readFileSync(glueFile, "utf8");
const wasm = readFileSync(wasmFile).toString("base64");
const api = readFileSync(join(sourceDir, "src", "kocpu.js"), "utf8");

// The API's exports are its declarations marked `export`; the classic script
// drops the mark and hands the same names to the global.
const exported = [];
const body = api.replace(/^export (class|function|const|let) ([A-Za-z_$][\w$]*)/gm,
                         (_, kind, name) => {
                             exported.push(name);
                             return `${kind} ${name}`;
                         });
if (!exported.includes("ready")) throw new Error("src/kocpu.js exports no ready");

const head = `// kocpu ${version}: the CPU model module in WebAssembly. Made by tools/bundle.mjs.\n`;
const core = `${glue}\nconst kocpuWasmBase64 = "${wasm}";\n`;

mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, "kocpu.mjs"),
              `${head}${core}${body}\nexport { ${exported.join(", ")} };\nawait ready;\n`);
writeFileSync(join(packageDir, "kocpu.js"),
              `${head}(function (global) {\n${core}${body}\n` +
                  `global.kocpu = Object.freeze({ ${exported.join(", ")} });\n})(globalThis);\n`);
for (const file of ["kocpu.d.ts", "README.md"]) {
    copyFileSync(join(sourceDir, file), join(packageDir, file));
}
const manifest = JSON.parse(readFileSync(join(sourceDir, "package.json"), "utf8"));
if (manifest.version !== version) {
    throw new Error(`package.json has version ${manifest.version}, the project ${version}`);
}
writeFileSync(join(packageDir, "package.json"), JSON.stringify(manifest, null, 2) + "\n");
