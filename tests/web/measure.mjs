// Measures the web build in headless Chromium (not run by CI): when the first frame is
// drawn after opening the page, and the median real time of one frame's update, physics
// and render submission while the bot plays at 1920x1080, as bench/game_frame_bench
// measures the native frame.
//   node tests/web/measure.mjs URL
import puppeteer from "puppeteer-core";

const url = process.argv[2];
if (!url) {
  console.error("usage: node tests/web/measure.mjs URL");
  process.exit(2);
}
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader"],
});
try {
  const firstFrames = [];
  for (let i = 0; i < 3; ++i) {
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true, isLandscape: true });
    await page.goto(url);
    await page.waitForFunction(() => window.tableFootball &&
                               window.tableFootball.firstFrameMs !== null, { timeout: 30000 });
    firstFrames.push(await page.evaluate(() => window.tableFootball.firstFrameMs));
    await page.close();
  }
  firstFrames.sort((a, b) => a - b);
  console.log("first frame after opening the page: " +
              firstFrames.map((ms) => Math.round(ms) + " ms").join(", ") +
              " (median " + Math.round(firstFrames[1]) + " ms)");

  const page = await browser.newPage();
  await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
  await page.goto(url + "?seed=1&autoplay=1");
  await page.waitForFunction(() => window.tableFootball.frames() > 600,
                             { timeout: 120000, polling: 500 });
  const median = await page.evaluate(() => window.tableFootball.medianFrameMs());
  console.log("median frame (update, physics, render submission) at 1920x1080: " +
              median.toFixed(2) + " ms");
} finally {
  await browser.close();
}
