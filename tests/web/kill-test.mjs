// Progress survives the browser being killed mid-play: Chromium runs as a process of its own on a
// lasting profile; balloons are popped, the game is given its save debounce, a few more are popped,
// and the process is killed with SIGKILL, so that no page event runs. Relaunched on the same profile,
// the slot holds at least the pops made before the wait, and no more than were made in all.
// Usage: node kill-test.mjs SITE_FOLDER
import { chromium } from "playwright-core";
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, chromiumArgs, chromiumPath, openGame, pastTheDebounce, phoneView, popBalloons, runTest, serveGame, siteFolder }
  from "./game-page.mjs";

const { server, url } = await serveGame(siteFolder());
const profile = await mkdtemp(join(tmpdir(), "balloon-sky-kill-"));

// Starts Chromium on the profile, in a process group of its own so that the kill takes its helpers
// too; resolves to the process and a connection to it. (Playwright leaves the sandbox out as well.)
async function launch() {
  const child = spawn(chromiumPath, [...chromiumArgs, "--headless=new", "--no-sandbox", `--user-data-dir=${profile}`,
    "--remote-debugging-port=0", "--window-size=390,844", "about:blank"], { detached: true, stdio: ["ignore", "ignore", "pipe"] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error(`Chromium did not start: ${text}`)), 30000);
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on("exit", (code) => reject(new Error(`Chromium exited with ${code}: ${text}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const page = browser.contexts()[0].pages()[0] || await browser.contexts()[0].newPage();
  await page.setViewportSize(phoneView);
  return { child, browser, page };
}

function kill(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.on("exit", resolve);
    process.kill(-child.pid, "SIGKILL");
  });
}

let running = null;
await runTest(async () => {
  running = await launch();
  const start = await openGame(running.page, url);
  const kept = await popBalloons(running.page, 6000);
  await running.page.waitForTimeout(pastTheDebounce);
  const last = await popBalloons(running.page, 1500);
  check(kept.slotPops > start.slotPops && last.slotPops > kept.slotPops,
    `popped ${kept.slotPops - start.slotPops} before the wait and ${last.slotPops - kept.slotPops} after it`);
  await kill(running.child);
  running = null;

  running = await launch();
  const relaunched = await openGame(running.page, url);
  check(relaunched.slotPops >= kept.slotPops && relaunched.slotPops <= last.slotPops,
    `after the kill the slot holds ${relaunched.slotPops} pops (${kept.slotPops} at least, ${last.slotPops} at most)`);
  check(relaunched.logs.error === 0, `no error lines logged after the relaunch (${relaunched.logs.error})`);
}, async () => {
  if (running) await kill(running.child);
  await rm(profile, { recursive: true, force: true });
  server.close();
});
