// Plays the web build in headless Chromium as a phone would: a 390x844 touch screen at density 3.
// It waits for the game scene, taps balloons with real touch events where the page says they are,
// checks that the pops were counted and nothing was logged as an error, then reloads and checks
// that the save slot kept its pops. Usage: node browser-test.mjs SITE_FOLDER
import { chromium } from "playwright-core";
import { serveFolder } from "./static-server.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node browser-test.mjs SITE_FOLDER");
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

async function snapshot() {
  return page.evaluate(() => window.balloonSkyTest && window.balloonSkyTest.snapshot());
}
async function waitFor(predicate, what, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await snapshot().catch(() => null);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// Canvas pixels (origin at the lower left) to page coordinates.
async function toPage(state, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (x * box.width) / state.screen[0], y: box.y + ((state.screen[1] - y) * box.height) / state.screen[1] };
}

// A finger's tap: down, held for a few frames, up, through the browser's touch input.
const cdp = await context.newCDPSession(page);
async function touch(point) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

let exitCode = 0;
try {
  await page.goto(url);
  // The splash moves on at the first touch, or by itself after five seconds.
  await waitFor((s) => s.scene === 0 || s.scene === 1, "the splash", 30);
  await touch({ x: 195, y: 600 });
  const ready = await waitFor((s) => s.scene === 1 && s.status === "READY", "the game scene", 30);
  const popsBefore = ready.slotPops;

  let taps = 0;
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const state = await snapshot();
    // Balloons still rising in from the edge are not in play yet; aim at those well inside.
    const inside = state.balloons.filter(([x, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
    if (inside.length > 0) {
      const target = inside[Math.floor(Math.random() * inside.length)];
      const point = await toPage(state, target);
      await touch(point);
      ++taps;
    }
    await page.waitForTimeout(150);
  }
  const played = await snapshot();
  check(taps > 0, `tapped ${taps} balloons`);
  check(played.slotPops > popsBefore, `pops counted in the slot: ${popsBefore} -> ${played.slotPops}`);
  check(played.logs.error === 0, `no error lines logged (${played.logs.error})`);
  check(consoleErrors.length === 0, `no errors on the console${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);

  await page.screenshot({ path: process.env.SCREENSHOT || "/tmp/balloon-sky-web.png" });
  await page.reload();
  const reloaded = await waitFor((s) => s.status === "READY", "the game after a reload", 30);
  check(reloaded.slotPops >= played.slotPops, `the slot kept its pops after a reload: ${reloaded.slotPops}`);
} catch (error) {
  check(false, String(error));
} finally {
  exitCode = failures.length === 0 ? 0 : 1;
  await browser.close();
  server.close();
}
process.exit(exitCode);
