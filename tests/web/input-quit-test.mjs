// The web build on a laptop with a touch screen: the mouse pops balloons as well as the fingers do;
// then quitting from the menu leaves a closing screen with a way back
// into the game, and the page's log has the quit line. Usage: node input-quit-test.mjs SITE_FOLDER
import { chromium } from "playwright-core";
import { serveFolder } from "./static-server.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node input-quit-test.mjs SITE_FOLDER");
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
    "--disable-component-update", "--disable-sync"],
});
// A touch laptop: a touch screen, a fine pointer, no phone.
const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, hasTouch: true, isMobile: false });
// Headless Chromium gives a touch context a coarse pointer only; a touch laptop's browser also
// reports the fine one of its mouse.
await context.addInitScript(() => {
  const matchMedia = window.matchMedia.bind(window);
  window.matchMedia = (query) => query.replace(/\s/g, "") === "(any-pointer:fine)"
    ? { matches: true, media: query, addEventListener() {}, removeEventListener() {} } : matchMedia(query);
});
const page = await context.newPage();
const consoleLines = [];
page.on("console", (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
page.on("pageerror", (error) => consoleLines.push(`error: ${error}`));

const snapshot = () => page.evaluate(() => window.balloonSkyTest && window.balloonSkyTest.snapshot()).catch(() => null);
async function waitFor(predicate, what, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await snapshot();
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
async function elementOnPage(name) {
  const found = await page.evaluate((n) => window.balloonSkyTest.element(n), name);
  if (!found || !found.at) throw new Error(`no element ${name}: ${JSON.stringify(found)}`);
  return toPage(await snapshot(), found.at);
}
async function click(point, holdMs = 60) {
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.waitForTimeout(holdMs);
  await page.mouse.up();
}
// Clicks or taps balloons well inside the view for a while; resolves to the number aimed at.
async function popFor(ms, press) {
  let aimed = 0;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const state = await snapshot();
    const inside = state.balloons.filter(([x, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
    if (inside.length > 0) {
      await press(await toPage(state, inside[Math.floor(Math.random() * inside.length)]));
      ++aimed;
    }
    await page.waitForTimeout(150);
  }
  return aimed;
}

let exitCode = 0;
try {
  await page.goto(url);
  check(await page.evaluate(() => matchMedia("(any-pointer: fine)").matches && navigator.maxTouchPoints > 0),
    "the page sees a touch screen and a mouse");
  await waitFor((s) => s.scene === 0 || s.scene === 1, "the splash", 30);
  await click({ x: 640, y: 400 });
  const ready = await waitFor((s) => s.scene === 1 && s.status === "READY", "the game scene", 30);

  const clicked = await popFor(8000, (point) => click(point));
  const afterMouse = await snapshot();
  check(clicked > 0 && afterMouse.slotPops > ready.slotPops,
    `mouse clicks pop balloons on a touch laptop: ${clicked} clicks, pops ${ready.slotPops} -> ${afterMouse.slotPops}`);
  const tapped = await popFor(5000, (point) => page.touchscreen.tap(point.x, point.y));
  const afterTouch = await snapshot();
  check(tapped > 0 && afterTouch.slotPops > afterMouse.slotPops,
    `taps pop balloons too: ${tapped} taps, pops ${afterMouse.slotPops} -> ${afterTouch.slotPops}`);
  check(afterTouch.logs.error === 0, `no error lines logged (${afterTouch.logs.error})`);

  // The menu: hold its button for a second, then Quit, then confirm.
  await click(await elementOnPage("openMenuButton"), 1300);
  await page.waitForTimeout(800);
  await click(await elementOnPage("quitButton"));
  await page.waitForTimeout(800);
  await click(await elementOnPage("confirmExitButton"));
  await page.waitForSelector("#closed:not([hidden])", { timeout: 10000 });
  check(await page.isVisible("text=Thanks for playing"), "quitting shows the closing screen");
  check(consoleLines.some((line) => line.includes("The game has quit")), "the page's log has the quit line");
  await page.screenshot({ path: process.env.SCREENSHOT || "/tmp/balloon-sky-web-closed.png" });

  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click("#play-again")]);
  const again = await waitFor((s) => s.scene === 0 || s.scene === 1, "the game after Play again", 30);
  check(again !== null, "Play again starts the game anew");
  const errors = consoleLines.filter((line) => line.startsWith("error"));
  check(errors.length === 0, `no errors on the console${errors.length ? ": " + errors.join(" | ") : ""}`);
  const bareNumbers = consoleLines.filter((line) => /^log: [-0-9.e]+$/.test(line));
  check(bareNumbers.length === 0, `the splash's countdown stays out of the console (${bareNumbers.length} lines)`);
} catch (error) {
  check(false, String(error));
} finally {
  exitCode = failures.length === 0 ? 0 : 1;
  await browser.close();
  server.close();
}
process.exit(exitCode);
