// Plays the web build in headless Chromium as a phone would: a 390x844 touch screen at density 3.
// It waits for the game scene, taps balloons with real touch events where the page says they are,
// checks that the pops were counted and nothing was logged as an error, then reloads and checks
// that the save slot kept its pops. Usage: node browser-test.mjs SITE_FOLDER
import { check, launchChromium, phoneView, pressBalloons, runTest, serveGame, siteFolder, snapshot, startGame, waitFor }
  from "./game-page.mjs";

const { server, url } = await serveGame(siteFolder());
const browser = await launchChromium();
const context = await browser.newContext({ viewport: phoneView, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
const page = await context.newPage();
const consoleErrors = [];
page.on("console", (message) => { if (message.type() === "error") consoleErrors.push(message.text()); });
page.on("pageerror", (error) => consoleErrors.push(String(error)));

// A finger's tap: down, held for a few frames, up, through the browser's touch input.
const cdp = await context.newCDPSession(page);
async function touch(point) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

await runTest(async () => {
  await page.goto(url);
  const ready = await startGame(page, () => touch({ x: 195, y: 600 }));
  const popsBefore = ready.slotPops;

  const taps = await pressBalloons(page, 20000, touch);
  const played = await snapshot(page);
  check(taps > 0, `tapped ${taps} balloons`);
  check(played.slotPops > popsBefore, `pops counted in the slot: ${popsBefore} -> ${played.slotPops}`);
  check(played.logs.error === 0, `no error lines logged (${played.logs.error})`);
  check(consoleErrors.length === 0, `no errors on the console${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);

  await page.screenshot({ path: process.env.SCREENSHOT || "/tmp/balloon-sky-web.png" });
  await page.reload();
  const reloaded = await waitFor(page, (s) => s.status === "READY", "the game after a reload");
  check(reloaded.slotPops >= played.slotPops, `the slot kept its pops after a reload: ${reloaded.slotPops}`);
}, async () => {
  await browser.close();
  server.close();
});
