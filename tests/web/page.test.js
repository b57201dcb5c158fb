// The web build played in the system Chromium, headless, as a phone: touch, a small portrait screen
// at twice the pixel ratio. Each case opens the page served from build/web by scripts/web-serve.py
// on a loopback port and reads the running game through the page's test hook (Module.twState).
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const path = require("node:path");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
const chromiumPath = process.env.TIDEWATCH_CHROMIUM || "/usr/bin/chromium";
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Where the title's Play button sits, as a share of the game's portrait picture (540 x 960).
const kPlay = { x: 0.5, y: 0.64 };
// The stick is taken on the beach's lower half, away from the buttons.
const kStick = { x: 0.5, y: 0.7 };

let browser;

// Starts the page's server on a free loopback port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/web-serve.py"), "--dir", path.join(root, "build/web"),
      "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/localhost:(\d+)\//);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => new Promise((done) => {
        if (server.exitCode !== null || server.signalCode !== null) return done();
        server.once("exit", done);
        server.kill("SIGTERM");
      }) });
    });
    server.once("exit", (code) => reject(new Error(`the server stopped (${code}): ${out}`)));
  });
}

// A fresh phone (its own storage) with the page's console and vibrations recorded.
async function openPhone(options = {}) {
  const context = await browser.newContext({ ...phone, ...options.context });
  await context.addInitScript(() => {
    window.twVibrations = [];
    const record = (pattern) => { window.twVibrations.push(pattern); return true; };
    Object.defineProperty(Navigator.prototype, "vibrate", { value: record, configurable: true });
  });
  if (options.init) await context.addInitScript(options.init);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  return { context, page, errors };
}

async function state(page) {
  return page.evaluate(() => Module.twState());
}

async function waitFor(page, predicate, arg, timeout = 30000) {
  await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
}

// Waits for the title screen: the game running, scene 0, a few frames drawn.
async function waitForTitle(page) {
  await waitFor(page, () => window.Module && Module.twStartedAt && Module.twState().scene === 0 &&
    Module.twState().frame > 10);
}

// The game's portrait picture inside the page (CSS pixels): the same fit as the window host's.
function gameRect() {
  const w = phone.viewport.width, h = phone.viewport.height;
  const gw = Math.min(w, (h * 540) / 960), gh = Math.min(h, (w * 960) / 540);
  return { left: (w - gw) / 2, top: (h - gh) / 2, width: gw, height: gh };
}
function at(share) {
  const r = gameRect();
  return { x: r.left + share.x * r.width, y: r.top + share.y * r.height };
}

async function tapPlay(page) {
  const p = at(kPlay);
  await page.touchscreen.tap(p.x, p.y);
  await waitFor(page, () => Module.twState().scene === 1 && Module.twState().lifeguard);
}

// Touches through the browser's own input (the driver's protocol session): points are {x, y, id}.
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// The page hidden as a phone hides it (another app, the screen locked).
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

// Waits until the data folder's copies to IndexedDB have caught up.
async function waitForSync(page) {
  await waitFor(page, () => !Module.twPage.syncing && !Module.twPage.dirty, null, 15000);
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.z - b.z);
}

let site;
before(async () => {
  site = await serve();
  browser = await chromium.launch({ executablePath: chromiumPath, args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
});
after(async () => {
  if (browser) await browser.close();
  if (site) await site.stop();
});

test("the page loads with no console error: the progress bar in bytes, then the title", async () => {
  const { context, page, errors } = await openPhone({
    init: () => {
      window.twProgress = [];
      new MutationObserver(() => {
        const bytes = document.getElementById("bytes");
        if (bytes && bytes.textContent) window.twProgress.push(bytes.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    },
  });
  await page.goto(site.url);
  await waitForTitle(page);
  const progress = await page.evaluate(() => window.twProgress);
  assert.ok(progress.length > 0, "the progress bar showed the download");
  const last = progress[progress.length - 1].match(/^(\d+) \/ (\d+) bytes$/);
  assert.ok(last, `progress in bytes: ${progress[progress.length - 1]}`);
  assert.equal(last[1], last[2], "the download finished");
  assert.equal(await page.isVisible("#loading"), false, "the progress bar gave way to the game");
  assert.equal(await page.isVisible("#message"), false);
  // The canvas is drawn at the device's pixel ratio.
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [phone.viewport.width * 2, phone.viewport.height * 2]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("touch: a tap on Play starts the sound, the first finger steers, a second finger never does", async () => {
  // Headless Chromium plays sound without a touch; a phone's browser holds every audio context
  // suspended until one, as this page's contexts are held here.
  const { context, page, errors } = await openPhone({
    init: () => {
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    },
  });
  await page.goto(site.url);
  await waitForTitle(page);
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  assert.equal(await audio(), "suspended", "no sound before the first touch");
  await tapPlay(page);
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", null, 5000);
  // Let the beach settle (the lifeguard stands still with no finger down).
  await page.waitForTimeout(1500);
  const cdp = await context.newCDPSession(page);
  const start = at(kStick);

  // One finger held still, a second one dragged far: the lifeguard keeps its place.
  const before = await state(page);
  await touch(cdp, "touchStart", [{ ...start, id: 1 }]);
  const other = { x: start.x - 120, y: start.y - 200, id: 2 };
  await touch(cdp, "touchStart", [{ ...start, id: 1 }, other]);
  for (let i = 1; i <= 10; i++) {
    await touch(cdp, "touchMove", [{ ...start, id: 1 }, { x: other.x + 20 * i, y: other.y + 30 * i, id: 2 }]);
    await page.waitForTimeout(60);
  }
  await page.waitForTimeout(500);
  const still = await state(page);
  assert.ok(distance(before, still) < 0.05, `a second finger moved the lifeguard by ${distance(before, still)}`);
  await touch(cdp, "touchEnd", []);

  // One finger dragged and held: the lifeguard walks.
  await touch(cdp, "touchStart", [{ ...start, id: 3 }]);
  for (let i = 1; i <= 8; i++) {
    await touch(cdp, "touchMove", [{ x: start.x + 8 * i, y: start.y - 6 * i, id: 3 }]);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(1200);
  const moved = await state(page);
  assert.ok(distance(still, moved) > 0.5, `the finger moved the lifeguard by only ${distance(still, moved)}`);
  // Every finger lifted: the lifeguard stops.
  await touch(cdp, "touchEnd", []);
  await page.waitForTimeout(400);
  const stopped = await state(page);
  await page.waitForTimeout(600);
  const after = await state(page);
  assert.ok(distance(stopped, after) < 0.05, `the lifeguard walked on by ${distance(stopped, after)} with no finger down`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("saves: a reload keeps the wallet, the tutorial stage and a paid site; hiding writes Statistics.json; a pick-up vibrates", async () => {
  const { context, page, errors } = await openPhone();
  // The autopilot plays until a swimmer has been carried and a site paid.
  await page.goto(site.url + "?autopilot=1&seed=3");
  // The pick-up's vibration comes as the lifeguard takes the swimmer, the carried count once the
  // swimmer has been drawn in: the vibrations of the last two seconds before the count rose.
  let vibrationAtPickUp = false;
  let last = { carried: 0 };
  const history = [];
  const deadline = Date.now() + 150000;
  for (;;) {
    const now = await page.evaluate(() => ({ s: window.Module && Module.calledRun ? Module.twState() : null,
      v: window.twVibrations.length }));
    history.push({ t: Date.now(), v: now.v });
    if (now.s) {
      if (now.s.carried > last.carried) {
        const earlier = history.find((h) => h.t >= Date.now() - 2000);
        if (now.v > earlier.v) vibrationAtPickUp = true;
      }
      last = now.s;
      if (vibrationAtPickUp && now.s.sitesPaid > 0) break;
    }
    assert.ok(Date.now() < deadline, `the autopilot did not get there in time: ${JSON.stringify(last)}`);
    await page.waitForTimeout(100);
  }
  assert.ok(vibrationAtPickUp, "a pick-up called navigator.vibrate");
  const patterns = await page.evaluate(() => window.twVibrations);
  assert.ok(patterns.some((p) => Array.isArray(p) && p.length === 1), "a selection's short pulse");

  // Hidden: paused, the statistics written, the folder copied to IndexedDB at once.
  const statisticsBefore = await page.evaluate(() => {
    try { return FS.stat("/data/Statistics.json").mtime.getTime(); } catch (e) { return 0; }
  });
  await hide(page);
  await waitForSync(page);
  const statistics = await page.evaluate(() => ({
    mtime: FS.stat("/data/Statistics.json").mtime.getTime(),
    text: FS.readFile("/data/Statistics.json", { encoding: "utf8" }),
  }));
  assert.ok(statistics.mtime >= statisticsBefore && statistics.text.length > 2, "Statistics.json written on hide");
  const stored = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/Statistics.json");
      get.onsuccess = () => resolve(get.result ? get.result.contents.length : -1);
      get.onerror = () => reject(get.error);
    };
  }));
  assert.ok(stored > 2, "Statistics.json reached IndexedDB");
  const kept = await state(page);
  assert.ok(kept.sitesPaid > 0 && kept.tutorialStages >= 0);

  // A reload (the autopilot off) comes back to the same wallet, stage and sites.
  await page.goto(site.url);
  await waitForTitle(page);
  await tapPlay(page);
  await page.waitForTimeout(500);
  const back = await state(page);
  assert.equal(back.wallet, kept.wallet, "the wallet survived the reload");
  assert.equal(back.tutorialStages, kept.tutorialStages, "the tutorial stage survived the reload");
  assert.equal(back.sitesPaid, kept.sitesPaid, "the paid site survived the reload");
  assert.deepEqual(errors, []);
  await context.close();
});

test("leaving and coming back: reminders are set for the Notification API while hidden, cancelled on return", async () => {
  const { context, page, errors } = await openPhone({ context: { permissions: ["notifications"] } });
  await page.goto(site.url);
  await waitForTitle(page);
  await tapPlay(page);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => Notification.permission), "granted");
  await hide(page);
  const set = await page.evaluate(() => Module.twPage.reminders.length);
  assert.ok(set > 0, "hiding the page scheduled reminders");
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: false, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  assert.equal(await page.evaluate(() => Module.twPage.reminders.length), 0, "the return cancelled them");
  assert.deepEqual(errors, []);
  await context.close();
});

test("storage refused: the game still plays and says once that progress will not be kept", async () => {
  const { context, page, errors } = await openPhone({
    init: () => {
      Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused", "SecurityError"); } });
    },
  });
  await page.goto(site.url);
  await waitForTitle(page);
  const notice = await page.textContent("#notice");
  assert.match(notice, /progress will not be kept/);
  assert.equal(await page.isVisible("#notice"), true);
  await tapPlay(page);
  await page.waitForTimeout(500);
  assert.equal((await state(page)).lifeguard, true);
  assert.deepEqual(errors, []);
  await context.close();
});

test("installs like an app: the manifest, and a second start with the server stopped", async () => {
  const own = await serve();
  // Stopped on a failure too: a server left running keeps the test run from ending.
  try {
    await installsAndStartsOffline(own);
  } finally {
    await own.stop();
  }
});

async function installsAndStartsOffline(own) {
  const { context, page, errors } = await openPhone();
  await page.goto(own.url);
  await waitForTitle(page);
  const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.display, "fullscreen");
  assert.ok(manifest.icons.some((i) => i.sizes === "512x512"));
  // Cross-origin isolated, for the fine clock of the frame figures; the cached start keeps it.
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  // The worker has cached the build once it is active.
  const deadline = Date.now() + 30000;
  while (!(await page.evaluate(() => caches.keys().then((k) => k.some((n) => n.startsWith("tidewatch-")))))) {
    assert.ok(Date.now() < deadline, "the service worker cached the build");
    await page.waitForTimeout(200);
  }
  await own.stop();
  await page.reload();
  await waitForTitle(page);
  assert.equal(await page.isVisible("#message"), false);
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), true, "isolated when started offline");
  assert.deepEqual(errors.filter((e) => !/Failed to load resource|ERR_CONNECTION_REFUSED/.test(e)), []);
  await context.close();
}
