// The browser's storage refusing the saves is told, and survived: while IndexedDB refuses every write
// as a full disk does (QuotaExceededError), the next save shows the HUD's "could not be saved" notice; once room is back,
// the next save stores everything and clears it. The site's data cleared while the game runs is no
// loss either: the next save opens the store again and fills it. Reloads show what was stored.
// Usage: node full-store-test.mjs SITE_FOLDER
import { check, launchChromium, openGame, pastTheDebounce, phoneView, popBalloons, runTest, serveGame, siteFolder, startGame,
  waitFor } from "./game-page.mjs";

const { server, origin, url } = await serveGame(siteFolder());

const browser = await launchChromium();
await runTest(async () => {
  const context = await browser.newContext({ viewport: phoneView });
  // A full store, switched on and off by the test. (A shrunk quota refuses nothing here: the saves
  // replace records of the same size, so they never grow.)
  await context.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    window.storeIsFull = false;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storeIsFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await openGame(page, url);
  const stored = await popBalloons(page, 2000);
  await page.waitForTimeout(pastTheDebounce);

  await page.evaluate(() => { window.storeIsFull = true; });
  const refused = await popBalloons(page, 2000);
  const told = await waitFor(page, (s) => s.saveNotice, "the save notice", 10);
  check(told.saveError.includes("QuotaExceededError"), `a full store is told: ${told.saveError}`);
  await page.waitForTimeout(500); // the notice's fade
  await page.screenshot({ path: process.env.SCREENSHOT_DIR ? `${process.env.SCREENSHOT_DIR}/save-notice.png` : "/tmp/balloon-sky-save-notice.png" });

  await page.evaluate(() => { window.storeIsFull = false; });
  const retried = await popBalloons(page, 2000);
  await waitFor(page, (s) => s.saveError === "", "a save that goes through", 10);
  check(true, "the next save with room stores again and clears the failure");
  await page.waitForTimeout(1000);
  await page.reload();
  const afterRoom = await startGame(page);
  check(afterRoom.slotPops >= retried.slotPops && retried.slotPops > refused.slotPops && refused.slotPops > stored.slotPops,
    `the reload holds every pop, those refused once too: ${afterRoom.slotPops} of ${retried.slotPops}`);

  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  const afterClear = await popBalloons(page, 2000);
  await page.waitForTimeout(pastTheDebounce);
  await waitFor(page, (s) => s.saveError === "", "a save into the store made again", 10);
  await page.reload();
  const reopened = await startGame(page);
  check(reopened.slotPops >= afterClear.slotPops && reopened.status === "READY",
    `a store cleared while the game runs is filled again: ${reopened.slotPops} of ${afterClear.slotPops} pops`);
}, async () => {
  await browser.close();
  server.close();
});
