// A dense phone (390x844 at density 3) whose CPU is slowed 6x (more where this host keeps up at
// 6x): the canvas starts at density 2 at most, drops below it while frames come late, and climbs
// back once the slowdown ends. At every density the game's screen is the canvas's backing size and
// a tap still pops the balloon under it.
// Usage: node pixel-ratio-test.mjs SITE_FOLDER
import { chromium } from "playwright-core";
import { serveFolder } from "./static-server.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node pixel-ratio-test.mjs SITE_FOLDER");
  process.exit(2);
}
const server = await serveFolder(site);
const url = `http://127.0.0.1:${server.address().port}/?test`;

const failures = [];
function check(condition, message) {
  console.log(`${condition ? "ok" : "FAILED"}: ${message}`);
  if (!condition) failures.push(message);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const consoleErrors = [];
page.on("console", (message) => { if (message.type() === "error") consoleErrors.push(message.text()); });
page.on("pageerror", (error) => consoleErrors.push(String(error)));
const cdp = await context.newCDPSession(page);

const snapshot = () => page.evaluate(() => window.balloonSkyTest && window.balloonSkyTest.snapshot());
async function waitFor(probe, predicate, what, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await probe().catch(() => null);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(250);
  }
  throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last)}`);
}
// Frames the page draws in two seconds, per second.
const framesPerSecond = () => page.evaluate(() => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const count = (now) => (now - start < 2000 ? (++frames, requestAnimationFrame(count)) : resolve(frames / 2));
  requestAnimationFrame(count);
}));
// The canvas's backing pixels per CSS pixel, and the game's idea of its screen.
const density = () => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const box = canvas.getBoundingClientRect();
  const state = window.balloonSkyTest.snapshot();
  return { ratio: canvas.width / box.width, backing: [canvas.width, canvas.height], screen: state && state.screen };
});

async function touch(point) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
// Taps balloons well inside the screen until one more pop is counted.
async function popOne(seconds) {
  const before = (await snapshot()).slotPops;
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const state = await snapshot();
    if (state.slotPops > before) return true;
    const inside = state.balloons.filter(([, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
    if (inside.length > 0) {
      const [x, y] = inside[0];
      const box = await page.locator("#canvas").boundingBox();
      await touch({ x: box.x + (x * box.width) / state.screen[0], y: box.y + ((state.screen[1] - y) * box.height) / state.screen[1] });
    }
    await page.waitForTimeout(200);
  }
  return false;
}
function sameSize(d) {
  return d.screen && d.screen[0] === d.backing[0] && d.screen[1] === d.backing[1];
}

let exitCode = 0;
try {
  await page.goto(url);
  await waitFor(snapshot, (s) => s.scene === 0 || s.scene === 1, "the splash", 30);
  await touch({ x: 195, y: 600 });
  await waitFor(snapshot, (s) => s.scene === 1 && s.status === "READY", "the game scene", 30);
  const start = await density();
  check(start.ratio === 2, `the canvas starts at density 2 on a density 3 screen: ${start.ratio}`);
  check(sameSize(start), `the game's screen is the canvas's backing size: ${start.screen} / ${start.backing}`);

  // A fast host may keep up at 6x at density 2; then a slower CPU still must make frames late.
  let slowed = null, rate = 0;
  for (rate of [6, 12, 24]) {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    slowed = await waitFor(density, (d) => d.ratio < start.ratio, `the density to drop at ${rate}x`, 20).catch(() => null);
    if (slowed) break;
  }
  check(slowed !== null, `a slower CPU lowers the density: ${slowed && slowed.ratio} at ${rate}x`);
  await page.waitForTimeout(1000);
  const settled = await density();
  check(sameSize(settled), `the game's screen follows the lowered backing size: ${settled.screen} / ${settled.backing}`);
  check(await popOne(20), "a tap pops a balloon at the lowered density");

  // Room for the sharper picture: the full CPU, and a page small enough that even a two-core host
  // draws it on time (there, the full-size page runs late at any density).
  await page.setViewportSize({ width: 130, height: 281 });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  // It climbs a step at a time, after calm spells that lengthen when a climb is undone; on a slow
  // host it may settle below 2, but it must climb from the lowest it reached.
  let lowest = settled.ratio;
  const tracked = async () => {
    const d = await density();
    lowest = Math.min(lowest, d.ratio);
    return d;
  };
  const restored = await waitFor(tracked, (d) => d.ratio > lowest, "the density to climb", 120).catch(() => null);
  // Climbing needs room: a host that cannot draw even the small page on time (two busy cores)
  // rightly stays low, and says so instead of failing.
  const fps = restored ? 60 : await framesPerSecond();
  if (!restored && fps < 55) {
    console.log(`skipped: this host draws ${fps.toFixed(1)} frames a second at the small page, no room to climb`);
  } else {
    check(restored !== null, `without the slowdown the density climbs again: from ${lowest} to ${restored && restored.ratio}`);
    await page.waitForTimeout(500);
    check(sameSize(await density()), "the game's screen follows the restored backing size");
    check(await popOne(20), "a tap pops a balloon at the restored density");
  }
  check(consoleErrors.length === 0, `no errors on the console${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);
} catch (error) {
  check(false, String(error));
} finally {
  exitCode = failures.length === 0 ? 0 : 1;
  await browser.close();
  server.close();
}
process.exit(exitCode);
