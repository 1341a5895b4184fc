// The web build's budgets: what a first visit loads (every file of the site, since the service
// worker caches them all), gzipped, at most 5 MB; and the time from the start of the page's load
// to the game's first presented frame in headless Chromium, at most 3 s. Prints a table, min and
// max over a few loads. Usage: node bench/web-budget.mjs [SITE_FOLDER]  (after scripts/web.sh --build-only)
import { createRequire } from "node:module";
import { readFile, readdir } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { serveFolder } from "../tests/web/static-server.mjs";

const root = fileURLToPath(new URL("..", import.meta.url));
const site = process.argv[2] || join(root, "build-web/site");
const { chromium } = createRequire(join(root, "tests/web/package.json"))("playwright-core");

async function files(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...(await files(path)));
    else found.push(path);
  }
  return found;
}

let gzipped = 0;
const sizes = [];
for (const file of await files(site)) {
  const bytes = await readFile(file);
  const packed = gzipSync(bytes, { level: 9 }).length;
  gzipped += packed;
  sizes.push([relative(site, file), bytes.length, packed]);
}

const server = await serveFolder(site);

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"] });
const startups = [];
for (let run = 0; run < 5; ++run) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && window.Module.firstFrameAt, null, { timeout: 30000 });
  startups.push(await page.evaluate(() => window.Module.firstFrameAt / 1000));
  await context.close();
}
await browser.close();
server.close();

for (const [file, raw, packed] of sizes.sort((a, b) => b[2] - a[2]))
  console.log(`${file.padEnd(28)} ${String(raw).padStart(9)} B  ${String(packed).padStart(9)} B gzipped`);
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const verdict = (ok) => (ok ? "holds" : "MISSED");
console.log("");
console.log("figure                       measured                 target   verdict");
console.log(`first visit, gzipped        ${mb(gzipped).padStart(6)} MB                <= 5 MB   ${verdict(gzipped <= 5e6)}`);
const lo = Math.min(...startups), hi = Math.max(...startups);
console.log(`start to first frame        ${lo.toFixed(2)} s (min) ${hi.toFixed(2)} s (max)   <= 3 s    ${verdict(hi <= 3)}`);
