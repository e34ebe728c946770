// Plays the web build in headless Chromium on a phone-sized touch screen and holds it to
// the native build: the start screen, a tap on Start, a rod dragged by a finger, and a
// seeded bot match; then, from a server of its own for SITE, that the page is an
// installable web app that plays offline once loaded.
//   node tests/web/browser_test.mjs URL NATIVE_EXECUTABLE SITE
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [url, native, site] = process.argv.slice(2);
if (!url || !native || !site) {
  console.error("usage: node tests/web/browser_test.mjs URL NATIVE_EXECUTABLE SITE");
  process.exit(2);
}
// The page's float sine, cosine and arctangents (emscripten's C library) differ from the
// desktop's in the last bit for some angles, so a match parts from the native one once
// such an angle turns up, mostly in the ball's spin: seeds part from about 30 frames after
// the throw-in (frame 260) on. Up to then the two must be the same.
const kSeed = 1;
// Five seconds: the start tap, the countdown, the throw-in and the ball's first roll.
const kSameFrames = 300;
// What the page may weigh as sent, compressed.
const kMaxPageBytes = 4e6;
// How long after the gate's tap the first game frame may come.
const kMaxFrameAfterTapMs = 300;
// How late the sound worker's clips come when the test holds them back.
const kSlowWorkerMs = 3000;
// A phone held sideways.
const kViewport = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true,
                    hasTouch: true, isLandscape: true };

class Failure extends Error {}
function check(condition, message) {
  if (!condition) {
    throw new Failure(message);
  }
}
const results = [];
function note(text) {
  results.push(text);
  console.log("browser test: " + text);
}

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader",
         "--autoplay-policy=user-gesture-required"],
});

async function openPage(query, viewport = kViewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  // What the page asks of the browser for the game: wake locks, new tabs, fullscreen,
  // motion (the permission prompt as on iOS, answered yes) and sound.
  await page.evaluateOnNewDocument(() => {
    window.deviceCalls = [];
    const fullscreen = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (options) {
      window.deviceCalls.push("fullscreen");
      return fullscreen.call(this, options);
    };
    if (window.DeviceMotionEvent) {
      DeviceMotionEvent.requestPermission = async () => {
        window.deviceCalls.push("motion permission");
        return "granted";
      };
    }
    // Puppeteer's own calls count as the player's gestures, so a context may run before
    // the first tap: what the page must do is resume each one.
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      window.deviceCalls.push("sound on");
      return resume.call(this);
    };
    const open = window.open.bind(window);
    window.open = (address, target) => {
      window.deviceCalls.push("open " + address);
      return open(address, target);
    };
    if (navigator.wakeLock) {
      const request = navigator.wakeLock.request.bind(navigator.wakeLock);
      navigator.wakeLock.request = (type) => {
        window.deviceCalls.push("wake lock " + type);
        return request(type);
      };
    }
  });
  // Whether the game's module was compiled as it streamed in.
  await page.evaluateOnNewDocument(() => {
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (...args) {
      return streaming.apply(this, args).then((made) => {
        window.streamedModules = (window.streamedModules || 0) + 1;
        return made;
      });
    };
  });
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(message.text());
    }
  });
  page.problems = problems;
  await page.goto(url + query, { waitUntil: "load" });
  return page;
}

async function waitFor(page, what, predicate, timeout, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 100 }, ...args);
  } catch (error) {
    const problems = page.problems.length ? " (page errors: " + page.problems.join("; ") + ")" : "";
    throw new Failure(what + " did not happen within " + timeout / 1000 + " s" + problems);
  }
}

const dump = (page) => page.evaluate(() => window.tableFootball.sceneDump());
const object = (scene, name) => scene.objects.find((o) => o.path === name);
const component = (o, type) => o && (o.components || []).find((c) => c.type === type);

// Drawing pixels from the bottom-left (the game's touches) to CSS pixels from the top-left.
async function toCss(page, pixel) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById("canvas");
    const scale = canvas.width / canvas.clientWidth;
    return { x: x / scale, y: (canvas.height - y) / scale };
  }, pixel);
}

// Share of pixels in a region of a screenshot that pass a test, measured in the page.
async function pixelShare(page, png, region, test) {
  return page.evaluate(async (data, region, test) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const r = region || { x: 0, y: 0, width: image.width, height: image.height };
    const pixels = context.getImageData(r.x, r.y, r.width, r.height).data;
    const pass = new Function("r", "g", "b", "return " + test);
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      count += pass(pixels[i], pixels[i + 1], pixels[i + 2]) ? 1 : 0;
    }
    return count / (pixels.length / 4);
  }, png.toString("base64"), region, test);
}

function nativeDump(extra) {
  const file = path.join(os.tmpdir(), "tablefootball-native-" + process.pid + ".json");
  const output = execFileSync(native, ["--headless", "--autoplay", "--seed", String(kSeed),
                                       "--log-level", "error", ...extra, "--dump-state", file],
                              { encoding: "utf8" });
  const scene = JSON.parse(fs.readFileSync(file, "utf8"));
  fs.rmSync(file);
  return { scene, output };
}

// Numbers a float's last bit apart: a value worked out afresh each frame from the sine of
// the time (the pendulum's swing) may differ so without anything parting.
function nearlyEqual(a, b) {
  return typeof a === "number" && typeof b === "number" &&
         Math.abs(a - b) <= 1e-6 * Math.max(1, Math.abs(a), Math.abs(b));
}

// Texts worded for the device: the page plays on a phone, the native run on a desktop.
const kDeviceWorded = ["/objects/FootballTable/UI/HowTo/", "/objects/FootballTable/UI/KeysHint/"];

// The first fields in which two dumps differ, as "path: native / web".
function differences(a, b, where = "", found = []) {
  if (found.length >= 8 || kDeviceWorded.some((prefix) => where.startsWith(prefix) &&
                                                         where.endsWith("/text"))) {
    return found;
  }
  if (typeof a !== "object" || a === null || typeof b !== "object" || b === null) {
    if (a !== b && !nearlyEqual(a, b)) {
      found.push(where + ": " + JSON.stringify(a) + " / " + JSON.stringify(b));
    }
    return found;
  }
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    const label = Array.isArray(a) && a[key] && a[key].path ? a[key].path : key;
    differences(a[key], b[key], where + "/" + label, found);
  }
  return found;
}

async function startScreenAndTouch() {
  const page = await openPage("?seed=" + kSeed);
  await waitFor(page, "the first frame", () => window.tableFootball &&
                window.tableFootball.firstFrameMs !== null, 20000);
  const firstFrame = await page.evaluate(() => window.tableFootball.firstFrameMs);
  note("first frame drawn " + Math.round(firstFrame) + " ms after the page opened");
  check(firstFrame < 10000, "the first frame took " + firstFrame + " ms");
  const sent = await page.evaluate(() => [...performance.getEntriesByType("navigation"),
                                          ...performance.getEntriesByType("resource")]
    .reduce((sum, entry) => sum + entry.encodedBodySize, 0));
  note("the page weighs " + (sent / 1e6).toFixed(2) + " MB as sent");
  check(sent > 0 && sent < kMaxPageBytes, "the page weighs " + sent + " bytes as sent");

  // The gate takes the first tap (it unlocks sound); the game's Start the next.
  await page.touchscreen.tap(kViewport.width / 2, kViewport.height - 20);
  await waitFor(page, "the start gate closing", () => !document.getElementById("gate"), 5000);
  const gateCalls = await page.evaluate(() => window.deviceCalls);
  for (const call of ["sound on", "fullscreen", "motion permission"]) {
    check(gateCalls.includes(call), "the first tap did not ask for " + call + ": " +
          gateCalls.join(", "));
  }
  await waitFor(page, "a few frames after the gate", (frames) =>
                window.tableFootball.frames() > frames, 10000,
                await page.evaluate(() => window.tableFootball.frames()) + 5);

  let scene = await dump(page);
  const start = object(scene, "FootballTable/UI/StartButton");
  check(start && start.active, "the start screen shows no active UI/StartButton");
  const rect = await page.evaluate(() => window.tableFootball.widgetRect("FootballTable/UI/StartButton"));
  const centre = await toCss(page, rect);
  const shot = await page.screenshot();
  const green = await pixelShare(page, shot, null, "g > r + 15 && g > b + 15");
  note("start screen: " + Math.round(green * 100) + " % of the screen is field green");
  check(green > 0.4, "the start screen is not mostly field green (" + green + ")");
  // The button's middle half, in the screenshot's device pixels.
  const ratio = kViewport.deviceScaleFactor;
  const button = { x: Math.round(centre.x * ratio - rect.width / 4),
                   y: Math.round(centre.y * ratio - rect.height / 4),
                   width: Math.round(rect.width / 2), height: Math.round(rect.height / 2) };
  const blue = await pixelShare(page, shot, button, "b > r + 40 && b > g + 20");
  const label = await pixelShare(page, shot, button, "r > 200 && g > 200 && b > 200");
  note("Start button: " + Math.round(blue * 100) + " % blue, " + Math.round(label * 100) +
       " % white label");
  check(blue > 0.3, "no blue Start button where the dump places it (" + blue + ")");
  check(label > 0.02, "the Start button shows no white label (" + label + ")");

  // The scene keeps the screen awake; its privacy statement, the page beside the game,
  // opens in a new tab.
  const privacy = object(scene, "FootballTable/UI/MenuCorner/PrivacyButton");
  check(privacy && privacy.active, "the start screen shows no UI/MenuCorner/PrivacyButton");
  const privacyAt = await toCss(page, await page.evaluate(() =>
    window.tableFootball.widgetRect("FootballTable/UI/MenuCorner/PrivacyButton")));
  await page.touchscreen.tap(privacyAt.x, privacyAt.y);
  await waitFor(page, "a new tab for the privacy statement", () =>
                window.deviceCalls.some((call) => call.startsWith("open " + location.origin) &&
                                                  call.endsWith("/privacy.html")), 10000);
  const calls = await page.evaluate(() => window.deviceCalls);
  note("the page asked the browser for: " + calls.join(", "));
  check(calls.includes("wake lock screen"), "the page held no screen wake lock");
  const tab = await browser.waitForTarget((target) => target.url().endsWith("/privacy.html"),
                                          { timeout: 10000 }).catch(() => null);
  check(tab, "no tab shows privacy.html");
  const statement = tab ? await tab.page() : null;
  if (statement) {
    await statement.waitForSelector("main", { timeout: 10000 });
    check((await statement.content()).includes("collects nothing, stores nothing and sends nothing"),
          "privacy.html does not give the game's statement");
  }
  for (const other of await browser.pages()) {
    if (other !== page && other.url() !== "about:blank") {
      await other.close();
    }
  }
  await page.bringToFront();

  await page.touchscreen.tap(centre.x, centre.y);
  await waitFor(page, "the Start button going away after a tap", () => {
    const o = window.tableFootball.sceneDump().objects.find((x) => x.path === "FootballTable/UI/StartButton");
    return o && !o.active;
  }, 10000);
  const started = (await dump(page)).time;

  // The blue midfield rod slides along z: a finger on it, moved along the rod's screen
  // direction, moves it.
  const rodName = "FootballTable/Rods/Midfield";
  await waitFor(page, "the countdown after Start", (until) =>
                window.tableFootball.sceneDump().time > until, 60000, started + 5);
  scene = await dump(page);
  // A phone's first match teaches in touch words.
  const hint = component(object(scene, "FootballTable/UI/Coach"), "Text").fields.text;
  note(`the first match's hint on a touch screen: "${hint}"`);
  check(hint === "Drag a rod", `the first match's hint is not worded for touch: "${hint}"`);
  const rod = object(scene, rodName);
  const [x, y, z] = rod.position;
  const onRod = await page.evaluate((x, y, z) => window.tableFootball.worldToScreen(x, y, z), x, y, z);
  const along = await page.evaluate((x, y, z) => window.tableFootball.worldToScreen(x, y, z + 0.1),
                                    x, y, z);
  const from = await toCss(page, onRod);
  const to = await toCss(page, along);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let step = 1; step <= 8; ++step) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * step / 8,
                                     from.y + (to.y - from.y) * step / 8);
  }
  const followed = await page.waitForFunction((name, z) => {
    const rod = window.tableFootball.sceneDump().objects.find((o) => o.path === name);
    return rod.position[2] - z > 0.05;
  }, { timeout: 10000, polling: 100 }, rodName, z).then(() => true, () => false);
  const moved = object(await dump(page), rodName).position[2];
  await page.touchscreen.touchEnd();
  note("dragging the blue midfield rod by 0.1 along z moved it from z " + z.toFixed(3) +
       " to " + moved.toFixed(3));
  check(followed, "the dragged rod did not follow the finger (z " + z + " to " + moved + ")");
  check(page.problems.length === 0, "the page reported errors: " + page.problems.join("; "));
  await page.close();
}

// Start-up leaves the main thread to the page: the game's module is compiled as it
// streams in, the sounds come from the page's worker, and the first game frame follows
// the gate's tap at once. The tap comes a second after
// the gate shows, as a player's would: the software renderer's first pictures, each
// with shaders to build, would stand in for the game's own delay before that. The page
// is drawn at one pixel to a CSS pixel, as a software-rendered frame at the phone's
// takes the whole allowance on a busy machine, and the median of a few pages counts.
async function frameAfterTap() {
  const page = await openPage("?seed=" + kSeed, { ...kViewport, deviceScaleFactor: 1 });
  await waitFor(page, "the first frame", () => window.tableFootball &&
                window.tableFootball.firstFrameMs !== null, 20000);
  await new Promise((done) => setTimeout(done, 1000));
  await page.evaluate(() => {
    document.getElementById("gate").addEventListener("click", () => {
      const tapped = performance.now();
      const frames = window.tableFootball.frames();
      const poll = () => {
        if (window.tableFootball.frames() > frames) {
          window.frameAfterTapMs = performance.now() - tapped;
        } else {
          requestAnimationFrame(poll);
        }
      };
      requestAnimationFrame(poll);
    }, { once: true });
  });
  await page.touchscreen.tap(kViewport.width / 2, kViewport.height - 20);
  await waitFor(page, "a game frame after the gate's tap", () =>
                window.frameAfterTapMs !== undefined, 10000);
  return page;
}

async function startUpOffTheMainThread() {
  const delays = [];
  let page = null;
  for (let i = 0; i < 3; ++i) {
    await page?.close();
    page = await frameAfterTap();
    delays.push(await page.evaluate(() => window.frameAfterTapMs));
  }
  delays.sort((a, b) => a - b);
  note("the first game frame came " + delays.map(Math.round).join(", ") +
       " ms after the gate's tap");
  check(delays[1] <= kMaxFrameAfterTapMs, "the first game frame came a median " +
        Math.round(delays[1]) + " ms after the gate's tap");
  await waitFor(page, "the sound worker finishing", () => window.tableFootball.soundWorkerDone,
                30000);
  check(await page.evaluate(() => window.streamedModules === 1),
        "the game's module was not compiled as it streamed in");
  const clips = await page.evaluate(() => window.tableFootball.clipsFromWorker);
  note("the sound worker made " + clips.join(", "));
  for (const clip of ["musicStartLevel", "kick", "ballRolling", "throwIn", "wedgeKnock"]) {
    check(clips.includes(clip), "the sound worker did not make " + clip);
  }
  check(page.problems.length === 0, "the page reported errors: " + page.problems.join("; "));
  await page.close();
}

// With the sound worker slow to come, the first game frame waits for the start screen's
// tune rather than making it on the main thread.
async function framesWaitForTheTune() {
  const page = await browser.newPage();
  await page.setViewport({ ...kViewport, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument((delay) => {
    window.Worker = class extends window.Worker {
      set onmessage(handler) {
        super.onmessage = (event) => setTimeout(() => handler(event), delay);
      }
    };
    const poll = () => {
      const game = window.tableFootball;
      if (game && game.frames() > 0) {
        window.clipsAtFirstFrame = game.clipsFromWorker.slice();
      } else {
        requestAnimationFrame(poll);
      }
    };
    requestAnimationFrame(poll);
  }, kSlowWorkerMs);
  await page.goto(url + "?seed=" + kSeed, { waitUntil: "load" });
  await waitFor(page, "the first game frame", () => window.clipsAtFirstFrame !== undefined,
                20000 + kSlowWorkerMs);
  const clips = await page.evaluate(() => window.clipsAtFirstFrame);
  check(clips.includes("musicStartLevel"), "the first game frame came before the start " +
        "screen's tune (the worker had handed over: " + clips.join(", ") + ")");
  note("with the sound worker " + kSlowWorkerMs / 1000 + " s late, the first game frame " +
       "waited for the start screen's tune");
  await page.close();
}

async function botMatch() {
  // The start of a seeded match plays exactly as natively.
  let page = await openPage(`?seed=${kSeed}&autoplay=1&fast=1&frames=${kSameFrames}`);
  await waitFor(page, kSameFrames + " bot frames", () => window.tableFootball.finished(), 60000);
  const early = await dump(page);
  await page.close();
  const nativeEarly = nativeDump(["--frames", String(kSameFrames)]).scene;
  const early_differences = differences(nativeEarly, early);
  check(early_differences.length === 0, "after " + kSameFrames + " frames of seed " + kSeed +
        " the page's scene differs from the native one (native / web): " +
        early_differences.join("; "));
  note("after " + kSameFrames + " bot frames the page's scene dump equals the native one " +
       "(to a float's last bit)");

  // A whole match to five goals.
  const started = Date.now();
  page = await openPage(`?seed=${kSeed}&autoplay=1&fast=1`);
  await waitFor(page, "the end of the bot's match", () => window.tableFootball.finished(), 180000);
  const end = await dump(page);
  const frames = await page.evaluate(() => window.tableFootball.frames());
  await page.close();
  const score = component(end.objects.find((o) => o.name === "FootballTable"), "ScoreManager").fields;
  const web = { blue: score.scorePlayer, red: score.scoreOpponent, time: end.time };
  note(`web match, seed ${kSeed}: blue ${web.blue}, red ${web.red}, ${web.time.toFixed(2)} s ` +
       `in ${frames} frames (${((Date.now() - started) / 1000).toFixed(1)} s of real time)`);
  check(Math.max(web.blue, web.red) === 5 && Math.min(web.blue, web.red) < 5,
        "the page's match did not end with one side on five goals");
  check(Math.abs(web.time - frames / 60) < 0.01, "the match time is not its frames at 1/60 s");

  const { output } = nativeDump([]);
  const match = /blue (\d+), red (\d+).*\n.*match time ([\d.]+) s/.exec(output);
  check(match, "the native build printed no match result:\n" + output);
  const nativeResult = { blue: Number(match[1]), red: Number(match[2]), time: Number(match[3]) };
  const same = nativeResult.blue === web.blue && nativeResult.red === web.red &&
               Math.abs(nativeResult.time - web.time) < 0.01;
  note(`native match, seed ${kSeed}: blue ${nativeResult.blue}, red ${nativeResult.red}, ` +
       `${nativeResult.time.toFixed(2)} s: ` +
       (same ? "the same" : "a different match, parted by the float functions"));
}

// A server for the site on a free port, and its address once it serves.
async function serve() {
  const server = spawn(process.execPath, [new URL("../../tools/web_serve.mjs", import.meta.url)
                                            .pathname, site, "--port", "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const address = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (data) => {
      text += data;
      const found = /http:\/\/\S+/.exec(text);
      if (found) {
        resolve(found[0]);
      }
    });
    server.on("exit", () => reject(new Failure("the page server stopped: " + text)));
  });
  return { server, address };
}

async function installAndGoOffline(address, stopServer) {
  // A port of its own is an origin of its own: no service worker of the other pages.
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  page.problems = [];
  await page.goto(address + "?seed=" + kSeed, { waitUntil: "load" });
  await waitFor(page, "the first frame", () => window.tableFootball &&
                window.tableFootball.firstFrameMs !== null, 20000);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0, "the browser would not install the page: " +
        installabilityErrors.map((e) => e.errorId).join(", "));
  await waitFor(page, "the service worker keeping the game's files", async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("tablefootball");
    const kept = (await cache.keys()).map((request) => new URL(request.url).pathname);
    return ["/", "/tablefootball.wasm", "/tablefootball.data"].every((f) => kept.includes(f));
  }, 20000);
  await stopServer();
  await page.reload({ waitUntil: "load" });
  await waitFor(page, "the first frame with the server gone", () => window.tableFootball &&
                window.tableFootball.firstFrameMs !== null, 20000);
  const frames = await page.evaluate(() => window.tableFootball.frames());
  await waitFor(page, "frames played offline", (frames) =>
                window.tableFootball.frames() > frames, 20000, frames + 5);
  note("the browser would install the page, and it plays again with its server gone");
  await page.close();
}

async function offlineApp() {
  const { server, address } = await serve();
  const stopped = new Promise((done) => server.on("exit", done));
  try {
    await installAndGoOffline(address, async () => {
      server.kill();
      await stopped;
    });
  } finally {
    server.kill();
  }
}

let failed = false;
try {
  await startScreenAndTouch();
  await startUpOffTheMainThread();
  await framesWaitForTheTune();
  await offlineApp();
  await botMatch();
} catch (error) {
  failed = true;
  console.error("browser test: FAILED: " + (error instanceof Failure ? error.message : error.stack));
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
