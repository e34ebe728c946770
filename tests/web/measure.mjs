// Measures the web build in headless Chromium (not run by CI): the bytes the page
// loads over the network (as sent, compressed) and unpacked, when the first frame is
// drawn after opening the page, and the median real time of one frame's update, physics
// and render submission while the bot plays at 1920x1080, mid-match as
// bench/game_frame_bench measures the native frame; given that benchmark, it runs it
// right after and prints the ratios.
//   node tests/web/measure.mjs URL [GAME_FRAME_BENCH]
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

const [url, bench] = process.argv.slice(2);
if (!url) {
  console.error("usage: node tests/web/measure.mjs URL [GAME_FRAME_BENCH]");
  process.exit(2);
}
// As the benchmark: the bot has played for half a minute before frames are timed.
const kWarmUpFrames = 30 * 60;
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader"],
});
try {
  const firstFrames = [];
  for (let i = 0; i < 3; ++i) {
    // A new context each time: nothing comes from the cache or a service worker.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true, isLandscape: true });
    await page.goto(url);
    await page.waitForFunction(() => window.tableFootball &&
                               window.tableFootball.firstFrameMs !== null, { timeout: 30000 });
    firstFrames.push(await page.evaluate(() => window.tableFootball.firstFrameMs));
    if (i === 0) {
      const weight = await page.evaluate(() => {
        const entries = [...performance.getEntriesByType("navigation"),
                         ...performance.getEntriesByType("resource")];
        return { sent: entries.reduce((sum, e) => sum + e.encodedBodySize,
                                      window.tableFootball.codeBytesSent),
                 unpacked: entries.reduce((sum, e) => sum + e.decodedBodySize, 0),
                 files: entries.length };
      });
      console.log("page weight: " + (weight.sent / 1e6).toFixed(2) + " MB as sent, " +
                  (weight.unpacked / 1e6).toFixed(2) + " MB unpacked, in " + weight.files +
                  " files");
    }
    await context.close();
  }
  firstFrames.sort((a, b) => a - b);
  console.log("first frame after opening the page: " +
              firstFrames.map((ms) => Math.round(ms) + " ms").join(", ") +
              " (median " + Math.round(firstFrames[1]) + " ms)");

  const page = await browser.newPage();
  await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
  await page.goto(url + "?seed=1&autoplay=1");
  // The loop keeps the costs of its last 600 frames.
  await page.waitForFunction((frames) => window.tableFootball.frames() > frames,
                             { timeout: 600000, polling: 500 }, kWarmUpFrames + 600);
  const web = await page.evaluate(() => window.tableFootball.medianFrameCost());
  const show = (cost) => (cost.update + cost.submission).toFixed(2) + " ms (updates and " +
                         "physics " + cost.update.toFixed(2) + " ms, render submission " +
                         cost.submission.toFixed(2) + " ms)";
  console.log("page, median frame at 1920x1080: " + show(web));
  if (bench) {
    const report = JSON.parse(execFileSync(bench, ["--benchmark_format=json"],
                                           { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }));
    const cpu = (name) => {
      const run = report.benchmarks.find((b) => b.name.startsWith(name));
      return run.cpu_time * { ns: 1e-6, us: 1e-3, ms: 1 }[run.time_unit];
    };
    const native = { update: cpu("BM_TableFrameUpdate"), submission: cpu("BM_TableFrameSubmission") };
    console.log("native, CPU time of a frame at 1920x1080: " + show(native));
    const ratio = (a, b) => (a / b).toFixed(2);
    console.log("page / native: whole frame " +
                ratio(web.update + web.submission, native.update + native.submission) +
                ", updates and physics " + ratio(web.update, native.update) +
                ", render submission " + ratio(web.submission, native.submission));
  }
} finally {
  await browser.close();
}
