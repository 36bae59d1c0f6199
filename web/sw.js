// Keeps every file of the game, so that it starts and plays offline after the first visit. The
// cache's name carries a digest of the build: a new build fills a cache of its own while the old
// one serves, and takes over once no page of the old one is open (files of two builds never mix).
"use strict";
var CACHE = "lexi-maestro-__VERSION__";
var FILES = ["__FILES__"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("lexi-maestro-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  // Only the game's own files: anything else (the news bulletin above all) goes to the network.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page's address may carry a query (?store=apple); the page is the same file.
    return cache.match(request, { ignoreSearch: request.mode === "navigate" }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
