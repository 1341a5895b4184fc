// What the save tests share: checks that are counted, the game's state as the page's test probe
// reports it, and balloons popped with the mouse where the page says they are.
export const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
export const chromiumArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
// What the game's save debounce waits after the last pop, with room for a slow frame.
export const pastTheDebounce = 4500;

export const failures = [];
export function check(condition, message) {
  console.log(`${condition ? "ok" : "FAILED"}: ${message}`);
  if (!condition) failures.push(message);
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

// Opens the game and clicks past the splash; resolves to the first state in play.
export async function openGame(page, url) {
  await page.goto(url);
  return startGame(page);
}

// The same in a page that is loading the game already.
export async function startGame(page) {
  await waitFor(page, (s) => s.scene === 0 || s.scene === 1, "the splash");
  await page.mouse.click(195, 600);
  return waitFor(page, (s) => s.scene === 1 && s.status === "READY", "the game scene");
}

// Clicks balloons well inside the screen for `ms`; resolves to the state after the last pop counted.
export async function popBalloons(page, ms) {
  const end = Date.now() + ms;
  const box = await page.locator("#canvas").boundingBox();
  while (Date.now() < end) {
    const state = await snapshot(page);
    const inside = state.balloons.filter(([, y]) => y > state.screen[1] * 0.15 && y < state.screen[1] * 0.85);
    if (inside.length > 0) {
      const [x, y] = inside[Math.floor(Math.random() * inside.length)];
      await page.mouse.click(box.x + (x * box.width) / state.screen[0],
        box.y + ((state.screen[1] - y) * box.height) / state.screen[1]);
    }
    await page.waitForTimeout(150);
  }
  await page.waitForTimeout(300); // the last click's pop
  return snapshot(page);
}
