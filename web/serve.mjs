// Serves the built page on 127.0.0.1: `node serve.mjs DIR [PORT]` prints the
// address; the browser test imports serve() and takes a free port. A file's
// gzipped copy (FILE.gz, made by pack.mjs) goes to a browser that accepts it;
// every answer carries a validator, so that the browser can ask "changed?".
// server.sent lists what was answered: the path, the status and the bytes sent.
// isolated: every answer asks the browser to keep the page cross-origin
// isolated, which gives its clock (performance.now) its finest steps.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

async function found(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

export async function serve(dir, port = 0, { isolated = false } = {}) {
  const root = resolve(dir);
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const answer = (status, headers, body) => {
      response.writeHead(status, headers).end(body);
      sent.push({ path, status, bytes: body ? body.length : 0 });
    };
    if (!file.startsWith(root))
      return answer(403, {});
    const info = await found(file);
    if (!info)
      return answer(404, { "Content-Type": "text/plain" }, Buffer.from("not found: " + path + "\n"));
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "") ? await found(file + ".gz") : null;
    const tag = `"${info.size.toString(16)}-${info.mtimeMs.toString(16)}${gzip ? "-gz" : ""}"`;
    const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
                      ETag: tag, Vary: "Accept-Encoding" };
    if (gzip)
      headers["Content-Encoding"] = "gzip";
    if (isolated)
      Object.assign(headers, { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" });
    if (request.headers["if-none-match"] === tag)
      return answer(304, headers);
    answer(200, headers, await readFile(gzip ? file + ".gz" : file));
  });
  server.sent = sent;
  await new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", done);
  });
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = "8080"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(dir, Number(port));
  console.log(`The game is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops the server)`);
}
