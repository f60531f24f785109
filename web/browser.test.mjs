// The built page in headless Chromium (SwiftShader's WebGL 2), served from
// 127.0.0.1: the game starts and draws the rink, a tap starts the level, a
// drag and release shoots, the finished level's progress is saved, and a
// reload finds it again. Nothing may log an error on the way.
//   HOCKEY_WEB_PAGE      the built page's folder (default ../build-web/web)
//   HOCKEY_WEB_VIEWPORT  WIDTHxHEIGHT@RATIO in CSS pixels (default 360x640@2)
//   HOCKEY_WEB_SCREENSHOT  also save the page's picture there
//   CHROMIUM             the browser (default /usr/bin/chromium)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = process.env.HOCKEY_WEB_PAGE || join(here, "..", "build-web", "web");
const [, cssWidth, cssHeight, ratio] = /^(\d+)x(\d+)@([\d.]+)$/.exec(process.env.HOCKEY_WEB_VIEWPORT || "360x640@2")
  .map(Number);
const slow = 180_000; // SwiftShader draws every pixel on the CPU: a small machine is slow

let server, browser, profile, page, address;
const problems = []; // console errors, page errors and failed requests, in order

before(async () => {
  server = await serve(pageDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  profile = await mkdtemp(join(tmpdir(), "hockey-web-"));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile, // a fresh IndexedDB, kept across the reload
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
  page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error")
      problems.push(`console error: ${m.text()} (${m.location().url || "?"})`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  await page.setViewport({ width: cssWidth, height: cssHeight, deviceScaleFactor: ratio, isMobile: true,
                           hasTouch: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile)
    await rm(profile, { recursive: true, force: true });
});

// The game's own account of itself (see src/app/web/WebProbe.cpp).
async function probe() {
  const text = await page.evaluate(() => UTF8ToString(Module.ccall("hockey_probe", "number", [], [])));
  return JSON.parse(text);
}

async function frames() {
  return page.evaluate(() => Module.hockeyFrames || 0);
}

// Waits until the game has drawn `count` more frames, so that input reaches it between steps.
async function nextFrames(count = 2) {
  const now = await frames();
  await page.waitForFunction((n) => Module.hockeyFrames >= n, { timeout: slow }, now + count);
}

async function waitFor(what, condition, timeout = slow) {
  const start = Date.now();
  for (;;) {
    const state = await probe();
    if (condition(state))
      return state;
    if (Date.now() - start > timeout)
      assert.fail(`${what}: not within ${timeout / 1000} s; the game reports ` +
                  JSON.stringify({ ...state, journal: state.journal.map((e) => e.type), view: undefined }));
    await new Promise((done) => setTimeout(done, 100));
  }
}

const journalHas = (type, match = () => true) => (state) =>
  state.journal.some((e) => e.type === type && match(e.fields));

// The classic level: a fresh store would start with the tutorial, which has
// no bot and lasts until the first goal.
async function load() {
  const response = await page.goto(`${address}?scene=ClassicLevel`);
  assert.equal(response.status(), 200, `${address} answered ${response.status()}`);
  await page.waitForFunction(() => window.Module && Module.hockeyFrames >= 1, { timeout: slow })
    .catch((e) => assert.fail(`the game showed no frame: ${e.message}; ${problems.join("; ") || "no error logged"}`));
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The page's picture, read at points of the game's screen (pixels, y up).
async function sample(points) {
  const png = (await page.screenshot({ encoding: "base64" }));
  return page.evaluate(async (data, points) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const game = document.getElementById("canvas");
    const sx = image.width / game.width, sy = image.height / game.height;
    const at = (x, y) => {
      const i = (Math.floor((game.height - 1 - y) * sy) * image.width + Math.floor(x * sx)) * 4;
      return [pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255];
    };
    const grid = [];
    for (let y = 0; y < game.height; y += 8)
      for (let x = 0; x < game.width; x += 8)
        grid.push(at(x, y));
    return { points: points.map(([x, y]) => at(x, y)), grid };
  }, png, points);
}

// The rink as WindowScreenshotTest checks it: a frame that is not uniform,
// ice where the camera puts the ice, each body in its colour (while nothing
// moves: in the menu). The camera may glide: the view counts only when the
// game reports it unchanged around the picture.
async function checkRink(when, { bodies }) {
  const still = (view) => JSON.stringify(bodies ? view : view.ice);
  for (let attempt = 0; ; ++attempt) {
    const view = (await probe()).view;
    assert.ok(view, `${when}: the scene has no main camera`);
    const points = [...view.ice, ...view.bodies.map((b) => b.at)];
    const picture = await sample(points);
    const again = (await probe()).view;
    if (still(again) !== still(view)) {
      assert.ok(attempt < 50, `${when}: the camera or the bodies never held still for a picture`);
      await nextFrames(3);
      continue;
    }
    const lo = [1, 1, 1], hi = [0, 0, 0];
    for (const c of picture.grid)
      for (let k = 0; k < 3; ++k) {
        lo[k] = Math.min(lo[k], c[k]);
        hi[k] = Math.max(hi[k], c[k]);
      }
    assert.ok(distance(lo, hi) > 0.8, `${when}: the frame is nearly uniform (${lo} to ${hi})`);
    const ice = picture.points.slice(0, view.ice.length);
    assert.ok(ice.length > 60, `${when}: only ${ice.length} points of ice are on screen`);
    const onIce = ice.filter((c) => distance(c, view.iceColor) < 0.2).length;
    assert.ok(onIce > ice.length * 0.7, `${when}: ${onIce} of ${ice.length} samples show ice`);
    if (!bodies)
      return;
    assert.equal(view.bodies.length, 3, `${when}: not every body is on screen: ${JSON.stringify(view.bodies)}`);
    view.bodies.forEach((body, i) => {
      const seen = picture.points[view.ice.length + i];
      assert.ok(distance(seen, body.color) < 0.3,
                `${when}: ${body.name} at ${body.at} shows ${seen}, its material is ${body.color}`);
    });
    return;
  }
}

// CSS pixels of a point of the game's screen (pixels, y up).
function css(state, x, y) {
  const [width, height] = state.screen;
  return [(x / width) * cssWidth, (1 - y / height) * cssHeight];
}

test("the page plays a level by touch and keeps its progress over a reload", async () => {
  await load();

  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, expected: [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio],
             scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.ok(Math.abs(size.width - size.expected[0]) < 1 && Math.abs(size.height - size.expected[1]) < 1,
            `the canvas has ${size.width}x${size.height} pixels, the page ${size.expected} device pixels`);
  assert.equal(size.scrolls, false, "the page scrolls");
  let state = await probe();
  assert.deepEqual(state.screen, [size.width, size.height], "the game's screen is not the canvas's size");
  await checkRink("in the menu", { bodies: true });
  if (process.env.HOCKEY_WEB_SCREENSHOT)
    await writeFile(process.env.HOCKEY_WEB_SCREENSHOT, await page.screenshot());
  const saved = state.prefs;

  // A tap on the rink starts the level.
  const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.35);
  await page.touchscreen.tap(x, y);
  state = await waitFor("a tap starts the match", journalHas("match_started"));
  const scales = () => state.journal.filter((e) => e.type === "time_scale").length;
  const before = scales();

  // Press, drag back toward the player's own end and let go: the aim slows time, the release restores it.
  await page.touchscreen.touchStart(x, y);
  await nextFrames();
  for (let step = 1; step <= 5; ++step) {
    await page.touchscreen.touchMove(x, y + step * 20);
    await nextFrames(1);
  }
  state = await waitFor("the press aims in slow motion",
                        (s) => s.journal.filter((e) => e.type === "time_scale").slice(before).some((e) => e.fields.value < 1));
  const aimed = scales();
  await page.touchscreen.touchEnd();
  state = await waitFor("the release shoots at full speed",
                        (s) => s.journal.filter((e) => e.type === "time_scale").slice(aimed).some((e) => e.fields.value === 1));
  await checkRink("after the shot", { bodies: false });

  // The classic match runs its minute on real time; its end pays and moves to the next level.
  const t0 = Date.now(), f0 = await frames();
  state = await waitFor("the match finishes", journalHas("match_finished"), 240_000);
  console.log(`# ${((await frames()) - f0) / ((Date.now() - t0) / 1000)} frames per second at ` +
              `${state.screen[0]}x${state.screen[1]} pixels`);
  const level = (saved.level ?? 0) + 1; // the stored count of levels played
  state = await waitFor("the next level and the reward are saved",
                        (s) => s.prefs.level === level && (s.prefs.coins ?? 0) > (saved.coins ?? 0));
  const progress = state.prefs;
  await page.waitForFunction(() => Module.hockeyDataSync && !Module.hockeyDataSync.busy && Module.hockeyDataSync.copies > 0,
                             { timeout: slow });

  await load();
  state = await probe();
  assert.equal(state.prefs.level, progress.level, "the saved level after a reload");
  assert.equal(state.prefs.coins, progress.coins, "the saved coins after a reload");

  assert.deepEqual(problems, [], "the page logged errors");
});

test("the game pauses while the page is hidden and lifts a held finger", async () => {
  if (!(await page.evaluate(() => window.Module && Module.hockeyFrames >= 1)))
    await load();
  const hide = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  // The browser's own frame callbacks, which go on in headless Chromium while the game must not.
  const browserFrames = (count) => page.evaluate((count) => new Promise((done) => {
    const step = () => (--count > 0 ? requestAnimationFrame(step) : done());
    requestAnimationFrame(step);
  }), count);

  let state = await probe();
  const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.35);
  const scales = () => state.journal.filter((e) => e.type === "time_scale");
  const before = scales().length;
  await page.touchscreen.touchStart(x, y);
  state = await waitFor("the press aims in slow motion", (s) =>
    s.journal.filter((e) => e.type === "time_scale").slice(before).some((e) => e.fields.value < 1));
  const aimed = scales().length;

  await hide(true);
  await browserFrames(2); // the game has seen the page go
  const hiddenAt = await frames();
  await browserFrames(20);
  assert.equal(await frames(), hiddenAt, "the game played on while the page was hidden");

  // Back again: the first frame takes the lifted finger, before the real one leaves the screen.
  await hide(false);
  await nextFrames(3);
  state = await probe();
  assert.ok(scales().slice(aimed).some((e) => e.fields.value === 1),
            "the finger held when the page went away was not lifted for the game");
  await page.touchscreen.touchEnd();
  assert.deepEqual(problems, [], "the page logged errors");
});

test("the page says so when the browser has no WebGL 2", async () => {
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  await bare.goto(address);
  const text = await bare.$eval("#message", (m) => m.textContent);
  assert.match(text, /WebGL 2/);
  assert.equal(await bare.evaluate(() => !!document.querySelector('script[src="hockey.js"]')), false,
               "the game's script loads anyway");
  await bare.close();
});
