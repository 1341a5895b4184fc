// Lighthouse's audit of a served page as a phone's first visit: its mobile form factor with its
// default simulated slow 4G and 4x slower CPU, in Debian's Chromium. Install once with
// `cd bench/web && npm ci`. Usage on its own: node bench/web/audit.mjs URL
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { fileURLToPath } from "node:url";

const categories = ["performance", "accessibility", "best-practices", "seo"];
const metrics = ["largest-contentful-paint", "first-contentful-paint", "speed-index", "cumulative-layout-shift",
  "total-blocking-time"];

// The scores (0 to 100) and the metrics' shown values, and the audits that lost points.
export async function audit(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROMIUM || "/usr/bin/chromium",
    chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, logLevel: "error", onlyCategories: categories });
    const lhr = result.lhr;
    if (lhr.runtimeError) throw new Error(`Lighthouse could not audit ${url}: ${lhr.runtimeError.message}`);
    const scores = Object.fromEntries(categories.map((c) => [c, Math.round(lhr.categories[c].score * 100)]));
    const shown = Object.fromEntries(metrics.map((m) => [m, lhr.audits[m].displayValue]));
    const lost = [];
    for (const c of categories)
      for (const ref of lhr.categories[c].auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) lost.push(`${c}: ${a.id} (${a.displayValue || a.score})`);
      }
    return { scores, metrics: shown, lost };
  } finally {
    await chrome.kill();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (!process.argv[2]) {
    console.error("usage: node bench/web/audit.mjs URL");
    process.exit(2);
  }
  console.log(JSON.stringify(await audit(process.argv[2]), null, 2));
}
