// Makes a built page folder a phone app: `node pack.mjs DIR`. Draws the
// manifest's icons, writes the service worker with this file set's version
// and every file's hash, gzips what compresses (a server that can sends those
// copies), and prints what each file weighs and what a first visit downloads.
// Run again over a folder whose files changed, it gives a new version.
import { createHash } from "node:crypto";
import { readdir, readFile, rm, writeFile } from "node:fs/promises";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { iconPng } from "./icon.mjs";

const here = dirname(fileURLToPath(import.meta.url));

// The sizes phones ask for: Android's launcher and splash screen, iOS's home screen.
const icons = [
  { file: "icon-192.png", size: 192 },
  { file: "icon-512.png", size: 512 },
  { file: "icon-maskable-512.png", size: 512, maskable: true },
  { file: "apple-touch-icon.png", size: 180, maskable: true },
];
const compressed = new Set([".html", ".js", ".wasm", ".data", ".webmanifest"]);

export async function pack(dir) {
  for (const icon of icons)
    await writeFile(join(dir, icon.file), iconPng(icon.size, icon));
  for (const name of await readdir(dir))
    if (name.endsWith(".gz") || name === "sw.js")
      await rm(join(dir, name));

  const names = (await readdir(dir)).sort();
  const files = [];
  const version = createHash("sha256");
  for (const name of names) {
    const body = await readFile(join(dir, name));
    const digest = createHash("sha256").update(body).digest("base64");
    version.update(`${name} ${digest}\n`);
    files.push({ name, integrity: `sha256-${digest}`, body });
  }
  const build = { version: version.digest("hex").slice(0, 16),
                  files: files.map(({ name, integrity }) => ({ name, integrity })) };
  const worker = `const build = ${JSON.stringify(build)};\n` + (await readFile(join(here, "sw.js"), "utf8"));
  await writeFile(join(dir, "sw.js"), worker);
  files.push({ name: "sw.js", body: Buffer.from(worker) });

  const rows = [];
  for (const { name, body } of files) {
    const extension = name.slice(name.lastIndexOf("."));
    const gzipped = compressed.has(extension) ? gzipSync(body, { level: 9 }) : null;
    if (gzipped && gzipped.length < body.length)
      await writeFile(join(dir, name + ".gz"), gzipped);
    rows.push({ name, bytes: body.length, sent: gzipped && gzipped.length < body.length ? gzipped.length : body.length });
  }
  return { version: build.version, rows };
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir) {
    console.error("usage: node pack.mjs DIR");
    process.exit(2);
  }
  const { version, rows } = await pack(dir);
  console.log(`web: file set ${version}; what a first visit downloads (gzipped where the server can):`);
  for (const r of rows)
    console.log(`web:   ${r.name.padEnd(24)} ${kb(r.bytes).padStart(10)} ${kb(r.sent).padStart(10)}`);
  const total = rows.reduce((sum, r) => sum + r.sent, 0), raw = rows.reduce((sum, r) => sum + r.bytes, 0);
  console.log(`web:   ${"all".padEnd(24)} ${kb(raw).padStart(10)} ${kb(total).padStart(10)}`);
}
