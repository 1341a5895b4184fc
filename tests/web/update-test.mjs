// An update of the web build reaches a returning player whole, behind a host that lets browsers
// keep files (Last-Modified and max-age, as many hosts send): the page runs build A offline-ready,
// the site changes to build B, and the reloaded page offers the new version; restarting into it
// runs B's files, and the offline copy holds B's files, not A's from the browser's HTTP cache.
// Usage: node update-test.mjs SITE_FOLDER
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, launchChromium, runTest, serveGame, siteFolder } from "./game-page.mjs";

const site = siteFolder();
const folder = await mkdtemp(join(tmpdir(), "balloon-sky-update-"));
await cp(site, folder, { recursive: true });
const { server, url } = await serveGame(folder, { "Cache-Control": "max-age=600" });

// Build B: the runtime script says so, and the worker's version follows the contents.
async function publishBuildB() {
  const runtime = join(folder, "web-runtime.js");
  await writeFile(runtime, (await readFile(runtime, "utf8")) + "\nwindow.balloonSkyBuild = \"B\";\n");
  const worker = join(folder, "service-worker.js");
  await writeFile(worker, (await readFile(worker, "utf8")).replace(/balloon-sky-[0-9a-f]+/, "balloon-sky-build-b"));
}

const browser = await launchChromium();
await runTest(async () => {
  // A small page: this is about the offline copy, and on two cores a full-size game's drawing keeps
  // Chromium's service-worker work waiting for over a minute.
  const context = await browser.newContext({ viewport: { width: 180, height: 320 } });
  const page = await context.newPage();
  const consoleErrors = [];
  page.on("pageerror", (error) => consoleErrors.push(String(error)));

  await page.goto(url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await page.waitForFunction(() => window.balloonSkyTest && window.balloonSkyTest.snapshot(), null, { timeout: 30000 });
  check(await page.evaluate(() => window.balloonSkyBuild === undefined), "build A runs first");

  await publishBuildB();
  await page.reload();
  await page.waitForSelector("#update:not([hidden])", { timeout: 60000 }).catch(async (error) => {
    const state = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const states = r && [r.active, r.waiting, r.installing].map((w) => w && w.state);
      return { controlled: !!navigator.serviceWorker.controller, workers: states, caches: await caches.keys() };
    });
    throw new Error(`no new version offered: ${JSON.stringify(state)}: ${error}`);
  });
  check(await page.evaluate(() => window.balloonSkyBuild === undefined),
    "the reload still runs build A whole, with the new version offered");

  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.click("#update-restart")]);
  await page.waitForFunction(() => window.balloonSkyTest && window.balloonSkyTest.snapshot(), null, { timeout: 30000 });
  check(await page.evaluate(() => window.balloonSkyBuild === "B"), "after the restart build B runs");
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open("balloon-sky-build-b");
    const runtime = await cache.match("web-runtime.js");
    return { names, holdsB: runtime ? (await runtime.text()).includes("balloonSkyBuild") : false };
  });
  check(cached.names.length === 1 && cached.names[0] === "balloon-sky-build-b", `one offline copy, B's: ${cached.names}`);
  check(cached.holdsB, "the offline copy holds build B's files, not the HTTP cache's A");
  check(consoleErrors.length === 0, `no page errors${consoleErrors.length ? ": " + consoleErrors.join(" | ") : ""}`);
  await context.close();
}, async () => {
  await browser.close();
  server.close();
  await rm(folder, { recursive: true, force: true });
});
