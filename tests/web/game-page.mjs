// What the browser tests share: the site named on the command line and served, Chromium, checks
// that are counted, the game's state as the page's test probe reports it, and balloons pressed
// where the page says they are.
import { basename } from "node:path";
import { chromium } from "playwright-core";
import { serveFolder } from "./static-server.mjs";

export const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
export const chromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
// The phone-sized view most tests play in.
export const phoneView = { width: 390, height: 844 };
// What the game's save debounce waits after the last pop, with room for a slow frame.
export const pastTheDebounce = 4500;

// The site folder given as the first argument; without one, says how to run the test and exits.
export function siteFolder() {
  const site = process.argv[2];
  if (!site) {
    console.error(`usage: node ${basename(process.argv[1])} SITE_FOLDER`);
    process.exit(2);
  }
  return site;
}

// Serves the folder (headers: extra response headers for every file); resolves to the server, its
// origin and the game's address with the test probe on.
export async function serveGame(folder, headers = {}) {
  const server = await serveFolder(folder, headers);
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { server, origin, url: `${origin}/?test` };
}

export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
}

const failures = [];
export function check(condition, message) {
  console.log(`${condition ? "ok" : "FAILED"}: ${message}`);
  if (!condition) failures.push(message);
}

// Runs the test: a throw is one more failure, the cleanup runs whatever happened, and the process
// exits with 1 when any check failed.
export async function runTest(body, cleanup) {
  try {
    await body();
  } catch (error) {
    check(false, String(error));
  } finally {
    await cleanup();
  }
  process.exit(failures.length === 0 ? 0 : 1);
}

export async function snapshot(page) {
  return page.evaluate(() => window.balloonSkyTest && window.balloonSkyTest.snapshot()).catch(() => null);
}

export async function waitFor(page, predicate, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await snapshot(page);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// Canvas pixels (origin at the lower left) to page coordinates.
export async function toPage(page, state, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (x * box.width) / state.screen[0], y: box.y + ((state.screen[1] - y) * box.height) / state.screen[1] };
}

// Opens the game and presses past the splash; resolves to the first state in play.
export async function openGame(page, url) {
  await page.goto(url);
  return startGame(page);
}

// The same in a page that is loading the game already. The splash moves on at the first press, or
// by itself after five seconds; pressSplash presses it (a mouse click by default).
export async function startGame(page, pressSplash = () => page.mouse.click(195, 600)) {
  await waitFor(page, (s) => s.scene === 0 || s.scene === 1, "the splash");
  await pressSplash();
  return waitFor(page, (s) => s.scene === 1 && s.status === "READY", "the game scene");
}

// Presses balloons well inside the view for `ms` with press(pagePoint); resolves to the number
// aimed at. Balloons still rising in from the edge are not in play yet.
export async function pressBalloons(page, ms, press) {
  let aimed = 0;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const state = await snapshot(page);
    const inside = state.balloons.filter(([, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
    if (inside.length > 0) {
      await press(await toPage(page, state, inside[Math.floor(Math.random() * inside.length)]));
      ++aimed;
    }
    await page.waitForTimeout(150);
  }
  return aimed;
}

// Clicks balloons for `ms`; resolves to the state after the last click's pop.
export async function popBalloons(page, ms) {
  await pressBalloons(page, ms, (point) => page.mouse.click(point.x, point.y));
  await page.waitForTimeout(300); // the last click's pop
  return snapshot(page);
}

// Some pops come late: a hit leaking balloon pops three seconds on, a rainbow pops what it reaches.
// Resolves to the state once the slot's pops have held still for longer than that.
export async function settledState(page) {
  const end = Date.now() + 30000;
  let last = await snapshot(page);
  let stillSince = Date.now();
  while (Date.now() - stillSince < 4000 && Date.now() < end) {
    await page.waitForTimeout(250);
    const now = await snapshot(page);
    if (now.slotPops !== last.slotPops) stillSince = Date.now();
    last = now;
  }
  return last;
}
