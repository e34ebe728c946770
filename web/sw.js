// Plays offline once loaded: every answer from the network is kept, and the kept one
// stands in whenever the network does not answer. Network first, so a new build is
// picked up as soon as it is served.
const CACHE = "tablefootball";
const FILES = ["./", "index.html", "tablefootball.js", "tablefootball.wasm",
               "tablefootball.data", "sound_worker.js", "sound_worker.wasm",
               "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((kept) => kept || Response.error())));
});
