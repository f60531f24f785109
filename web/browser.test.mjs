// The built page in headless Chromium (SwiftShader's WebGL 2), served from
// 127.0.0.1 out of a copy of the built folder: a first visit is small and
// quick and keeps the files for offline play; offline, the game starts, a tap
// starts the level with sound and full screen, drags (slow, fast, with two
// fingers) aim and shoot, the match plays to its end and its progress is
// saved; back online a rebuilt file set replaces the kept one. The mouse
// plays too, and the sound switch silences the game; the system's wish for
// less motion reaches the game; SHARE on a result panel records the goal
// shown again as a video; a save moved from the
// desktop buys a tournament and leaves its menu by the exit; a second tab waits
// for the first and takes the save over without losing it. Nothing may log
// an error or a warning on the way.
//   HOCKEY_WEB_PAGE      the built page's folder (default ../build-web/web)
//   HOCKEY_WEB_VIEWPORT  WIDTHxHEIGHT@RATIO in CSS pixels (default 360x640@2)
//   HOCKEY_WEB_SCREENSHOT  also save the page's picture there
//   CHROMIUM             the browser (default /usr/bin/chromium)
//   HOCKEY_NATIVE        the desktop build that replays a session recorded in the
//                        page (default ../build/hockey; without it that test is skipped)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import { cp, mkdtemp, readdir, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import puppeteer from "puppeteer-core";
import { pack } from "./pack.mjs";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = process.env.HOCKEY_WEB_PAGE || join(here, "..", "build-web", "web");
const [, cssWidth, cssHeight, ratio] = /^(\d+)x(\d+)@([\d.]+)$/.exec(process.env.HOCKEY_WEB_VIEWPORT || "360x640@2")
  .map(Number);
const native = process.env.HOCKEY_NATIVE || join(here, "..", "build", "hockey");
const slow = 180_000; // SwiftShader draws every pixel on the CPU: a small machine is slow

let server, browser, profile, site, page, cdp, address;
const problems = []; // console errors and warnings, page errors and failed requests, in order

before(async () => {
  site = await mkdtemp(join(tmpdir(), "hockey-site-")); // the test rebuilds its file set
  await cp(pageDir, site, { recursive: true });
  server = await serve(site);
  address = `http://127.0.0.1:${server.address().port}/`;
  profile = await mkdtemp(join(tmpdir(), "hockey-web-"));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile, // a fresh IndexedDB, kept across the reload
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
  await settled(browser);
  page = await openPage(browser);
  cdp = await page.createCDPSession(); // touches sent straight to the browser's input
});

// A visitor's browser has started long before the game's address is typed:
// the first visit waits until this one has finished its own start-up (its
// processes idle for a moment), with nothing of the game's loaded or started.
async function settled(started) {
  const cpu = async () => { // the browser's processes' time so far, in clock ticks
    const stats = new Map();
    for (const pid of (await readdir("/proc")).filter((d) => /^\d+$/.test(d))) {
      const line = await readFile(`/proc/${pid}/stat`, "utf8").catch(() => null);
      if (!line)
        continue;
      const fields = line.slice(line.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(pid), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    }
    const tree = new Set([started.process().pid]);
    for (let grown = true; grown;) {
      grown = false;
      for (const [pid, { parent }] of stats)
        if (!tree.has(pid) && tree.has(parent)) {
          tree.add(pid);
          grown = true;
        }
    }
    return [...tree].reduce((sum, pid) => sum + (stats.get(pid)?.ticks ?? 0), 0);
  };
  if (!existsSync("/proc/self/stat"))
    return;
  const start = Date.now();
  let quiet = 0;
  for (let before = await cpu(); quiet < 3 && Date.now() - start < 20_000;) {
    await new Promise((done) => setTimeout(done, 100));
    const now = await cpu();
    quiet = now - before <= 1 ? quiet + 1 : 0; // at most a hundredth of a second in a tenth
    before = now;
  }
}

// A phone's tab in the browser or in one of its contexts, whose troubles go to `problems`.
async function openPage(context) {
  const opened = await context.newPage();
  opened.on("console", (m) => {
    if (["error", "warn", "warning", "assert"].includes(m.type()))
      problems.push(`console ${m.type()}: ${m.text()} (${m.location().url || "?"})`);
  });
  opened.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  opened.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  await opened.setViewport({ width: cssWidth, height: cssHeight, deviceScaleFactor: ratio, isMobile: true,
                             hasTouch: true });
  return opened;
}

after(async () => {
  await browser?.close();
  server?.close();
  for (const dir of [profile, site])
    if (dir)
      await rm(dir, { recursive: true, force: true });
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

const journalHas = (type, match = () => true, sinceFrame = 0) => (state) =>
  state.journal.some((e) => e.type === type && e.frame >= sinceFrame && match(e.fields));

// The classic level: a fresh store would start with the tutorial, which has
// no bot and lasts until the first goal.
// Returns how long the first frame of the menu took, in ms since the navigation began.
async function load() {
  const response = await page.goto(`${address}?scene=ClassicLevel`);
  assert.equal(response.status(), 200, `${address} answered ${response.status()}`);
  return firstFrame();
}

async function firstFrame() {
  await page.waitForFunction(() => window.Module && Module.hockeyFrames >= 1, { timeout: slow })
    .catch((e) => assert.fail(`the game showed no frame: ${e.message}; ${problems.join("; ") || "no error logged"}`));
  return page.evaluate(() => Module.hockeyFirstFrameAt);
}

// Where the time to the first frame went: the page's own marks and its
// files' downloads, in ms since the navigation began.
async function timeline() {
  const times = await page.evaluate(() => [
    ["the page", performance.getEntriesByType("navigation")[0].responseEnd],
    ...performance.getEntriesByType("resource").filter((e) => /\/hockey\.\w+$/.test(e.name))
      .map((e) => [e.name.replace(/.*\//, ""), e.responseEnd]),
    ...performance.getEntriesByType("mark").filter((m) => m.name.startsWith("hockey: "))
      .map((m) => [m.name.slice(8), m.startTime]),
  ]);
  return times.sort((a, b) => a[1] - b[1]).map(([what, at]) => `${what} ${at.toFixed(0)}`).join(", ");
}

// What the page's audio has taken so far (see src/app/web/WebSound.cpp).
async function sound() {
  return page.evaluate(() => {
    const s = window.Module && Module.hockeySound;
    return s ? { state: s.context ? s.context.state : "none", buffers: s.buffers, loud: s.loud } : null;
  });
}

async function waitForSound(what, condition, timeout = slow) {
  await page.waitForFunction((condition) => {
    const s = window.Module && Module.hockeySound;
    return s && new Function("s", `return ${condition}`)({ state: s.context && s.context.state, ...s });
  }, { timeout }, condition).catch(async () => assert.fail(`${what}: the page's audio shows ${JSON.stringify(await sound())}`));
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

// A press and moves of the touch, with a frame between the moves, or all
// sent at once (a fast drag: the page gets them faster than it draws).
// Returns the touch and how many frames the moves took.
async function drag(from, by, { steps = 5, fast = false } = {}) {
  const touch = await page.touchscreen.touchStart(...from);
  await nextFrames();
  const at = (step) => [from[0] + (by[0] * step) / steps, from[1] + (by[1] * step) / steps];
  const start = await frames();
  if (fast) {
    await Promise.all(Array.from({ length: steps }, (_, i) => touch.move(...at(i + 1))));
  } else {
    for (let step = 1; step <= steps; ++step) {
      await touch.move(...at(step));
      await nextFrames(1);
    }
  }
  return { touch, frames: (await frames()) - start };
}

// Where a button that takes a press now is, in CSS pixels.
async function button(name) {
  const state = await waitFor(`the ${name} takes a click`, (s) => s.buttons.some((b) => b.name === name));
  return css(state, ...state.buttons.find((b) => b.name === name).at);
}

const scaleEntries = (state) => state.journal.filter((e) => e.type === "time_scale");

// Waits for the aim (time slowed) after `count` time-scale entries, then for the release after that.
async function aimed(what, count) {
  const state = await waitFor(`${what}: the press aims in slow motion`,
                              (s) => scaleEntries(s).slice(count).some((e) => e.fields.value < 1));
  return scaleEntries(state).length;
}
async function released(what, count) {
  const state = await waitFor(`${what}: the release shoots at full speed`,
                              (s) => scaleEntries(s).slice(count).some((e) => e.fields.value === 1));
  return scaleEntries(state).length;
}

test("a first visit is small and quick; offline the page plays a level by touch and keeps its progress; " +
     "a new build replaces the kept files", async () => {
  const firstVisit = await load();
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

  // The first visit ends once the service worker keeps the files: everything the server sent until then.
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: slow });
  const sent = server.sent.filter((r) => r.status === 200).reduce((sum, r) => sum + r.bytes, 0);
  const wasm = (await stat(join(site, "hockey.wasm"))).size;
  console.log(`# first visit: ${(sent / 1e6).toFixed(3)} MB sent (${server.sent.length} answers), ` +
              `hockey.wasm ${(wasm / 1e6).toFixed(3)} MB, the menu's first frame ${firstVisit.toFixed(0)} ms after the navigation ` +
              `(${await timeline()})`);
  assert.ok(sent <= 1.0e6, `a first visit downloads ${sent} bytes`);
  assert.ok(wasm <= 1.9e6, `hockey.wasm has ${wasm} bytes`);
  assert.ok(firstVisit < 3000, `on the first visit the menu's first frame came ${firstVisit} ms after the navigation`);
  const saved = state.prefs;

  // Offline: the kept files start the game, and the server hears nothing.
  await page.setOfflineMode(true);
  const asked = server.sent.length;
  const offline = await load();
  console.log(`# offline: the menu's first frame ${offline.toFixed(0)} ms after the navigation (${await timeline()})`);
  assert.equal(server.sent.length, asked, "the page asked the server for files while offline");
  // The game's own start, with no download in it (the first visit's also waits for the network).
  assert.ok(offline < 3000, `offline, the menu's first frame came ${offline} ms after the navigation`);

  // A tap on the rink starts the level, the sound and full screen.
  state = await probe();
  const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.35);
  await page.touchscreen.tap(x, y);
  state = await waitFor("a tap starts the match", journalHas("match_started"));
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), true, "the first tap did not enter full screen");
  await waitForSound("the first tap starts the sound", "s.state === 'running' && s.buffers > 0");
  let scales = scaleEntries(state).length;

  // Press, drag back toward the player's own end and let go: the aim slows
  // time, the release restores it, and the shot sounds.
  const loud = (await sound()).loud;
  let { touch } = await drag([x, y], [0, 100]);
  scales = await aimed("a drag", scales);
  await touch.end();
  scales = await released("a drag", scales);
  await waitForSound("the shot sounds", `s.loud > ${loud}`);
  await checkRink("after the shot", { bodies: false });

  // A fast drag: every move within one frame.
  const fast = await drag([x, y], [0, 100], { steps: 12, fast: true });
  scales = await aimed("a fast drag", scales);
  await fast.touch.end();
  scales = await released("a fast drag", scales);
  assert.ok(fast.frames < 6, `the fast drag's 12 moves took ${fast.frames} frames`);
  assert.deepEqual(problems, [], "the fast drag logged errors or warnings");

  // A flick: the press, its moves and the release all at once, through the
  // browser's own touch input, faster than a frame.
  const flick = [{ type: "touchStart", touchPoints: [{ x, y, id: 7 }] },
                 ...Array.from({ length: 8 }, (_, i) => ({ type: "touchMove", touchPoints: [{ x, y: y + 12 * (i + 1), id: 7 }] })),
                 { type: "touchEnd", touchPoints: [] }];
  const flicked = await frames();
  await Promise.all(flick.map((e) => cdp.send("Input.dispatchTouchEvent", e)));
  const took = (await frames()) - flicked;
  assert.ok(took < 6, `the flick's ${flick.length} touch events took ${took} frames`);
  state = await waitFor("a flick aims and shoots", (s) => {
    const values = scaleEntries(s).slice(scales).map((e) => e.fields.value);
    return values.some((v, i) => v < 1 && values.slice(i).includes(1));
  });
  scales = scaleEntries(state).length;

  // Two fingers: the second restarts the aim, the first release ends the touch.
  const first = await page.touchscreen.touchStart(x, y);
  await nextFrames();
  const second = await page.touchscreen.touchStart(x - 60, y + 40);
  for (let step = 1; step <= 4; ++step) {
    await Promise.all([second.move(x - 60, y + 40 + step * 20), first.move(x, y + step * 10)]);
    await nextFrames(1);
  }
  scales = await aimed("two fingers", scales);
  await first.end();
  scales = await released("two fingers", scales);
  await second.end();
  assert.deepEqual(problems, [], "the flick or the two fingers logged errors or warnings");

  // A touch that the browser sends uncancelable (it does so while it
  // scrolls or flings) still aims and shoots, and nobody tries to cancel it:
  // Chromium would log a warning for each try. Its warning comes only for
  // the browser's own touches, so the tries are counted here instead.
  const uncancelable = (type, dy) => page.evaluate((type, x, y) => {
    const canvas = document.getElementById("canvas");
    const touch = new Touch({ identifier: 42, target: canvas, clientX: x, clientY: y });
    const tries = [];
    const cancel = TouchEvent.prototype.preventDefault;
    TouchEvent.prototype.preventDefault = function () {
      tries.push(this.type);
      return cancel.call(this);
    };
    try {
      const touches = type === "touchstart" ? [touch] : [];
      canvas.dispatchEvent(new TouchEvent(type, { cancelable: false, bubbles: true, touches, targetTouches: touches,
                                                  changedTouches: [touch] }));
    } finally {
      TouchEvent.prototype.preventDefault = cancel;
    }
    return tries;
  }, type, x, y + dy);
  assert.deepEqual(await uncancelable("touchstart", 0), [], "an uncancelable touchstart was cancelled");
  scales = await aimed("an uncancelable touch", scales);
  assert.deepEqual(await uncancelable("touchend", 80), [], "an uncancelable touchend was cancelled");
  scales = await released("an uncancelable touch", scales);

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
  // The result panel's button, clicked with the mouse, goes on to the next level.
  const clicked = await frames();
  await page.mouse.click(...(await button("NextButton")));
  await waitFor("NEXT loads the next level", journalHas("scene_loaded", () => true, clicked));
  // Its menu offers the tournament: a tap opens the buy panel, whose buy
  // button does not take a press (one level pays fewer coins than the
  // price), and whose close button, clicked, leads back to the menu.
  const offered = await frames();
  await page.touchscreen.tap(...(await button("TournamentButton")));
  await waitFor("the tournament button opens the buy panel", journalHas("panel_opened", (f) => f.name === "BuyPanel", offered));
  const close = await button("CloseButton");
  assert.equal((await probe()).buttons.some((b) => b.name === "BuyButton"), false, "the buy button takes a press without the coins");
  await page.mouse.click(...close);
  state = await waitFor("the buy panel's close button leads back to the menu", (s) =>
    s.buttons.some((b) => b.name === "TournamentButton") && !s.buttons.some((b) => b.name === "CloseButton"));
  assert.equal(state.journal.some((e) => e.type === "coins" && e.frame >= offered), false,
               "the buy button spent coins that the player does not have");
  assert.equal(state.prefs.coins, progress.coins, "the coins after the buy panel");

  // Back online with a rebuilt file set: the next visit starts on the kept
  // files, takes the new set whole, and the page starts again on it.
  await page.setOfflineMode(false);
  const index = await readFile(join(site, "index.html"), "utf8");
  await writeFile(join(site, "index.html"), index.replace("<head>", '<head>\n<meta name="hockey-build" content="rebuilt">'));
  const { version } = await pack(site);
  await page.goto(`${address}?scene=ClassicLevel`);
  const start = Date.now();
  for (;;) {
    const now = await page.evaluate(async () => ({ rebuilt: !!document.querySelector('meta[name="hockey-build"]'),
                                                   caches: await caches.keys() })).catch(() => null);
    if (now && now.rebuilt && now.caches.length === 1)
      break;
    assert.ok(Date.now() - start < slow, `the rebuilt page never came: ${JSON.stringify(now)}`);
    await new Promise((done) => setTimeout(done, 200));
  }
  assert.deepEqual(await page.evaluate(() => caches.keys()), [`hockey-${version}`], "the kept files are not the new build's");
  await firstFrame();
  state = await probe();
  assert.equal(state.prefs.level, progress.level, "the saved level after the new build came");
  assert.equal(state.prefs.coins, progress.coins, "the saved coins after the new build came");

  assert.deepEqual(problems, [], "the page logged errors or warnings");
});

test("the game pauses and falls silent while the page is hidden, and lifts a held finger", async () => {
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
  await page.touchscreen.tap(x, y); // starts the match and the sound
  state = await waitFor("a tap starts the match", journalHas("match_started"));
  await waitForSound("the tap starts the sound", "s.state === 'running' && s.buffers > 0");
  const scales = () => scaleEntries(state);
  const before = scales().length;
  await page.touchscreen.touchStart(x, y);
  state = await waitFor("the press aims in slow motion", (s) =>
    scaleEntries(s).slice(before).some((e) => e.fields.value < 1));
  const aimed = scales().length;

  await hide(true);
  await browserFrames(2); // the game has seen the page go
  const hiddenAt = await frames();
  await waitForSound("the hidden page's audio is suspended", "s.state === 'suspended'");
  const silent = await sound();
  await browserFrames(20);
  assert.equal(await frames(), hiddenAt, "the game played on while the page was hidden");
  assert.deepEqual(await sound(), silent, "the page's audio took buffers while the page was hidden");

  // Back again: the first frame takes the lifted finger, before the real one leaves the screen.
  await hide(false);
  await nextFrames(3);
  await waitForSound("the shown page's audio runs again", `s.state === 'running' && s.buffers > ${silent.buffers}`);
  state = await probe();
  assert.ok(scales().slice(aimed).some((e) => e.fields.value === 1),
            "the finger held when the page went away was not lifted for the game");
  await page.touchscreen.touchEnd();
  assert.deepEqual(problems, [], "the page logged errors or warnings");
});

test("the system's wish for less motion reaches the game as it changes", async () => {
  if (!(await page.evaluate(() => window.Module && Module.hockeyFrames >= 1)))
    await load();
  for (const [value, reduced] of [["reduce", true], ["no-preference", false]]) {
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value }]);
    await waitFor(`prefers-reduced-motion: ${value}`, (s) => s.reducedMotion === reduced);
  }
  assert.deepEqual(problems, [], "the page logged errors or warnings");
});

test("the mouse plays: it clicks the menu's sound switch, starts the level, aims and shoots, all in silence", async () => {
  await load();
  const soundKey = async () => (await probe()).prefs.sound;
  const on = (await soundKey()) ?? 1;
  assert.notEqual(on, 0, "sound is off before the test turned it off");

  // Off: the click (which starts the page's audio) turns it off and saves it.
  await page.mouse.click(...(await button("SoundButton")));
  await waitFor("the switch turns sound off", (s) => s.prefs.sound === 0);
  await waitForSound("the click starts the sound", "s.state === 'running' && s.buffers > 0");
  await new Promise((done) => setTimeout(done, 500)); // the click's own sound fades
  const quiet = await sound();

  // A click on the rink starts the match; press, drag and release shoot. The whistle and the shot stay silent.
  let state = await probe();
  const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.35);
  const clicked = scaleEntries(await probe()).length;
  await page.mouse.click(x, y);
  await waitFor("a click starts the match", journalHas("match_started"));
  let scales = await released("the starting click", clicked); // the game has taken the click's release
  await page.mouse.move(x, y);
  await page.mouse.down();
  await nextFrames();
  for (let step = 1; step <= 5; ++step) {
    await page.mouse.move(x, y + step * 20);
    await nextFrames(1);
  }
  scales = await aimed("a mouse drag", scales);
  await page.mouse.up();
  scales = await released("a mouse drag", scales);
  await waitForSound("the page's audio plays on", `s.buffers > ${quiet.buffers + 20}`);
  assert.equal((await sound()).loud, quiet.loud, "something sounded while sound was off");

  // On again, from the menu of a fresh start: the click sounds.
  await load();
  await page.mouse.click(...(await button("SoundButton")));
  await waitFor("the switch turns sound on", (s) => s.prefs.sound !== 0 && s.prefs.sound !== undefined);
  await waitForSound("the switch's click sounds", "s.loud > 0");
  assert.deepEqual(problems, [], "the page logged errors or warnings");
});

// Waits for the one finished download in the folder.
async function downloaded(folder, ending = ".jsonl") {
  const start = Date.now();
  for (;;) {
    const files = (await readdir(folder)).filter((f) => f.endsWith(ending));
    if (files.length === 1)
      return join(folder, files[0]);
    assert.ok(files.length === 0 && Date.now() - start < slow, `the folder of downloads holds ${JSON.stringify(files)}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

test("a session recorded in the page, saved from the debug selector, replays on the desktop to the same events",
     { skip: existsSync(native) ? false : `no desktop build at ${native} (HOCKEY_NATIVE)` }, async () => {
  const downloads = await mkdtemp(join(tmpdir(), "hockey-downloads-"));
  try {
    await cdp.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.goto(`${address}?scene=ClassicLevel&record`);
    await firstFrame();
    let state = await probe();
    const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.35);
    await page.touchscreen.tap(x, y);
    state = await waitFor("a tap starts the match", journalHas("match_started"));
    let scales = scaleEntries(state).length;
    const { touch } = await drag([x, y], [-40, 100]);
    scales = await aimed("a recorded drag", scales);
    await touch.end();
    await released("a recorded drag", scales);
    // Physics in the recording: a player reaches the puck.
    await waitFor("a player takes the puck", journalHas("puck_owned"));
    await nextFrames(10);

    // The selector's last entry offers the recording as it stands.
    const selector = (s) => s.dropdowns.find((d) => d.name === "LevelSelect");
    state = await waitFor("the level selector takes a press", (s) => selector(s));
    await page.mouse.click(...css(state, ...selector(state).at));
    state = await waitFor("the level selector opens", (s) => selector(s)?.expanded);
    const save = selector(state).options.at(-1);
    assert.equal(save.text, "Save session", `the selector's last entry: ${JSON.stringify(selector(state).options)}`);
    await page.mouse.click(...css(state, ...save.at));
    const file = await downloaded(downloads);
    const played = (await probe()).journal;
    state = await waitFor("the selector closes on the same scene", (s) => !selector(s)?.expanded);
    assert.equal(state.scene, "ClassicLevel", "saving the session loaded another scene");

    // The desktop plays the file's frames again: what the page's journal
    // holds of those frames, the replay reports, in order and value.
    const lines = (await readFile(file, "utf8")).trim().split("\n").map((l) => JSON.parse(l));
    assert.equal(lines[0].scene, "ClassicLevel");
    assert.equal(lines[0].debug, true);
    const last = lines.at(-1).frame;
    assert.ok(last > 30 && lines.some((l) => l.events?.some((e) => e.type === "move")),
              `the recording holds ${last} frames and no drag`);
    const report = join(downloads, "report.json");
    await promisify(execFile)(native, ["--headless", "--replay", file, "--report", report]);
    const fields = ({ frame, t, game_time, type, ...rest }) => rest;
    const replayed = JSON.parse(await readFile(report, "utf8")).events.map((e) => ({ frame: e.frame, type: e.type, fields: fields(e) }));
    const seen = played.filter((e) => e.frame <= last).map(({ frame, type, fields }) => ({ frame, type, fields }));
    for (const [type, match] of [["match_started", () => true], ["time_scale", (f) => f.value < 1], ["puck_owned", () => true]])
      assert.ok(seen.some((e) => e.type === type && match(e.fields)), `the recording's frames hold no ${type}: ${JSON.stringify(seen)}`);
    assert.deepEqual(replayed.filter((e) => e.frame <= last), seen, "the desktop's replay differs from the page's session");
    console.log(`# the page's session: ${last} frames, ${seen.length} events, the same in the desktop's replay`);
    assert.deepEqual(problems, [], "the page logged errors or warnings");
  } finally {
    await rm(downloads, { recursive: true, force: true });
  }
});

// The tutorial's goal, shared from its result panel: the page records the
// goal shown again from the canvas, with the game's sound, and a browser
// that cannot share files downloads the video, which lasts as the replay did.
test("SHARE on the result panel records the goal shown again, with its sound, and downloads the video", async () => {
  const downloads = await mkdtemp(join(tmpdir(), "hockey-clips-"));
  try {
    await cdp.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.goto(`${address}?scene=TutorialLevel`);
    await firstFrame();
    let state = await probe();
    // Shots straight up the middle until one goes in: the tutorial has no bot.
    const [x, y] = css(state, state.screen[0] / 2, state.screen[1] * 0.42);
    const goal = journalHas("match_finished", (f) => f.user > 0);
    for (let shot = 0; !goal(state); ++shot) {
      assert.ok(shot < 20, `twenty shots and no goal: ${JSON.stringify(state.journal.map((e) => e.type))}`);
      const { touch } = await drag([x, y], [0, 100]);
      await nextFrames(10);
      await touch.end();
      await nextFrames(60);
      state = await probe();
    }
    const shared = await frames();
    await page.touchscreen.tap(...(await button("ClipButton")));
    state = await waitFor("SHARE shows the goal again", journalHas("goal_replay_started", () => true, shared));
    const file = await downloaded(downloads, ".webm");
    await waitFor("the replay ends", journalHas("goal_replay_ended", () => true, shared));
    // The game asks for the replay's length, the seconds of play it kept.
    const clip = await page.evaluate(() => Module.hockeyLastClip);
    assert.equal(clip.handed, "downloaded", `the clip was ${clip.handed}`);
    const replayed = clip.seconds;
    assert.ok(replayed > 2, `the replay lasts ${replayed} s`);

    const { stdout } = await promisify(execFile)("ffprobe", ["-v", "error", "-show_entries",
      "stream=codec_type:packet=pts_time,stream_index", "-of", "json", file]);
    const { streams, packets } = JSON.parse(stdout);
    const video = streams.findIndex((st) => st.codec_type === "video");
    assert.ok(video >= 0 && streams.some((st) => st.codec_type === "audio"),
              `the clip's streams: ${JSON.stringify(streams)}`);
    // The recording's own clock, from its start: the sound runs on to its end, the frames come as drawn.
    // The frames come as the page draws them, a few a second on a busy machine's software GL, to the end.
    const pictures = packets.filter((p) => p.stream_index === video).map((p) => Number(p.pts_time));
    const lasts = Math.max(...packets.map((p) => Number(p.pts_time)));
    console.log(`# the shared clip: ${(await stat(file)).size} bytes, ${pictures.length} frames, the last at ` +
                `${Math.max(...pictures).toFixed(2)} s of ${lasts.toFixed(2)} s; the replay ${replayed.toFixed(2)} s`);
    assert.ok(Math.abs(lasts - replayed) < 0.5, `the clip lasts ${lasts} s, the replay ${replayed} s`);
    assert.ok(pictures.length >= replayed && Math.max(...pictures) > replayed - 1,
              `${pictures.length} frames up to ${Math.max(...pictures)} s in a ${replayed} s replay`);
    assert.deepEqual(problems, [], "the page logged errors or warnings");
  } finally {
    await rm(downloads, { recursive: true, force: true });
  }
});

// Puts a file into the page's data folder as the page keeps it between
// visits: in IndexedDB, in the layout of the browser build's file system
// (a database named after the folder, one record per file under its path).
// Run on a page of the game's address before the game starts there.
function keepInDataFolder(name, bytes) {
  return page.evaluate((name, bytes) => new Promise((done, fail) => {
    const open = indexedDB.open("/data", 21);
    open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction("FILE_DATA", "readwrite");
      write.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) },
                                         `/data/${name}`);
      write.oncomplete = () => done(open.result.close());
      write.onerror = () => fail(write.error);
    };
  }), name, [...bytes]);
}

test("a save moved from the desktop buys a tournament with the mouse, and the tournament menu's exit keeps it",
     { skip: existsSync(native) ? false : `no desktop build at ${native} (HOCKEY_NATIVE)` }, async () => {
  // The desktop plays the first level's menu with a hundred coins and one
  // level behind it, enough for the first league, and keeps that in its data folder.
  const desktop = await mkdtemp(join(tmpdir(), "hockey-desktop-"));
  const context = await browser.createBrowserContext(); // another browser's storage: no save of its own
  const kept = page;
  try {
    const script = join(desktop, "progress.json");
    await writeFile(script, JSON.stringify({ prefs: { level: 1, coins: 100 } }));
    await promisify(execFile)(native, ["--headless", "--scene", "ClassicLevel", "--data-dir", join(desktop, "data"),
                                       "--input", script, "--frames", "10"]);
    const save = await readFile(join(desktop, "data", "prefs.sqlite"));

    // Its store goes into the page's data folder before the game first starts there.
    page = await openPage(context);
    await page.setRequestInterception(true); // a blank page of the game's address, made here
    page.once("request", (r) => r.respond({ contentType: "text/html", body: '<!doctype html><link rel="icon" href="data:,">' }));
    await page.goto(`${address}blank.html`);
    await page.setRequestInterception(false);
    await keepInDataFolder("prefs.sqlite", save);
    await load();
    let state = await probe();
    assert.deepEqual(state.prefs, { coins: 100, level: 1 }, "the page does not play on the desktop's save");

    // The tournament button opens the buy panel; a team is chosen from its
    // list, the buy button asks, and the yes pays and starts the tournament.
    let since = await frames();
    await page.mouse.click(...(await button("TournamentButton")));
    await waitFor("the tournament button opens the buy panel", journalHas("panel_opened", (f) => f.name === "BuyPanel", since));
    const teams = (s) => s.dropdowns.find((d) => d.name === "Teams");
    state = await waitFor("the buy panel asks for a team", (s) => teams(s));
    await page.mouse.click(...css(state, ...teams(state).at));
    state = await waitFor("the team list opens", (s) => teams(s)?.expanded);
    const team = 3; // not the one chosen already
    const chosen = teams(state).options[team];
    await page.mouse.click(...css(state, ...chosen.at));
    state = await waitFor(`the team list closes on ${chosen.text}`, (s) => teams(s) && !teams(s).expanded);
    await page.mouse.click(...(await button("BuyButton")));
    await page.mouse.click(...(await button("ConfirmButton")));
    state = await waitFor("the yes starts the tournament", (s) => s.scene === "Tournament");
    const paid = state.journal.filter((e) => e.type === "coins" && e.frame >= since);
    assert.deepEqual(paid.map((e) => [e.fields.amount, e.fields.balance, e.fields.source]), [[-100, 0, "purchase"]],
                     "the tournament's price");
    state = await waitFor("the tournament is saved", (s) => typeof s.prefs.tournament === "string");
    const tournament = state.prefs.tournament;
    assert.equal(state.prefs.tournamentTeamId, team, `the saved team is not ${chosen.text}`);
    assert.equal(JSON.parse(tournament).UserTeamId, team, `the tournament is not played by ${chosen.text}`);
    assert.equal(JSON.parse(tournament).UserMatchesPlayed, 0);

    // The tournament menu's exit leads back to the arcade level's menu, and the tournament stays saved.
    since = await frames();
    await page.mouse.click(...(await button("ExitButton")));
    state = await waitFor("the exit leads back to the arcade menu", (s) =>
      s.journal.some((e) => e.type === "scene_loaded" && e.frame >= since && e.fields.name !== "Tournament") &&
      s.buttons.some((b) => b.name === "TournamentButton"));
    assert.notEqual(state.scene, "Tournament");
    assert.equal(state.prefs.tournament, tournament, "the exit changed the saved tournament");
    assert.equal(state.prefs.coins, 0, "the coins after the exit");

    // Kept over a reload too: the arcade menu's tournament button enters it again, with no new purchase.
    await page.waitForFunction(() => Module.hockeyDataSync && !Module.hockeyDataSync.busy && Module.hockeyDataSync.copies > 0,
                               { timeout: slow });
    await load();
    assert.equal((await probe()).prefs.tournament, tournament, "the saved tournament after a reload");
    since = await frames();
    await page.mouse.click(...(await button("TournamentButton")));
    state = await waitFor("the tournament button enters the saved tournament", (s) => s.scene === "Tournament");
    assert.equal(state.journal.some((e) => e.type === "coins" && e.frame >= since), false, "entering it paid again");
    assert.deepEqual(problems, [], "the page logged errors or warnings");
  } finally {
    page = kept;
    await context.close();
    await rm(desktop, { recursive: true, force: true });
  }
});

// Two tabs of one browser share the save in IndexedDB but each plays on its
// own copy of it: only one may write it.
test("the game open in a second tab waits for the first, takes the save over on a tap and loses nothing", async () => {
  const context = await browser.createBrowserContext(); // a save of its own
  const kept = page;
  const notice = (tab) => tab.evaluate(() => document.getElementById("hockey-other-tab")?.textContent ?? null);
  try {
    const first = page = await openPage(context);
    await load();
    const second = await openPage(context);
    await second.goto(`${address}?scene=ClassicLevel`);
    await second.waitForFunction(() => document.getElementById("hockey-other-tab"), { timeout: slow });
    assert.match(await notice(second), /^The game is open in another tab/);
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal(await second.evaluate(() => Module.hockeyFrames || 0), 0, "the waiting tab plays");

    // The first tab, shown again, saves a step (the sound switch), copied to IndexedDB.
    await first.bringToFront();
    await page.mouse.click(...(await button("SoundButton")));
    await waitFor("the switch turns sound off", (s) => s.prefs.sound === 0);
    await page.waitForFunction(() => !Module.hockeyDataSync.busy && Module.hockeyDataSync.copies > 0, { timeout: slow });

    // A tap on the second tab takes the save over: it plays with what the first saved.
    await second.bringToFront();
    await second.tap("#hockey-other-tab");
    page = second;
    await firstFrame();
    assert.equal((await probe()).prefs.sound, 0, "the second tab lost the first tab's step");
    assert.equal(await notice(second), null);

    // The first says so and writes no more, even when it is hidden (as it is now, behind the second).
    await first.waitForFunction(() => document.getElementById("hockey-other-tab") && !Module.hockeyDataSync.busy,
                                { timeout: slow });
    assert.match(await notice(first), /^The game is open in another tab/);
    const copies = await first.evaluate(() => Module.hockeyDataSync.copies);
    await first.evaluate(() => Module.hockeySyncData());
    await first.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    assert.equal(await first.evaluate(() => Module.hockeyDataSync.copies), copies, "the first tab still copies its save");

    // The second tab copies its save when it is hidden, without a step.
    const before = await second.evaluate(() => Module.hockeyDataSync.copies);
    await second.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await second.waitForFunction((n) => Module.hockeyDataSync.copies > n && !Module.hockeyDataSync.busy,
                                 { timeout: slow }, before);
    assert.deepEqual(problems, [], "the page logged errors or warnings");
  } finally {
    page = kept;
    await context.close();
  }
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
