// The web build's figures (`make web-numbers`), printed, never asserted: the download gzip-compressed,
// the start from navigation to the title screen, and the game's update time per frame in the browser
// against the native build's in the same autopilot run (headless, and in the window at 60 frames a
// second as the page runs), then with the CPU throttled 4x for a phone.
//   NUMBERS_SECONDS (default 300): the length of each autopilot run, in seconds.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { spawn, execFileSync } = require("node:child_process");
const os = require("node:os");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
const web = path.join(root, "build/web");
const seconds = Number(process.env.NUMBERS_SECONDS || 300);
const seed = 1;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/web-serve.py"), "--dir", web, "--port", "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/localhost:(\d+)\//);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill("SIGTERM") });
    });
    server.once("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

function downloadSize() {
  const files = ["tidewatch.wasm", "tidewatch.js", "tidewatch.data"];
  const sizes = {};
  let total = 0;
  for (const f of files) {
    const raw = fs.readFileSync(path.join(web, f));
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    sizes[f] = { raw: raw.length, gzip: gz };
    total += gz;
  }
  return { files: sizes, gzipTotal: total };
}

// Milliseconds from navigation to the title's first frame, on a fresh phone (nothing cached).
async function startTime(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.twFirstFrameAt, null, { timeout: 60000, polling: 50 });
  const ms = await page.evaluate(() => Module.twFirstFrameAt);
  await context.close();
  return ms;
}

// The autopilot's run in the browser: the page's own figures of the update time per frame.
async function browserRun(browser, url, throttle) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  }
  // Each frame steps 1/60 s as the headless run does, so both play the same run.
  await page.goto(`${url}?autopilot=1&fixedstep=1&seed=${seed}`);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.twState().scene === 1, null,
    { timeout: 120000, polling: 200 });
  await page.evaluate(() => Module._tw_web_reset_frame_times());
  // Unthrottled, as many frames as the native run (the page may draw fewer than 60 a second);
  // throttled, as long as the native run lasts in game time, or three times that in real time.
  const frames = seconds * 60, until = Date.now() + seconds * 3000;
  let state = await page.evaluate(() => Module.twState());
  while (state.times.frames < frames && Date.now() < until) {
    await page.waitForTimeout(1000);
    state = await page.evaluate(() => Module.twState());
  }
  await context.close();
  return state.times;
}

function summaryTimes(s) {
  return { frames: s.frames, meanMs: s.frame_us_mean / 1000, p50Ms: s.frame_us_p50 / 1000, p99Ms: s.frame_us_p99 / 1000,
    worstMs: s.frame_us_max / 1000, shareOver8Ms: s.frame_share_over_8ms };
}
const headlessArgs = ["--headless", "--autopilot", "--seconds", String(seconds), "--seed", String(seed)];

// The same run on the native build, headless: its summary's update times (after the first second).
function nativeRun() {
  const binary = path.join(root, "build/release/tidewatch");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidewatch-numbers-"));
  const summaryPath = path.join(dir, "summary.json");
  execFileSync(binary, [...headlessArgs, "--data-dir", path.join(dir, "data"), "--summary-json", summaryPath],
    { encoding: "utf8" });
  const s = JSON.parse(fs.readFileSync(summaryPath, "utf8"));
  fs.rmSync(dir, { recursive: true, force: true });
  return summaryTimes(s);
}

// The same headless run compiled to WebAssembly and run by Node (Chromium's WebAssembly engine),
// built beside the page by scripts/web-test.sh: the code's own cost against native, frames one
// after another in both. Its files live in memory; the summary comes out on stdout.
function wasmRun() {
  const dir = path.join(root, "build/web-cmake");
  const out = execFileSync("node", ["--no-experimental-fetch", "tidewatch_node.js", ...headlessArgs, "--data-dir", "/data",
    "--summary-json", "/dev/stdout"], { cwd: dir, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const line = out.split("\n").find((l) => l.startsWith("{"));
  return summaryTimes(JSON.parse(line));
}

// The same run in the native window host, as the page runs it: a frame every 1/60 s with the
// picture drawn between (under a virtual X display), its figures from the host's closing log line.
// The figure to hold the browser's against: the same code on the same machine takes several times
// as long per frame when it runs once every 1/60 s with drawing between as when frames follow one
// another at once (the processor's caches and clock are no longer the game's alone).
function nativeWindowRun() {
  const binary = path.join(root, "build/release/tidewatch");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tidewatch-numbers-"));
  try {
    execFileSync("xvfb-run", ["-a", binary, "--autopilot", "--fixed-step", "--scene", "1", "--seconds", String(seconds + 1),
      "--seed", String(seed), "--data-dir", dir], { stdio: "ignore" });
  } catch (e) {
    return null;
  }
  const log = fs.readFileSync(path.join(dir, "tidewatch.log"), "utf8");
  fs.rmSync(dir, { recursive: true, force: true });
  const m = log.match(/update median ([\d.]+) us, 99th percentile ([\d.]+) us, worst ([\d.]+) us, mean ([\d.]+) us over (\d+) frames, ([\d.]+) % over 8 ms/);
  if (!m) return null;
  return { frames: Number(m[5]), meanMs: m[4] / 1000, p50Ms: m[1] / 1000, p99Ms: m[2] / 1000, worstMs: m[3] / 1000,
    shareOver8Ms: m[6] / 100 };
}

function row(name, t) {
  return `${name.padEnd(26)} frames ${String(t.frames).padStart(6)}  mean ${t.meanMs.toFixed(3)} ms  p99 ${t.p99Ms.toFixed(3)} ms` +
    `  worst ${t.worstMs.toFixed(2)} ms  over 8 ms ${(100 * t.shareOver8Ms).toFixed(2)} %`;
}

(async () => {
  const size = downloadSize();
  console.log(`download (gzip -9): ${size.gzipTotal} bytes (${(size.gzipTotal / 1e6).toFixed(2)} MB); goal at most 6 MB`);
  for (const [f, s] of Object.entries(size.files)) console.log(`  ${f.padEnd(16)} ${s.raw} bytes, gzip ${s.gzip}`);

  const site = await serve();
  const browser = await chromium.launch({ executablePath: process.env.TIDEWATCH_CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  try {
    const starts = [];
    for (let i = 0; i < 3; i++) starts.push(await startTime(browser, site.url));
    starts.sort((a, b) => a - b);
    console.log(`start to the title: median ${starts[1].toFixed(0)} ms (${starts.map((s) => s.toFixed(0)).join(", ")}); goal at most 3000 ms`);

    const native = nativeRun();
    console.log(`update time per frame, autopilot, ${seconds} s, seed ${seed}:`);
    console.log(row("native (headless)", native));
    const wasm = wasmRun();
    console.log(row("WebAssembly (headless)", wasm));
    console.log(`  WebAssembly / native, headless: mean ${(wasm.meanMs / native.meanMs).toFixed(2)}x, ` +
      `p99 ${(wasm.p99Ms / native.p99Ms).toFixed(2)}x`);
    const paced = nativeWindowRun();
    console.log(paced ? row("native (window, 60 Hz)", paced) : "native (window, 60 Hz): not run (no xvfb-run or no log line)");
    const browserTimes = await browserRun(browser, site.url, 1);
    console.log(row("browser", browserTimes));
    const ratio = (name, n) => `  browser / ${name}: mean ${(browserTimes.meanMs / n.meanMs).toFixed(2)}x, ` +
      `p99 ${(browserTimes.p99Ms / n.p99Ms).toFixed(2)}x; goal at most 2x`;
    console.log(ratio("native headless", native));
    if (paced) console.log(ratio("native window", paced));
    const slow = await browserRun(browser, site.url, 4);
    console.log(row("browser, CPU throttled 4x", slow));
    console.log(`  frames over 8 ms with the CPU throttled 4x: ${(100 * slow.shareOver8Ms).toFixed(2)} %; goal at most 1 %`);
  } finally {
    await browser.close();
    site.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
