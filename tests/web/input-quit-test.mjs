// The web build on a laptop with a touch screen: the mouse pops balloons as well as the fingers do;
// then quitting from the menu leaves a closing screen with a way back
// into the game, and the page's log has the quit line. Usage: node input-quit-test.mjs SITE_FOLDER
import { check, launchChromium, pressBalloons, runTest, serveGame, siteFolder, snapshot, startGame, toPage, waitFor }
  from "./game-page.mjs";

const { server, url } = await serveGame(siteFolder());
const browser = await launchChromium();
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

async function elementOnPage(name) {
  const found = await page.evaluate((n) => window.balloonSkyTest.element(n), name);
  if (!found || !found.at) throw new Error(`no element ${name}: ${JSON.stringify(found)}`);
  return toPage(page, await snapshot(page), found.at);
}
async function click(point, holdMs = 60) {
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.waitForTimeout(holdMs);
  await page.mouse.up();
}

await runTest(async () => {
  await page.goto(url);
  check(await page.evaluate(() => matchMedia("(any-pointer: fine)").matches && navigator.maxTouchPoints > 0),
    "the page sees a touch screen and a mouse");
  const ready = await startGame(page, () => click({ x: 640, y: 400 }));

  const clicked = await pressBalloons(page, 8000, click);
  const afterMouse = await snapshot(page);
  check(clicked > 0 && afterMouse.slotPops > ready.slotPops,
    `mouse clicks pop balloons on a touch laptop: ${clicked} clicks, pops ${ready.slotPops} -> ${afterMouse.slotPops}`);
  const tapped = await pressBalloons(page, 5000, (point) => page.touchscreen.tap(point.x, point.y));
  const afterTouch = await snapshot(page);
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
  const again = await waitFor(page, (s) => s.scene === 0 || s.scene === 1, "the game after Play again");
  check(again !== null, "Play again starts the game anew");
  const errors = consoleLines.filter((line) => line.startsWith("error"));
  check(errors.length === 0, `no errors on the console${errors.length ? ": " + errors.join(" | ") : ""}`);
  const bareNumbers = consoleLines.filter((line) => /^log: [-0-9.e]+$/.test(line));
  check(bareNumbers.length === 0, `the splash's countdown stays out of the console (${bareNumbers.length} lines)`);
}, async () => {
  await browser.close();
  server.close();
});
