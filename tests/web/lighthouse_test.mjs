// Audits the page with the pinned page auditor (tests/web/package.json) as a phone on a
// slow link would load it: its mobile form factor with the default simulated throttling,
// the median of a few runs, held to the page's goals.
//   node tests/web/lighthouse_test.mjs URL
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";

const [url] = process.argv.slice(2);
if (!url) {
  console.error("usage: node tests/web/lighthouse_test.mjs URL");
  process.exit(2);
}
const kRuns = 3;
// Every category's score at least this.
const kMinScore = 0.9;
// What the performance figures may come to on a machine of two cores, as CI's is, until
// the scene file's parse and the widgets' first build are cut up too: the page's goals
// are a score of 0.9, 600 ms of blocking time and interaction at 5 s. (Medians of three
// runs held to two cores of a busy machine: 0.87 to 0.90, 411 to 532 ms and 2.2 to
// 2.3 s; the limits leave room for that noise.)
const kLimits = { performance: 0.8, blockingMs: 800, interactiveMs: 5000 };
// Audits the page passes, each of which would cost a category little enough on its own
// to stay above the score.
const kMustPass = ["meta-viewport", "meta-description", "crawlable-anchors", "document-title",
                   "html-has-lang"];
const kGoals = { performance: kMinScore, blockingMs: 600, interactiveMs: 5000 };

const auditor = fileURLToPath(new URL("node_modules/.bin/lighthouse", import.meta.url));
function audit() {
  const report = execFileSync(auditor, [
    url, "--quiet", "--output=json", "--output-path=stdout",
    "--chrome-flags=--headless=new --no-sandbox --disable-dev-shm-usage " +
      "--use-angle=swiftshader --enable-unsafe-swiftshader",
  ], { encoding: "utf8", maxBuffer: 64 << 20,
       env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" } });
  return JSON.parse(report);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const runs = [];
for (let i = 0; i < kRuns; ++i) {
  runs.push(audit());
}
const score = (name) => median(runs.map((run) => run.categories[name].score));
const figure = (name) => median(runs.map((run) => run.audits[name].numericValue));
const scores = Object.fromEntries(Object.keys(runs[0].categories).map((name) => [name, score(name)]));
const blockingMs = figure("total-blocking-time");
const interactiveMs = figure("interactive");
// The run whose blocking time is the median one, for its main-thread breakdown.
const typical = runs.find((run) => run.audits["total-blocking-time"].numericValue === blockingMs);
const breakdown = typical.audits["mainthread-work-breakdown"].details.items
  .map((item) => item.groupLabel + " " + Math.round(item.duration) + " ms").join(", ");
const longTasks = typical.audits["long-tasks"].details.items
  .map((task) => Math.round(task.duration) + " ms").join(", ");

console.log("lighthouse: median of " + kRuns + " mobile runs: " +
            Object.entries(scores).map(([name, value]) => name + " " + value).join(", "));
console.log("lighthouse: total blocking time " + Math.round(blockingMs) + " ms, interactive at " +
            (interactiveMs / 1000).toFixed(1) + " s, first contentful paint " +
            (figure("first-contentful-paint") / 1000).toFixed(1) + " s, largest " +
            (figure("largest-contentful-paint") / 1000).toFixed(1) + " s, " +
            Math.round(figure("total-byte-weight") / 1024) + " KiB");
console.log("lighthouse: main thread: " + breakdown + "; long tasks: " + longTasks);

const failures = [];
for (const [name, value] of Object.entries(scores)) {
  const limit = name === "performance" ? kLimits.performance : kMinScore;
  if (value < limit) {
    failures.push(name + " scores " + value + ", below " + limit);
  }
}
for (const name of kMustPass) {
  const failing = runs.filter((run) => run.audits[name].score !== 1).length;
  if (failing) {
    failures.push("the audit " + name + " (" + runs[0].audits[name].title + ") failed in " +
                  failing + " of " + kRuns + " runs");
  }
}
if (blockingMs > kLimits.blockingMs) {
  failures.push("total blocking time " + Math.round(blockingMs) + " ms, over " + kLimits.blockingMs);
}
if (interactiveMs > kLimits.interactiveMs) {
  failures.push("interactive at " + Math.round(interactiveMs) + " ms, after " + kLimits.interactiveMs);
}
const short = [];
if (scores.performance < kGoals.performance) short.push("performance " + kGoals.performance);
if (blockingMs > kGoals.blockingMs) short.push("blocking time " + kGoals.blockingMs + " ms");
if (interactiveMs > kGoals.interactiveMs) short.push("interactive at " + kGoals.interactiveMs + " ms");
if (short.length) {
  console.log("lighthouse: not yet at the goals of " + short.join(", "));
}
if (failures.length) {
  console.error("lighthouse: FAILED: " + failures.join("; "));
  process.exit(1);
}
