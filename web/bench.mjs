// Runs the update's benchmark page (cmake/WebBench.cmake) in headless
// Chromium over a recorded session and prints what the page printed:
//   node bench.mjs BENCH_DIR SESSION.jsonl
//   CHROMIUM  the browser (default /usr/bin/chromium)
import { copyFile, cp, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const [benchDir, session] = process.argv.slice(2);
if (!benchDir || !session) {
  console.error("usage: node bench.mjs BENCH_DIR SESSION.jsonl");
  process.exit(2);
}
const site = await mkdtemp(join(tmpdir(), "hockey-bench-"));
const profile = await mkdtemp(join(tmpdir(), "hockey-bench-profile-"));
let server, browser;
try {
  await cp(benchDir, site, { recursive: true });
  await copyFile(session, join(site, "match.jsonl"));
  server = await serve(site, 0, { isolated: true });
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--headless=new", "--no-sandbox", "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.error("the page: " + error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.benchDone === true, { timeout: 600_000, polling: 500 });
  const { lines, isolated } = await page.evaluate(() => ({ lines: window.benchLines, isolated: crossOriginIsolated }));
  if (!isolated)
    console.log("(the page was not cross-origin isolated: its clock steps by a tenth of a millisecond)");
  for (const text of lines)
    console.log(text);
} finally {
  await browser?.close();
  server?.close();
  await rm(site, { recursive: true, force: true });
  await rm(profile, { recursive: true, force: true });
}
