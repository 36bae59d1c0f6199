// Keeps the game's files so that it starts and plays offline after the first visit. Every file but
// the page and the manifest is named after a digest of its bytes, so the browser's HTTP cache can
// only hold the right bytes for it; the page and the manifest keep their names and are fetched
// from the host itself, past the HTTP cache (a host that sends only Last-Modified lets the browser
// reuse an old copy for a while). The cache is named after the build: a new build fills a cache of
// its own while the old one serves, and takes over once no page of the old build is open.
//
// Images come in a pack per scale, and a page keeps the one its screen draws (web/loader.js); a
// new build keeps the scales the build before it had, so that an update plays offline too.
"use strict";
// The build: its version, its files but the images, and the image pack of each scale.
var BUILD = "__BUILD__";
var CACHE = "lexi-maestro-" + BUILD.version;
var PAGE = "index.html", FIXED = [PAGE, "manifest.webmanifest"];

function fetchFixed(name) {
  return fetch(new Request(name, { cache: "reload" })).then(function (response) {
    if (!response.ok) throw new Error(name + ": " + response.status);
    return response;
  });
}

// The image packs of this build for the scales that earlier builds' caches hold.
function scalesKeptBefore() {
  return caches.keys().then(function (names) {
    var older = names.filter(function (n) { return n.indexOf("lexi-maestro-") === 0 && n !== CACHE; });
    return Promise.all(older.map(function (n) { return caches.open(n).then(function (c) { return c.keys(); }); }));
  }).then(function (lists) {
    var files = {};
    lists.forEach(function (requests) {
      requests.forEach(function (r) {
        var m = /\/data\/images-(\w+)\.[0-9a-f]+\.tgz$/.exec(new URL(r.url).pathname);
        if (m && BUILD.images[m[1]]) files[BUILD.images[m[1]]] = true;
      });
    });
    return Object.keys(files);
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all([
      scalesKeptBefore().then(function (images) { return cache.addAll(BUILD.files.concat(images)); }),
      Promise.all(FIXED.map(fetchFixed)).then(function (responses) {
        // The page is kept under both of its addresses: the folder and index.html.
        return Promise.all([cache.put("./", responses[0].clone())].concat(responses.map(function (r, i) {
          return cache.put(FIXED[i], r);
        })));
      }),
    ]);
  }));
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
