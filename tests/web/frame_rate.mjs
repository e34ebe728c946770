// Measures the page's pace on phone screens in headless Chromium (not run by CI): while
// the bot plays in real time, the pictures and the game frames a second, and the render
// scale the page has settled at. Each screen gets a page of its own, for a warm-up and
// then a count; several runs give each figure as their median.
//   node tests/web/frame_rate.mjs URL [RUNS]
import puppeteer from "puppeteer-core";

const [url, runsArgument] = process.argv.slice(2);
if (!url) {
  console.error("usage: node tests/web/frame_rate.mjs URL [RUNS]");
  process.exit(2);
}
const runs = Number(runsArgument || 3);
const kScreens = [
  { width: 915, height: 412, deviceScaleFactor: 2.625 },
  { width: 640, height: 360, deviceScaleFactor: 2 },
  { width: 1280, height: 800, deviceScaleFactor: 1.5 },
];
const kWarmUpMs = 8000;
const kCountMs = 6000;

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader"],
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  for (const screen of kScreens) {
    const seen = [];
    for (let run = 0; run < runs; ++run) {
      const page = await browser.newPage();
      await page.setViewport({ ...screen, isMobile: true, hasTouch: true, isLandscape: true });
      await page.goto(url + "?seed=1&autoplay=1");
      await page.waitForFunction(() => window.tableFootball && window.tableFootball.frames() > 0,
                                 { timeout: 60000 });
      await new Promise((done) => setTimeout(done, kWarmUpMs));
      seen.push(await page.evaluate(async (countMs) => {
        const game = window.tableFootball;
        const start = performance.now();
        const frames = game.frames();
        let pictures = 0;
        await new Promise((done) => {
          const tick = () => {
            ++pictures;
            if (performance.now() - start < countMs) {
              requestAnimationFrame(tick);
            } else {
              done();
            }
          };
          requestAnimationFrame(tick);
        });
        const seconds = (performance.now() - start) / 1000;
        return { pictures: pictures / seconds, frames: (game.frames() - frames) / seconds,
                 scale: game.renderScale ? game.renderScale() : 1 };
      }, kCountMs));
      await page.close();
    }
    const of = (key) => median(seen.map((s) => s[key]));
    console.log(`${screen.width}x${screen.height} at ${screen.deviceScaleFactor}: ` +
                `${of("pictures").toFixed(1)} pictures and ${of("frames").toFixed(1)} game ` +
                `frames a second, drawn at ${of("scale").toFixed(2)} (runs: ` +
                seen.map((s) => s.pictures.toFixed(1) + " at " + s.scale.toFixed(2)).join(", ") +
                ")");
  }
} finally {
  await browser.close();
}
