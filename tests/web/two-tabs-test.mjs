// Two tabs of the game share one store, and only the first one writes it: the second plays, says once
// that its progress is not saved, and stores nothing, so the first tab's progress is kept; when the
// first closes, the second offers a reload, which plays on from what the first stored and saves again.
// A reload of the one tab keeps saving. Usage: node two-tabs-test.mjs SITE_FOLDER
import { check, launchChromium, openGame, pastTheDebounce, phoneView, popBalloons, runTest, serveGame, settledState,
  siteFolder, snapshot, startGame, waitFor } from "./game-page.mjs";

const { server, url } = await serveGame(siteFolder());
const otherTab = "Balloon Sky is open in another tab: progress here is not saved";

const browser = await launchChromium();
const context = await browser.newContext({ viewport: phoneView });
// Counts each time the page's notice about the saves comes up.
await context.addInitScript(() => {
  window.savesNoticeShown = 0;
  document.addEventListener("DOMContentLoaded", () => {
    const notice = document.getElementById("saves-notice");
    new MutationObserver(() => { if (!notice.hidden) ++window.savesNoticeShown; })
      .observe(notice, { attributes: true, attributeFilter: ["hidden"] });
  });
});
const consoleErrors = [];
context.on("page", (page) => page.on("pageerror", (error) => consoleErrors.push(String(error))));
const noticeShown = (page) => page.evaluate(() => window.savesNoticeShown);

await runTest(async () => {
  const first = await context.newPage();
  await openGame(first, url);
  await first.reload();
  const reloaded = await startGame(first);
  check(reloaded.saveError === "", `the one tab saves after a reload too (${JSON.stringify(reloaded.saveError)})`);
  check(await noticeShown(first) === 0, "the one tab shows no notice about the saves");
  await popBalloons(first, 4000);
  const firstPlayed = await settledState(first);
  await first.waitForTimeout(pastTheDebounce);

  const second = await context.newPage();
  const secondStart = await openGame(second, url);
  check(secondStart.slotPops === firstPlayed.slotPops,
    `the second tab starts from what the first stored: ${secondStart.slotPops} of ${firstPlayed.slotPops}`);
  check(await second.locator("#saves-notice").isVisible(), "the second tab shows its notice");
  check(await second.locator("#saves-notice-text").textContent() === otherTab, `it reads "${otherTab}"`);
  await second.waitForTimeout(500); // the HUD's notice fading in
  await second.screenshot({ path: process.env.SCREENSHOT_DIR ? `${process.env.SCREENSHOT_DIR}/second-tab.png` : "/tmp/balloon-sky-second-tab.png" });
  const secondPlayed = await popBalloons(second, 4000);
  await second.waitForTimeout(pastTheDebounce + 4000); // past the notice's own time as well
  check(secondPlayed.slotPops > firstPlayed.slotPops, `the second tab plays: ${secondPlayed.slotPops} pops`);
  check(secondPlayed.saveError.includes("open in another tab"), `its game knows it saves nothing: ${secondPlayed.saveError}`);
  check(await second.locator("#saves-notice").isHidden(), "the notice has gone by itself");
  check(await noticeShown(second) === 1, `the second tab said so once (${await noticeShown(second)})`);
  const secondState = await snapshot(second);
  check(secondState.logs.warning === 1 && secondState.logs.error === 0,
    `its log has the one warning and no error (${JSON.stringify(secondState.logs)})`);

  // A third look at the store, while both are open: nothing of the second tab's play is in it.
  const third = await context.newPage();
  const stored = await openGame(third, url);
  check(stored.slotPops === firstPlayed.slotPops, `the store kept the first tab's progress: ${stored.slotPops} pops`);
  await third.close();

  await first.close({ runBeforeUnload: true });
  await second.waitForSelector("#saves-reload", { state: "visible", timeout: 15000 });
  check(true, `with the first tab closed the second offers a reload: "${await second.locator("#saves-notice-text").textContent()}"`);
  await second.screenshot({ path: process.env.SCREENSHOT_DIR ? `${process.env.SCREENSHOT_DIR}/take-over.png` : "/tmp/balloon-sky-take-over.png" });
  await Promise.all([second.waitForNavigation(), second.click("#saves-reload")]);
  const tookOver = await startGame(second);
  check(tookOver.slotPops === firstPlayed.slotPops && tookOver.saveError === "",
    `the reloaded tab plays on from the first tab's ${firstPlayed.slotPops} pops and saves (${tookOver.slotPops}, ${JSON.stringify(tookOver.saveError)})`);
  const later = await popBalloons(second, 3000);
  await second.waitForTimeout(pastTheDebounce);
  await second.reload();
  const kept = await waitFor(second, (s) => s.status === "READY", "the game after a reload");
  check(kept.slotPops >= later.slotPops, `its own play is stored now: ${kept.slotPops} of ${later.slotPops}`);
  check(consoleErrors.length === 0, `no page errors${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);
}, async () => {
  await browser.close();
  server.close();
});
