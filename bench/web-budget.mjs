// The web build's budgets, for a phone's first visit to the site as scripts/web.sh serves it:
//   - what the visit loads (every file of the site, since the service worker caches them all),
//     gzipped: at most 1.4 MB;
//   - frame times over 30 s of play with taps at 390x844, density 3, with the CPU slowed 1x, 4x
//     and 6x through the DevTools protocol: at least 58 fps at 4x and 50 fps at 6x;
//   - the time from the start of the page's load to the game's first frame at each slowdown: at
//     most 1 s at 6x;
//   - Lighthouse's scores (bench/web/audit.mjs): performance at least 90, the others 100.
// Each is measured RUNS times (default 3) and shown as min / median / max. Chromium here draws
// WebGL in software, so the frame figures are a pessimistic stand-in for a phone's GPU.
// Usage: node bench/web-budget.mjs [SITE_FOLDER] [--runs N]   (after scripts/web.sh --build-only;
// the audit needs `cd bench/web && npm ci` once)
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { readFile, readdir } from "node:fs/promises";
import { get } from "node:http";
import { createServer } from "node:net";
import { gzipSync } from "node:zlib";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 3;
const site = args[0] || join(root, "build-web/site");
if (!Number.isInteger(runs) || runs < 1) {
  console.error("usage: node bench/web-budget.mjs [SITE_FOLDER] [--runs N]");
  process.exit(2);
}
const { chromium } = createRequire(join(root, "tests/web/package.json"))("playwright-core");
const playSeconds = 30;
const slowdowns = [1, 4, 6];

async function files(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await files(path)));
    else found.push(path);
  }
  return found;
}

async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, "127.0.0.1", resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// scripts/web.sh's own server: gzipped, revalidated with ETags.
async function serve(folder) {
  const port = await freePort();
  // Its request log is only shown if it stops on its own.
  const server = spawn("/usr/bin/python3", [join(root, "scripts/web/serve.py"), folder, String(port)],
    { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  server.stderr.on("data", (chunk) => { log = (log + chunk).slice(-4000); });
  server.on("exit", (code, signal) => { if (signal !== "SIGTERM") console.error(`serve.py stopped (${code}):\n${log}`); });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    if (server.exitCode !== null) throw new Error(`serve.py stopped (${server.exitCode})`);
    const answered = await new Promise((resolve) =>
      get(url, (response) => { response.resume(); resolve(response.statusCode === 200); }).on("error", () => resolve(false)));
    if (answered) return { url, stop: () => server.kill() };
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  server.kill();
  throw new Error(`serve.py did not answer on ${url}`);
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];

// One first visit at a CPU slowdown: the first frame, then 30 s of the game scene with taps on balloons.
async function play(browser, url, slowdown) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    const touch = async (point) => {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
      await page.waitForTimeout(60);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    };
    const snapshot = () => page.evaluate(() => window.balloonSkyTest.snapshot());
    await page.goto(`${url}?test`);
    await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null, { timeout: 60000 });
    const firstFrame = (await page.evaluate(() => window.Module.firstFrameAt)) / 1000;
    await touch({ x: 195, y: 600 });
    await page.waitForFunction(() => { const s = window.balloonSkyTest.snapshot(); return s && s.scene === 1 && s.status === "READY"; },
      null, { timeout: 60000, polling: 250 });
    await page.evaluate(() => {
      const stamps = (window.benchFrameStamps = []);
      const record = (now) => { stamps.push(now); requestAnimationFrame(record); };
      requestAnimationFrame(record);
    });
    const end = Date.now() + playSeconds * 1000;
    while (Date.now() < end) {
      const state = await snapshot();
      const inside = state.balloons.filter(([, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
      if (inside.length > 0) {
        const [x, y] = inside[Math.floor(Math.random() * inside.length)];
        const box = await page.locator("#canvas").boundingBox();
        await touch({ x: box.x + (x * box.width) / state.screen[0], y: box.y + ((state.screen[1] - y) * box.height) / state.screen[1] });
      }
      await page.waitForTimeout(250);
    }
    const { stamps, density } = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { stamps: window.benchFrameStamps, density: canvas.width / canvas.getBoundingClientRect().width };
    });
    const frames = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const seconds = (stamps[stamps.length - 1] - stamps[0]) / 1000;
    return { firstFrame, p50: percentile(frames, 50), p95: percentile(frames, 95), max: frames[frames.length - 1],
      fps: frames.length / seconds, density };
  } finally {
    await context.close();
  }
}

// Lighthouse's module lives under bench/web; without it the audit is reported as not run.
async function loadAudit() {
  try {
    return (await import("./web/audit.mjs")).audit;
  } catch (error) {
    if (error.code !== "ERR_MODULE_NOT_FOUND") throw error;
    console.error("Lighthouse is not installed (cd bench/web && npm ci): the audit is not run.");
    return null;
  }
}

let gzipped = 0;
const sizes = [];
for (const file of await files(site)) {
  const bytes = await readFile(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  gzipped += packed;
  sizes.push([relative(site, file), bytes.length, packed]);
}

const server = await serve(site);
const plays = Object.fromEntries(slowdowns.map((s) => [s, []]));
const audits = [];
try {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"] });
  try {
    for (let run = 0; run < runs; ++run)
      for (const slowdown of slowdowns) {
        const result = await play(browser, server.url, slowdown);
        plays[slowdown].push(result);
        console.error(`run ${run + 1}, CPU ${slowdown}x: ${JSON.stringify(result)}`);
      }
  } finally {
    await browser.close();
  }
  const audit = await loadAudit();
  for (let run = 0; audit && run < runs; ++run) {
    const result = await audit(server.url);
    audits.push(result);
    console.error(`audit ${run + 1}: ${JSON.stringify(result)}`);
  }
} finally {
  server.stop();
}

for (const [file, raw, packed] of sizes.sort((a, b) => b[2] - a[2]))
  console.log(`${file.padEnd(28)} ${String(raw).padStart(9)} B  ${String(packed).padStart(9)} B gzipped`);

// Targets: [at least, at most]; a row holds when its worst run does.
const rows = [["first visit, gzipped (MB)", [gzipped / 1e6], 2, [null, 1.4]]];
for (const s of slowdowns) {
  const of = (key) => plays[s].map((r) => r[key]);
  rows.push([`CPU ${s}x: first frame (s)`, of("firstFrame"), 2, [null, s === 6 ? 1 : null]]);
  rows.push([`CPU ${s}x: frame p50 (ms)`, of("p50"), 1, [null, null]]);
  rows.push([`CPU ${s}x: frame p95 (ms)`, of("p95"), 1, [null, null]]);
  rows.push([`CPU ${s}x: frame max (ms)`, of("max"), 1, [null, null]]);
  rows.push([`CPU ${s}x: fps`, of("fps"), 1, [s === 4 ? 58 : s === 6 ? 50 : null, null]]);
  rows.push([`CPU ${s}x: density at the end`, of("density"), 2, [null, null]]);
}
for (const [category, least] of [["performance", 90], ["accessibility", 100], ["best-practices", 100], ["seo", 100]])
  rows.push([`Lighthouse ${category}`, audits.map((a) => a.scores[category]), 0, [least, null]]);
for (const metric of ["largest-contentful-paint", "speed-index", "cumulative-layout-shift", "total-blocking-time"])
  rows.push([`Lighthouse ${metric}`, audits.map((a) => a.metrics[metric]), null, [null, null]]);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log("");
console.log(`figure (${runs} runs)`.padEnd(36) + "min".padStart(9) + "median".padStart(9) + "max".padStart(9) + "   target   verdict");
for (const [name, values, digits, [least, most]] of rows) {
  if (values.length === 0) {
    console.log(`${name.padEnd(36)}${"not run".padStart(27)}`);
    continue;
  }
  let shown;
  if (digits === null) shown = [values.join(" / ").padStart(27)];
  else shown = [Math.min(...values), median(values), Math.max(...values)].map((v) => v.toFixed(digits).padStart(9));
  const target = least !== null ? `>= ${least}` : most !== null ? `<= ${most}` : "";
  const holds = (least === null || Math.min(...values) >= least) && (most === null || Math.max(...values) <= most);
  console.log(`${name.padEnd(36)}${shown.join("")}   ${target.padEnd(8)} ${target ? (holds ? "holds" : "MISSED") : ""}`);
}
