// Plays the web build in headless Chromium on a phone-sized touch screen and holds it to
// the native build: the start screen, a tap on Start, a rod dragged by a finger, and a
// seeded bot match; then, from a server of its own for SITE, that the page is an
// installable web app that plays offline once loaded.
//   node tests/web/browser_test.mjs URL NATIVE_EXECUTABLE SITE
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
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
// the throw-in (frame 266) on. Up to then the two must be the same.
const kSeed = 1;
// The start tap, the countdown, the throw-in and the ball's first bounce. A finger's ray
// through the gliding camera parts in the rods' drag fields for a while before and after
// (seed 1: frames 200-240 and 290), and the ball's spin by frame 300; at 280 every field
// agrees.
const kSameFrames = 280;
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

// What the page asks of the browser for the game: wake locks, new tabs, fullscreen,
// motion (the permission prompt as on iOS, answered yes) and sound.
async function watchDeviceCalls(page) {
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
    const suspend = AudioContext.prototype.suspend;
    AudioContext.prototype.suspend = function () {
      window.deviceCalls.push("sound off");
      return suspend.call(this);
    };
    // Every context the page makes, to ask each whether it plays.
    window.audioContexts = [];
    const PageAudioContext = window.AudioContext;
    window.AudioContext = class extends PageAudioContext {
      constructor(options) {
        super(options);
        window.audioContexts.push(this);
      }
    };
    // Each buzz the page asks for, and whether the page was seen then.
    window.pulses = [];
    Object.defineProperty(navigator, "vibrate", {
      configurable: true,
      value: (pattern) => {
        window.pulses.push({ pattern, seen: document.visibilityState === "visible" });
        return true;
      },
    });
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
  // Where the game's module was compiled: the page's thread should only instantiate a
  // module compiled elsewhere (its worker compiles it as it streams in).
  await page.evaluateOnNewDocument(() => {
    window.compiledHere = 0;
    window.instantiatedModules = 0;
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (...args) {
      window.compiledHere += 1;
      return streaming.apply(this, args);
    };
    const compile = WebAssembly.compile;
    WebAssembly.compile = function (...args) {
      window.compiledHere += 1;
      return compile.apply(this, args);
    };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (what, ...rest) {
      if (what instanceof WebAssembly.Module) {
        window.instantiatedModules += 1;
      } else {
        window.compiledHere += 1;
      }
      return instantiate.call(this, what, ...rest);
    };
  });
}

// prepare(page), when given, runs before the page loads.
async function openPage(query, viewport = kViewport, prepare = null) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await watchDeviceCalls(page);
  await prepare?.(page);
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    // WebGL reports a call on a dead object (one from before a lost context) as a warning.
    if (message.type() === "error" || /WebGL: INVALID/.test(message.text())) {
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

// Screenshots decoded in the page, each cut to the region (or whole), for `measure`: the
// body of a function of `pixels` (one RGBA array a screenshot) and `args`.
async function measureScreenshots(page, pngs, region, measure, args) {
  return page.evaluate(async (datas, region, measure, args) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const r = region || { x: 0, y: 0, width: image.width, height: image.height };
      return context.getImageData(r.x, r.y, r.width, r.height).data;
    };
    const pixels = await Promise.all(datas.map(decode));
    return new Function("pixels", "args", measure)(pixels, args);
  }, pngs.map((png) => png.toString("base64")), region, measure, args);
}

// Share of pixels in a region of a screenshot that pass a test.
async function pixelShare(page, png, region, test) {
  return measureScreenshots(page, [png], region, `
    const pass = new Function("r", "g", "b", "return " + args);
    const p = pixels[0];
    let count = 0;
    for (let i = 0; i < p.length; i += 4) {
      count += pass(p[i], p[i + 1], p[i + 2]) ? 1 : 0;
    }
    return count / (p.length / 4);`, test);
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
  await firstPictureIsStartMenu(page);
  const sent = await page.evaluate(() => [...performance.getEntriesByType("navigation"),
                                          ...performance.getEntriesByType("resource")]
    .reduce((sum, entry) => sum + entry.encodedBodySize, window.tableFootball.codeBytesSent || 0));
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
  return page;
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
  const compiling = await page.evaluate(() => [window.compiledHere, window.instantiatedModules]);
  check(compiling[0] === 0 && compiling[1] === 1,
        "the game's module was compiled on the page's thread (" + compiling[0] +
        " compiles there, " + compiling[1] + " modules from elsewhere)");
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
  const pulses = (await page.evaluate(() => window.pulses)).map((pulse) => pulse.pattern);
  await page.close();
  const score = component(end.objects.find((o) => o.name === "FootballTable"), "ScoreManager").fields;
  const web = { blue: score.scorePlayer, red: score.scoreOpponent, time: end.time };
  // A goal's pulse is the longest; the rest are the bot's catches and shots.
  const goalPulse = Math.max(...pulses);
  const goalPulses = pulses.filter((pulse) => pulse === goalPulse).length;
  const lengths = new Set(pulses);
  check(goalPulses === web.blue + web.red && lengths.size === 3,
        "the match's pulses are not one for each goal, catch and shot: " +
        goalPulses + " of the longest for " + (web.blue + web.red) + " goals, lengths " +
        [...lengths].join(", "));
  note(`the match buzzed ${pulses.length} times: ${goalPulses} goals of ${goalPulse} ms, ` +
       `the rest the bot's catches and shots`);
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
    const cache = await caches.open("tablefootball-" + window.tableFootball.build);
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

// ---- The phone in hand: the first picture, shaking, sleeping while unseen, a lost
// picture ----

// Where this run's screenshots go, to be looked at.
const shots = path.join(path.dirname(path.resolve(site)), "screenshots");
fs.mkdirSync(shots, { recursive: true });
async function keepShot(page, name) {
  const file = path.join(shots, name + ".png");
  await page.screenshot({ path: file });
  return file;
}

// A widget's middle half in a screenshot's device pixels.
async function widgetRegion(page, name, viewport = kViewport) {
  const rect = await page.evaluate((name) => window.tableFootball.widgetRect(name), name);
  const centre = await toCss(page, rect);
  const ratio = viewport.deviceScaleFactor;
  // Drawing pixels to the screenshot's, where the drawing's pixel ratio is capped.
  const size = ratio / await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return canvas.width / canvas.clientWidth;
  });
  return { x: Math.round(centre.x * ratio - rect.width * size / 4),
           y: Math.round(centre.y * ratio - rect.height * size / 4),
           width: Math.round(rect.width * size / 2), height: Math.round(rect.height * size / 2) };
}

// The first picture, drawn before the sounds are made, is the start menu alone: the
// Start button shows where the in-match menu's Resume button would be.
async function firstPictureIsStartMenu(page) {
  await page.evaluate(() => {
    document.getElementById("gate").style.visibility = "hidden";
  });
  const shot = await page.screenshot({ path: path.join(shots, "first-picture.png") });
  await page.evaluate(() => {
    document.getElementById("gate").style.visibility = "";
  });
  const blue = await pixelShare(page, shot, await widgetRegion(page, "FootballTable/UI/StartButton"),
                                "b > r + 40 && b > g + 20");
  note("first picture: the Start button " + Math.round(blue * 100) + " % blue");
  check(blue > 0.3, "the first picture is not the start menu alone: the Start button is " +
        Math.round(blue * 100) + " % blue");
}

const kShaker = "FootballTable/UI";
const menuIsOpen = () => {
  const ui = window.tableFootball.sceneDump().objects.find((o) => o.path === "FootballTable/UI");
  return ui.components.find((c) => c.type === "Shaker").fields.isSubmenuActive;
};
async function menuOpen(page) {
  const ui = object(await dump(page), kShaker);
  return component(ui, "Shaker").fields.isSubmenuActive;
}
async function closeMenu(page) {
  const at = await toCss(page, await page.evaluate(() =>
    window.tableFootball.widgetRect("FootballTable/UI/ResumeButton")));
  // Held for a few game frames: the slow software rasterizer may fit a quick tap's
  // touch and release into one.
  await page.touchscreen.touchStart(at.x, at.y);
  const frames = await page.evaluate(() => window.tableFootball.frames());
  await waitFor(page, "frames with Resume held", (frames) => window.tableFootball.frames() > frames,
                5000, frames + 2);
  await page.touchscreen.touchEnd();
  await waitFor(page, "the in-match menu closing on Resume", () => {
    const ui = window.tableFootball.sceneDump().objects.find((o) => o.path === "FootballTable/UI");
    return !ui.components.find((c) => c.type === "Shaker").fields.isSubmenuActive;
  }, 10000);
}
async function framesGoOn(page) {
  const frames = await page.evaluate(() => window.tableFootball.frames());
  await waitFor(page, "frames after waking", (frames) => window.tableFootball.frames() > frames,
                10000, frames + 3);
}

// A phone held sideways either way, leaning back 30° from upright, reads gravity along
// its own x (m/s²); turned by the screen's angle, the game reads the picture's down and
// the lean the same for both.
const kHolds = [
  { type: "landscapePrimary", angle: 90, gravity: { x: 8.49, y: 0, z: 4.9 } },
  { type: "landscapeSecondary", angle: 270, gravity: { x: -8.49, y: 0, z: 4.9 } },
];
const kHeldReading = [0, -0.866, -0.5];
// A shake: 35 m/s² back and forth along the device's x, past the menu's threshold both
// ways (the game may read only every other event while frames come slowly).
const kShake = 35;

async function holdPhone(page, hold) {
  page.phone = page.phone || await page.createCDPSession();
  await page.phone.send("Emulation.setDeviceMetricsOverride", {
    width: kViewport.width, height: kViewport.height,
    deviceScaleFactor: kViewport.deviceScaleFactor, mobile: true,
    screenOrientation: { type: hold.type, angle: hold.angle } });
}

// Motion events at about 60 a second for a while: gravity, a little tremble, and a shake
// if asked; without gravity in the event when the device reads none.
async function sendMotion(page, { gravity, shake = 0, withoutGravity = false, seconds }) {
  await page.evaluate(async (gravity, shake, withoutGravity, seconds) => {
    const end = performance.now() + seconds * 1000;
    for (let n = 0; performance.now() < end; ++n) {
      const tremble = () => (Math.random() - 0.5) * 0.4;
      const a = { x: (n % 2 ? shake : -shake) + tremble(), y: tremble(), z: tremble() };
      const init = { acceleration: a, interval: 16 };
      if (!withoutGravity) {
        init.accelerationIncludingGravity = { x: gravity.x + a.x, y: gravity.y + a.y,
                                              z: gravity.z + a.z };
      }
      window.dispatchEvent(new DeviceMotionEvent("devicemotion", init));
      await new Promise((done) => setTimeout(done, 16));
    }
  }, gravity, shake, withoutGravity, seconds);
}

async function shakeEachWay(page, hold, withoutGravity) {
  const how = hold.type + (withoutGravity ? ", reading no gravity" : "");
  await holdPhone(page, hold);
  await sendMotion(page, { gravity: hold.gravity, withoutGravity, seconds: 1 });
  const read = await page.evaluate(() => window.tableFootball.acceleration());
  check(read.every((value, i) => Math.abs(value - kHeldReading[i]) < 0.05),
        "held still " + how + ", the game read " + JSON.stringify(read) + " g, not " +
        JSON.stringify(kHeldReading));
  check(!(await menuOpen(page)), "a phone held still " + how + " opened the in-match menu");
  await sendMotion(page, { gravity: hold.gravity, shake: kShake, withoutGravity, seconds: 0.5 });
  await waitFor(page, "the in-match menu after a shake " + how, menuIsOpen, 5000);
  // Still again: the game keeps the last reading, and a shake's last would open the menu
  // again as soon as it closed.
  await sendMotion(page, { gravity: hold.gravity, withoutGravity, seconds: 0.2 });
  note("held still " + how + ": the game reads " + read.map((v) => v.toFixed(2)).join(", ") +
       " g and opens nothing; a shake opens the in-match menu");
  await closeMenu(page);
}

async function shaking(page) {
  for (const hold of kHolds) {
    await shakeEachWay(page, hold, false);
  }
  // Its orientation gives the gravity of a device that reads none: as the first hold.
  await page.evaluate(() => window.dispatchEvent(
    new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta: 0, gamma: -60 })));
  await shakeEachWay(page, kHolds[0], true);
  await holdPhone(page, kHolds[0]);
}

// Each way out of sight, and back: asleep with the match paused and every sound off
// while unseen, the in-match menu open and the sound on again on return.
async function sleepingUnseen(page) {
  const session = await page.createCDPSession();
  let other = null;
  const behindAnother = async () => {
    other = await browser.newPage();
    await other.bringToFront();
  };
  const inFront = async () => {
    await page.bringToFront();
    await other.close();
  };
  const ways = [
    { what: "hidden behind another tab", hide: behindAnother, show: inFront },
    // A phone freezes a page it has hidden.
    { what: "frozen in the background",
      frozen: true,
      hide: async () => {
        await behindAnother();
        await session.send("Page.setWebLifecycleState", { state: "frozen" });
      },
      show: async () => {
        await session.send("Page.setWebLifecycleState", { state: "active" });
        await inFront();
      } },
    { what: "held upright",
      hide: async () => {
        await page.setViewport({ ...kViewport, width: kViewport.height,
                                 height: kViewport.width, isLandscape: false });
        await waitFor(page, "the turn-sideways prompt", () =>
          getComputedStyle(document.getElementById("turn")).display !== "none", 5000);
        await keepShot(page, "turn-sideways");
      },
      show: () => page.setViewport(kViewport) },
  ];
  const pulses = () => page.evaluate(() => window.pulses.length);
  const askPulse = () => page.evaluate(() => window.Module.vibrate(30));
  for (const way of ways) {
    const callsBefore = (await page.evaluate(() => window.deviceCalls)).length;
    await way.hide();
    if (way.frozen) {
      await new Promise((done) => setTimeout(done, 500));
    } else {
      const pulsesBefore = await pulses();
      await askPulse();
      check(await pulses() === pulsesBefore, "the page buzzed " + way.what);
      await waitFor(page, "sleep " + way.what, () => window.tableFootball.asleep(), 5000);
      const frames = await page.evaluate(() => window.tableFootball.frames());
      await new Promise((done) => setTimeout(done, 500));
      const later = await page.evaluate(() => window.tableFootball.frames());
      check(later === frames, "the match played on " + way.what + " (" + frames + " to " +
            later + " frames)");
      const sounds = await page.evaluate(() => window.audioContexts.map((c) => c.state));
      check(sounds.length > 0 && sounds.every((state) => state === "suspended"),
            "sound went on " + way.what + ": " + sounds.join(", "));
    }
    await way.show();
    await waitFor(page, "waking after " + way.what, () => !window.tableFootball.asleep(), 5000);
    const calls = (await page.evaluate(() => window.deviceCalls)).slice(callsBefore);
    check(calls.includes("sound off") && calls.lastIndexOf("sound on") > calls.indexOf("sound off"),
          "the sound was not stopped and started again " + way.what + ": " + calls.join(", "));
    check(await menuOpen(page), "back from " + way.what + ", the in-match menu is not open");
    await waitFor(page, "sound again after " + way.what, () =>
      window.audioContexts.every((c) => c.state === "running"), 5000);
    await framesGoOn(page);
    const pulsesAwake = await pulses();
    await askPulse();
    check(await pulses() === pulsesAwake + 1, "no buzz back from " + way.what);
    note(way.what + ": asleep, the match paused, the sound off and no buzz; back with the " +
         "in-match menu open, the sound on and buzzes felt");
    await closeMenu(page);
  }
}

// Share of pixels that differ by more than a little between two screenshots, in a region
// of them or all over.
async function pictureChange(page, a, b, region = null) {
  return measureScreenshots(page, [a, b], region, `
    const [p, q] = pixels;
    let changed = 0;
    for (let i = 0; i < p.length; i += 4) {
      const most = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]),
                            Math.abs(p[i + 2] - q[i + 2]));
      changed += most > 40 ? 1 : 0;
    }
    return changed / (p.length / 4);`);
}

async function loseAndRestore(page) {
  await page.evaluate(() => {
    window.loseContext = document.getElementById("canvas").getContext("webgl2")
      .getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await waitFor(page, "sleep with the picture lost", () => window.tableFootball.asleep(), 5000);
  const frames = await page.evaluate(() => window.tableFootball.frames());
  await new Promise((done) => setTimeout(done, 500));
  check(await page.evaluate(() => window.tableFootball.frames()) === frames,
        "the match played on with its picture lost");
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitFor(page, "waking with the picture back", () => !window.tableFootball.asleep(), 5000);
  await framesGoOn(page);
}

// A lost WebGL context pauses the match; restored, the same picture comes back and
// follows the game on. The match may still move under its menu, so the pictures are
// held to the menu's buttons, which stand still, and to the table's green.
async function lostPicture(page) {
  await loseAndRestore(page);
  check(await menuOpen(page), "after its picture was lost the match is not paused");
  const buttons = ["FootballTable/UI/ResumeButton", "FootballTable/UI/BackButton"];
  const regions = [];
  for (const name of buttons) {
    regions.push(await widgetRegion(page, name));
  }
  const green = "g > r + 15 && g > b + 15";
  const before = await page.screenshot();
  await loseAndRestore(page);
  const after = await page.screenshot({ path: path.join(shots, "after-context-restore.png") });
  const changes = [];
  for (const region of regions) {
    changes.push(await pictureChange(page, before, after, region));
  }
  const greens = [await pixelShare(page, before, null, green),
                  await pixelShare(page, after, null, green)];
  note("picture lost and restored: the menu's buttons " +
       changes.map((c) => (c * 100).toFixed(1) + " %").join(" and ") + " changed, the field " +
       "green " + greens.map((g) => Math.round(g * 100) + " %").join(" then "));
  check(changes.every((c) => c < 0.05), "the menu's buttons after a restore are not the ones " +
        "before it: " + changes.join(", "));
  check(greens[1] > 0.3 && Math.abs(greens[1] - greens[0]) < 0.15,
        "the table after a restore is not the one before it (field green " + greens + ")");
  // The menu goes from the picture as it closes.
  await closeMenu(page);
  await framesGoOn(page);
  const closed = await pictureChange(page, after, await page.screenshot(), regions[0]);
  note("the menu closed after the restore: " + (closed * 100).toFixed(0) + " % of the Resume " +
       "button's place changed");
  check(closed > 0.3, "the picture stood still after the restore: the closed menu still shows");
  check(page.problems.length === 0, "the page reported errors: " + page.problems.join("; "));
}

// The drawing buffer follows the pixel ratio, up to two drawing pixels a CSS pixel.
// (Headless Chromium sends no event at all when only the emulated ratio changes, so each
// step here also narrows the page; the page's watch on the ratio alone goes untested.)
async function pixelRatios(page) {
  const steps = [[1.5, 1.5, 800], [3, 2, 844], [kViewport.deviceScaleFactor, 2, 800],
                 [kViewport.deviceScaleFactor, 2, 844]];
  for (const [deviceRatio, drawn, width] of steps) {
    await page.setViewport({ ...kViewport, deviceScaleFactor: deviceRatio, width });
    await waitFor(page, "the canvas refitted at a pixel ratio of " + deviceRatio, (drawn) => {
      const canvas = document.getElementById("canvas");
      return canvas.width === Math.round(canvas.clientWidth * drawn);
    }, 5000, drawn);
  }
  await framesGoOn(page);
  note("the canvas refits to pixel ratios 1.5, 3 (drawn at 2) and back");
}

async function phoneInHand(page) {
  await shaking(page);
  await sleepingUnseen(page);
  await lostPicture(page);
  await pixelRatios(page);
}

// ---- A phone too slow for its screen ----

// Phones held sideways: the one the issue measured, a small one and a large tablet.
const kPhones = [
  { width: 915, height: 412, deviceScaleFactor: 2.625 },
  { width: 640, height: 360, deviceScaleFactor: 2 },
  { width: 1280, height: 800, deviceScaleFactor: 1.5 },
].map((size) => ({ ...size, isMobile: true, hasTouch: true, isLandscape: true }));
// Each animation frame of the slow page takes at least this long, whatever the renderer.
const kSlowFrameMs = 80;

// Where the canvas shows the black it is cleared to, a picture drawn short of its
// stretch leaves the top and right: the share of black in the top right quarter.
async function unfilledShare(page, png, viewport) {
  const region = { x: Math.round(viewport.width * viewport.deviceScaleFactor / 2), y: 0,
                   width: Math.floor(viewport.width * viewport.deviceScaleFactor / 2),
                   height: Math.floor(viewport.height * viewport.deviceScaleFactor / 2) };
  return pixelShare(page, png, region, "r + g + b < 12");
}

// The slow page draws the table at fewer pixels and stretches it over the whole canvas:
// a finger still lands where the picture shows, a lost picture comes back at the same
// scale, and at each phone's size the table fills the canvas under sharp widgets. The
// page opens at another size, so that each phone's is a canvas made anew: the browser may
// keep an old picture where a frame draws nothing.
async function renderScaleOnASlowPage() {
  const page = await openPage("?seed=" + kSeed, kViewport, (page) =>
    page.evaluateOnNewDocument((ms) => {
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const end = performance.now() + ms;
        while (performance.now() < end) {
          // the page's work, on a slow phone
        }
        callback(time);
      });
    }, kSlowFrameMs));
  await waitFor(page, "the first frame", () => window.tableFootball &&
                window.tableFootball.firstFrameMs !== null, 30000);
  await page.touchscreen.tap(kViewport.width / 2, kViewport.height - 20);
  await waitFor(page, "the start gate closing", () => !document.getElementById("gate"), 10000);
  await waitFor(page, "the render scale dropping", () => window.tableFootball.renderScale() < 1,
                20000);
  const scale = () => page.evaluate(() => window.tableFootball.renderScale().toFixed(2));
  note("a page of " + kSlowFrameMs + " ms frames draws the table at " + await scale() +
       " of the canvas's width and height");

  // The screen touched is the canvas's, whatever the scale: a finger on the Start button
  // starts the match.
  const start = await toCss(page, await page.evaluate(() =>
    window.tableFootball.widgetRect("FootballTable/UI/StartButton")));
  await page.touchscreen.touchStart(start.x, start.y);
  await waitFor(page, "frames with Start held", (frames) => window.tableFootball.frames() > frames,
                5000, await page.evaluate(() => window.tableFootball.frames()) + 2);
  await page.touchscreen.touchEnd();
  await waitFor(page, "the Start button going away after a tap on the scaled picture", () => {
    const o = window.tableFootball.sceneDump().objects.find((x) => x.path === "FootballTable/UI/StartButton");
    return o && !o.active;
  }, 10000);

  // Lost and restored, the match waits in its menu, drawn at the scale it had.
  const before = await scale();
  await loseAndRestore(page);
  const after = await scale();
  note("restored after a lost picture: drawn at " + after + " (" + before + " before)");
  check(after < 1, "the restored picture is drawn at full size on the slow page");

  for (const phone of kPhones) {
    await page.setViewport(phone);
    await waitFor(page, "the canvas refitted to " + phone.width + "x" + phone.height, () => {
      const canvas = document.getElementById("canvas");
      return canvas.width === Math.round(canvas.clientWidth * Math.min(2, devicePixelRatio));
    }, 5000);
    await framesGoOn(page);
    const name = "slow-" + phone.width + "x" + phone.height;
    const shot = await page.screenshot({ path: path.join(shots, name + ".png") });
    const unfilled = await unfilledShare(page, shot, phone);
    const green = await pixelShare(page, shot, null, "g > r + 15 && g > b + 15");
    const resume = await widgetRegion(page, "FootballTable/UI/ResumeButton", phone);
    const label = await pixelShare(page, shot, resume, "r > 235 && g > 235 && b > 235");
    note(`${phone.width}x${phone.height} at ${phone.deviceScaleFactor}, drawn at ` +
         `${await scale()}: ${Math.round(green * 100)} % field green, ` +
         `${(unfilled * 100).toFixed(1)} % of the top right black, the Resume label ` +
         `${Math.round(label * 100)} % white`);
    check(unfilled < 0.02, "the scaled picture does not fill the canvas at " + phone.width +
          "x" + phone.height + ": " + unfilled + " of the top right quarter is black");
    check(green > 0.3, "the scaled table shows little field green (" + green + ")");
    check(label > 0.15, "the Resume button's label is not drawn sharp over the scaled " +
          "table (" + label + " white)");
  }
  check(await scale() < 1, "the slow page went back to full size");
  check(page.problems.length === 0, "the page reported errors: " + page.problems.join("; "));
  await page.close();
}

// ---- Load once, launch fast: a slow mobile link, simulated on loopback ----

// A mobile link of 562.5 ms round trips and 180 kB/s down, shared by all connections,
// between the browser and a server; it counts the bytes it carries down.
const kSlowLink = { latencyMs: 562.5, bytesPerSecond: 180e3 };
async function slowLink(target) {
  const link = { sent: 0, busyUntil: 0 };
  const server = net.createServer((client) => {
    const upstream = net.connect(Number(target.port), target.hostname);
    const carry = (from, to, down) => {
      let last = 0;
      from.on("data", (chunk) => {
        const now = performance.now();
        let at = now + kSlowLink.latencyMs / 2;
        if (down) {
          at = Math.max(at, link.busyUntil) + chunk.length / kSlowLink.bytesPerSecond * 1000;
          link.busyUntil = at;
          link.sent += chunk.length;
        }
        last = Math.max(last, at);
        setTimeout(() => to.destroyed || to.write(chunk), at - now);
      });
      from.on("end", () => setTimeout(() => to.destroyed || to.end(),
                                      Math.max(0, last - performance.now()) + 1));
      from.on("error", () => to.destroy());
    };
    carry(client, upstream, false);
    carry(upstream, client, true);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  link.address = "http://127.0.0.1:" + server.address().port + "/";
  link.close = () => server.close();
  return link;
}

async function visit(context, address, { bypassWorker = false } = {}) {
  const page = await context.newPage();
  await page.setViewport(kViewport);
  await page.setBypassServiceWorker(bypassWorker);
  await watchDeviceCalls(page);
  page.problems = [];
  page.on("pageerror", (error) => page.problems.push(error.message));
  await page.goto(address, { waitUntil: "domcontentloaded" });
  return page;
}

// While the game loads over the slow link the gate shows a filling bar; a tap then is
// kept until the game has drawn, and the gate stays up until it has.
async function loadingBar(page) {
  const widths = [];
  let tapped = false;
  let kept = false;
  for (;;) {
    const state = await page.evaluate(() => ({
      drawn: window.tableFootball && window.tableFootball.firstFrameMs !== null,
      gate: document.getElementById("gate") !== null,
      text: (document.getElementById("gate-text") || {}).textContent,
      width: parseFloat((document.getElementById("bar") || { style: {} }).style.width || "0"),
    }));
    if (state.drawn) {
      break;
    }
    check(state.gate, "the gate went before the game had drawn");
    widths.push(state.width);
    if (!kept && state.width > 40) {
      await keepShot(page, "loading-bar");
      kept = true;
    }
    if (!tapped && state.width > 10) {
      await page.touchscreen.tap(kViewport.width / 2, kViewport.height / 2);
      tapped = true;
      await waitFor(page, "the early tap kept (the bar at " + widths.join(", ") + " %)", () =>
        document.getElementById("gate-text").textContent === "Starting", 2000);
    }
    await new Promise((done) => setTimeout(done, 250));
  }
  const between = widths.filter((w) => w > 0 && w < 100);
  note("loading bar: " + between.length + " steps between empty and full, up to " +
       Math.max(...widths).toFixed(0) + " %");
  check(between.length >= 5, "the loading bar showed no progress: " + widths.join(", "));
  check(widths.every((w, i) => i === 0 || w >= widths[i - 1]), "the loading bar went back");
  check(tapped, "the game loaded before a tap could be tried early");
  await waitFor(page, "the gate going after the early tap", () =>
                !document.getElementById("gate"), 5000);
  await waitFor(page, "sound after the early tap", () =>
    window.audioContexts.length > 0 && window.audioContexts.every((c) => c.state === "running"),
    5000);
}

async function loadOnceLaunchFast() {
  const { server, address } = await serve();
  const link = await slowLink(new URL(address));
  const drawn = () => window.tableFootball && window.tableFootball.firstFrameMs !== null;
  try {
    // The page's weight: what a first visit brings without the service worker.
    let context = await browser.createBrowserContext();
    let page = await visit(context, link.address + "?seed=" + kSeed, { bypassWorker: true });
    await loadingBar(page);
    const weight = link.sent;
    await context.close();

    // A first visit with it: the worker keeps the game's files without fetching them again.
    context = await browser.createBrowserContext();
    link.sent = 0;
    page = await visit(context, link.address + "?seed=" + kSeed);
    await waitFor(page, "the first frame over the slow link", drawn, 60000);
    await waitFor(page, "the service worker keeping the game's files", async () => {
      const cache = await caches.open("tablefootball-" + window.tableFootball.build);
      return (await cache.keys()).length >= 6;
    }, 30000);
    const first = link.sent;
    note("slow link, first visit: " + (first / 1e3).toFixed(0) + " kB sent, the page weighs " +
         (weight / 1e3).toFixed(0) + " kB (" + (first / weight).toFixed(2) + "x)");
    check(first <= 1.1 * weight, "the first visit sent " + first + " bytes, more than 1.1x " +
          "the page's " + weight);

    // The second launch, online: from the worker's cache, checked in the background.
    link.sent = 0;
    await page.goto(link.address + "?seed=" + kSeed, { waitUntil: "domcontentloaded" });
    await waitFor(page, "the first frame of a second launch", drawn, 30000);
    const firstFrame = await page.evaluate(() => window.tableFootball.firstFrameMs);
    await new Promise((done) => setTimeout(done, 3000));
    const second = link.sent;
    note("slow link, second visit: " + (second / 1e3).toFixed(1) + " kB sent, first frame " +
         "after " + Math.round(firstFrame) + " ms");
    check(second <= 50e3, "the second visit sent " + second + " bytes");
    check(firstFrame <= 2000, "the second visit drew its first frame after " + firstFrame + " ms");
    check(page.problems.length === 0, "the page reported errors: " + page.problems.join("; "));
    await context.close();
  } finally {
    link.close();
    server.kill();
  }
}

let failed = false;
try {
  const page = await startScreenAndTouch();
  await phoneInHand(page);
  await page.close();
  await startUpOffTheMainThread();
  await framesWaitForTheTune();
  await renderScaleOnASlowPage();
  await loadOnceLaunchFast();
  await offlineApp();
  await botMatch();
} catch (error) {
  failed = true;
  console.error("browser test: FAILED: " + (error instanceof Failure ? error.message : error.stack));
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
