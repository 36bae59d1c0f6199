// The page around the game (written into index.html with the site's map, LEXI_SITE): it fetches
// what the first frame needs at once (the program, the data pack and the images of the scale this
// screen draws), shows the loading bar meanwhile, and after the first frame fetches the sounds and
// sets up the service worker for offline play. Images of another scale are fetched only when the
// game asks for them (a window resized, a page zoomed); until then it draws the scale it has.
"use strict";
var Module = (function (site) {
  var Module = {};
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  function problem(text) {
    loading.className = "done";
    var p = document.getElementById("problem");
    p.textContent = text;
    p.style.display = "block";
  }
  var unloadable = function () { problem("The game could not be loaded. Reload the page to try again."); };

  // The image scale the game will draw at: its content size for this screen (the display classes of
  // src/app/config.cpp) fitted into the canvas's pixels, as its letterbox does.
  function imageScale() {
    var c = document.getElementById("canvas"), dpr = window.devicePixelRatio || 1, ua = navigator.userAgent || "";
    var w = Math.max(1, Math.round(c.clientWidth * dpr)), h = Math.max(1, Math.round(c.clientHeight * dpr));
    var narrow = Math.min(w, h), tall = Math.max(w, h);
    var size = /iPad/.test(ua) ? [360, 480] : /iPhone|iPod/.test(ua) ? [320, tall > 960 ? 568 : 480]
      : tall * 10 >= narrow * 17 ? [320, 570] : tall * 10 >= narrow * 16 ? [320, 512] : [320, 480];
    var scale = Math.min(w / size[0], h / size[1]);
    return scale >= 4 ? "@4x" : scale >= 2 ? "@2x" : "";
  }

  // What the loading bar counts: the bytes of the files the first frame waits for, as they arrive.
  var progress = { loaded: 0, total: 0 };
  function counted(response) {
    if (!response.body || typeof TransformStream === "undefined") return response;
    var count = new TransformStream({
      transform: function (chunk, out) {
        progress.loaded += chunk.byteLength;
        fill.style.width = Math.min(100, (100 * progress.loaded) / Math.max(1, progress.total)) + "%";
        out.enqueue(chunk);
      },
    });
    var type = response.headers.get("Content-Type");
    return new Response(response.body.pipeThrough(count), { status: response.status, headers: type ? { "Content-Type": type } : {} });
  }
  function get(entry, counts) {
    if (counts) progress.total += entry.size;
    return fetch(entry.url).then(function (response) {
      if (!response.ok) throw new Error(entry.url + ": " + response.status);
      return counts ? counted(response) : response;
    });
  }

  // A pack holds a tar file of data files: their paths under /data and their bytes.
  function untar(buffer) {
    var bytes = new Uint8Array(buffer), files = [], text = new TextDecoder();
    for (var at = 0; at + 512 <= bytes.length;) {
      var header = bytes.subarray(at, at + 512);
      if (header[0] === 0) break;  // the blocks of zeros that end the archive
      var field = function (from, length) {
        var f = header.subarray(from, from + length), end = f.indexOf(0);
        return text.decode(end < 0 ? f : f.subarray(0, end));
      };
      var name = field(0, 100), prefix = field(345, 155), size = parseInt(field(124, 12).trim() || "0", 8);
      if (prefix) name = prefix + "/" + name;
      var regular = header[156] === 0 || header[156] === 48;  // "0" or an old tar's NUL
      if (regular && !/(^|\/)\.\.(\/|$)/.test(name) && name[0] !== "/")
        files.push({ path: name, data: bytes.subarray(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }
  // Packs are gzip-compressed by the build, so that they arrive small from any host; a host that
  // says so in Content-Encoding has them unpacked by the browser already.
  function gunzip(buffer) {
    var b = new Uint8Array(buffer, 0, Math.min(2, buffer.byteLength));
    if (b[0] !== 0x1f || b[1] !== 0x8b) return buffer;
    return new Response(new Blob([buffer]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  }
  // keepAfter: image packs are kept for offline play by the page that uses them, once keepAfter
  // settles. The service worker keeps everything else; only this page knows which scale its
  // screen draws.
  function pack(entry, counts, keepAfter) {
    return get(entry, counts).then(function (r) {
      if (keepAfter && typeof caches !== "undefined") {
        var copy = r.clone();
        keepAfter.then(function () { return caches.open("lexi-maestro-" + site.version); })
          .then(function (cache) {
            return cache.match(entry.url).then(function (hit) { return hit || cache.put(entry.url, copy); });
          }).catch(function () {});
      }
      return r.arrayBuffer();
    }).then(gunzip).then(untar);
  }

  // pre.js calls lexiFirstFrame when the game has drawn its first frame.
  var firstFrame = new Promise(function (resolve) { Module.lexiFirstFrame = resolve; });

  var images = { loaded: {}, revision: 0, first: imageScale() }, asked = {};
  // Called by the game's drawing when it wants a scale it does not have; harmless when asked again.
  images.want = function (suffix) {
    var entry = site.images[suffix];
    if (!entry || images.loaded[suffix] || asked[suffix]) return;
    asked[suffix] = true;
    pack(entry, false, firstFrame).then(function (files) {
      Module.lexiMount(files);
      images.loaded[suffix] = true;
      images.revision++;
      if (Module._lexi_wake) Module._lexi_wake();
    }, function (e) {
      // Offline, say: the game goes on with the scale it has and asks again a minute later.
      console.warn("lexi-maestro: images " + (suffix || "@1x") + " not loaded:", e);
      setTimeout(function () { asked[suffix] = false; }, 60000);
    });
  };

  // A phone turned on its side would show the game as a narrow column with tiny letters: the page
  // covers it with a screen that asks for the phone upright, and the game waits suspended under it
  // (nothing it shows or keeps is lost) until the phone is turned back. A tablet (shortest side
  // 600 CSS pixels or more) and a window with a mouse play in either shape.
  var turn = document.getElementById("turn");
  var coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : { matches: false };
  function sideways() {
    var shortest = Math.min(screen.width || innerWidth, screen.height || innerHeight);
    return coarse.matches && shortest < 600 && innerWidth > innerHeight;
  }
  function placeCover() {
    var on = sideways();
    if (on === Module.lexiCovered) return;
    Module.lexiCovered = on;
    turn.hidden = !on;
    // The game waits under the cover: its accessible layer is out of reach with it.
    document.getElementById("layer").inert = on;
    if (Module._lexi_covered && Module.calledRun) Module._lexi_covered(on ? 1 : 0);
  }
  Module.lexiCovered = false;
  placeCover();
  window.addEventListener("resize", placeCover);
  window.addEventListener("orientationchange", placeCover);

  // "Touch anywhere" means anywhere on the page: a touch that begins outside the canvas (in the
  // strips a phone's safe areas leave around it) is handed to the game as one of its own. Those on
  // the canvas the game hears there, and those on the page's message of a game open in another tab
  // go to its button.
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type, phase) {
    document.addEventListener(type, function (e) {
      if (e.target && e.target.id === "canvas") return;
      if (e.target && e.target.closest && e.target.closest("#elsewhere")) return;  // the page's own button
      // No panning or mouse events made up from one finger; two fingers zoom the page (the
      // game hears them and calls off what the first had begun).
      if (e.touches.length < 2) e.preventDefault();
      if (Module.lexiCovered || !Module._lexi_page_touch || !Module.calledRun) return;
      for (var i = 0; i < e.changedTouches.length; i++) {
        var t = e.changedTouches[i];
        Module._lexi_page_touch(phase, t.identifier, t.clientX, t.clientY);
      }
    }, { passive: false });
  });

  // A finger held still on the canvas asks for no menu: it is a tile or a button held down.
  document.getElementById("canvas").addEventListener("contextmenu", function (e) {
    if (e.pointerType === "touch") e.preventDefault();
  });

  var wasm = get(site.wasm, true);
  var data = Promise.all([pack(site.data, true), pack(site.images[images.first], true, firstFrame)]).then(function (lists) {
    images.loaded[images.first] = true;
    return lists;
  });
  data.catch(unloadable);

  var sounds = null;
  firstFrame.then(function () {
    if ("serviceWorker" in navigator && location.protocol !== "file:")
      navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("lexi-maestro: no offline copy:", e); });
  });

  return Object.assign(Module, {
    site: site,
    lexiData: data,
    lexiImages: images,
    // "sounds/click.wav" as the game names it -> the build's file for it ("sounds/click.mp3": the
    // page has MP3 where the desktop has WAV), or null.
    lexiSoundFile: function (name) {
      var stem = name.replace(/\.[^./]*$/, "");
      return site.sounds.files.filter(function (f) { return f.replace(/\.[^./]*$/, "") === stem; })[0] || null;
    },
    // A sound file's bytes, once the first frame is on screen and the sounds have arrived.
    lexiSoundBytes: function (file) {
      if (!sounds) sounds = firstFrame.then(function () { return pack(site.sounds, false); });
      return sounds.then(function (files) {
        var f = files.filter(function (f) { return f.path === file; })[0];
        if (!f) throw new Error("no " + file + " in the sounds");
        return f.data.slice().buffer;
      });
    },
    instantiateWasm: function (imports, receive) {
      wasm.then(function (response) {
        var bytes = function (r) { return r.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); }); };
        if (!WebAssembly.instantiateStreaming) return bytes(response);
        var copy = response.clone();
        // A host that does not send .wasm as application/wasm: compiled from the bytes instead.
        return WebAssembly.instantiateStreaming(response, imports).catch(function () { return bytes(copy); });
      }).then(function (result) { receive(result.instance, result.module); }, unloadable);
      return {};
    },
    onGameStarted: function () {
      fill.style.width = "100%";
      loading.className = "done";
    },
    // The game is open in another tab (free false), or that tab has closed (free true): this one
    // waits without touching the saved game, and can take it over once it is free.
    onOpenElsewhere: function (free, playHere) {
      loading.className = "done";
      var box = document.getElementById("elsewhere"), button = box.querySelector("button");
      box.className = free ? "shown free" : "shown";
      button.disabled = false;
      button.onclick = function () {
        button.disabled = true;
        playHere();
      };
      if (free) button.focus();
    },
    onSaveFolderTaken: function () {
      document.getElementById("elsewhere").className = "";
      loading.className = "";
    },
    onGameFailed: function (why) {
      problem(why === "webgl" ? "This browser cannot draw the game (it has no WebGL)." : "The game could not start.");
    },
    onAbort: unloadable,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  });
})(LEXI_SITE);
