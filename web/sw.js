// Launches from what it keeps and plays offline: each build's files sit in a cache of
// their own, named by the build's content, and are served from there first. The page
// registers this worker once the game has loaded, so keeping the files reads them from
// the browser's own cache rather than downloading them again. The browser checks this
// file on each launch; a new build (a new name below) is fetched in the background and
// the launch after it plays that one.
const BUILD = "@BUILD_HASH@";
const CACHE = "tablefootball-" + BUILD;
const FILES = ["./", "privacy.html", "manifest.webmanifest", "icon.svg",
               "tablefootball.js?v=@JS_HASH@", "tablefootball.wasm?v=@WASM_HASH@",
               "tablefootball.data?v=@DATA_HASH@", "sound_worker.js", "sound_worker.wasm"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

// The older builds' caches go once this one is in charge.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("tablefootball") &&
                                                        name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The game page's address carries the game's options in its query: one kept page
  // answers them all. Other pages (the privacy statement) are kept as they are.
  const path = new URL(request.url).pathname;
  const gamePage = request.mode === "navigate" &&
                   (path === new URL("./", self.location).pathname || path.endsWith("/index.html"));
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(gamePage ? "./" : request);
    if (kept) {
      return kept;
    }
    const response = await fetch(request);
    if (response.ok && !gamePage) {
      cache.put(request, response.clone());
    }
    return response;
  }));
});
