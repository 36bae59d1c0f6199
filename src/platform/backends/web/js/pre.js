// Runs inside game.js before the game: the options the page gives the game, the data packs and the
// save folder (filled from IndexedDB) in place before main(), and window.lexi for the page's
// automation.
(function () {
  var params = new URLSearchParams(location.search);
  // The store target (?store=apple, for tests): the game checks the name; by default none.
  var store = params.get("store") || "";
  var ua = navigator.userAgent || "";
  var device = /iPad/.test(ua) ? "iPad" : /iPhone|iPod/.test(ua) ? "iPhone" : "Browser";
  var canvas = document.getElementById("canvas");
  var dpr = window.devicePixelRatio || 1;
  var cssW = canvas ? canvas.clientWidth : window.innerWidth, cssH = canvas ? canvas.clientHeight : window.innerHeight;
  var w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
  Module.arguments = ["--device", device, "--screen", Math.min(w, h) + "x" + Math.max(w, h)];
  if (store) Module.arguments.push("--store", store);
  // The player's wish for less motion goes to the game as the desktop's switch, and follows
  // later changes of the setting.
  var lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
  if (lessMotion && lessMotion.matches) Module.arguments.push("--reduced-motion");
  if (lessMotion && lessMotion.addEventListener) {
    lessMotion.addEventListener("change", function (e) {
      if (Module._lexi_reduced_motion) Module._lexi_reduced_motion(e.matches ? 1 : 0);
    });
  }
  // The wall clock at launch (?clock=SECONDS), for tests that compare with a headless run.
  // ?measure=frames (the benchmark): each drawn frame waits for the GPU, so its cost is the whole
  // cost. Never on a player's page: the wait takes the overlap of drawing and the next frame away.
  if (params.get("measure") === "frames") Module.lexiMeasureFrames = true;
  var clock = params.get("clock");
  if (clock && /^[0-9]{1,12}$/.test(clock)) Module.arguments.push("--clock", clock);
  // A news host on this machine (?newsHost=http://127.0.0.1:PORT), for tests: nothing but a
  // loopback address is taken, so a link cannot send the game's requests anywhere else.
  var newsHost = params.get("newsHost");
  var settings = {};
  if (newsHost && /^https?:\/\/(127\.0\.0\.1|localhost)(:[0-9]{1,5})?$/.test(newsHost)) settings.newsHost = newsHost;
  if (Object.keys(settings).length) Module.arguments.push("--settings", "/page-settings.json");

  // The data packs the page fetched (web/loader.js) go under /data, read-only to the game; the
  // game starts once the first ones are there.
  Module.lexiMount = function (files) {
    files.forEach(function (f) {
      var path = "/data/" + f.path;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, f.data);
    });
  };
  Module.preRun = Module.preRun || [];
  if (Module.lexiData) {
    Module.preRun.push(function () {
      addRunDependency("lexi-data");
      Module.lexiData.then(function (packs) {
        packs.forEach(Module.lexiMount);
        removeRunDependency("lexi-data");
      }, function () {});  // a pack that cannot be fetched: the page says so, and the game does not start
    });
  }

  // The save folder (library_save_folder.js): taken by this tab and read from IndexedDB before
  // main(), so the game's first read sees it; a tab that finds the game open in another waits here.
  Module.preRun.push(function () {
    if (Object.keys(settings).length) FS.writeFile("/page-settings.json", JSON.stringify(settings));
    addRunDependency("lexi-save");
    Module.lexiSaves.start(function () { removeRunDependency("lexi-save"); });
  });

  var nextId = 1, pending = {}, started, failed;
  var ready = new Promise(function (resolve, reject) { started = resolve; failed = reject; });

  var lexi = window.lexi = {
    events: [],        // the last events the game reported, oldest first
    listeners: [],     // functions called with each event
    ready: ready,      // settles once the game has started
    // One automation command; the promise gives the events it printed, once it is over.
    command: function (line) {
      if (typeof line !== "string") line = JSON.stringify(line);
      return ready.then(function () {
        return new Promise(function (resolve) {
          var id = nextId++;
          pending[id] = resolve;
          Module.ccall("lexi_command", null, ["number", "string"], [id, line]);
        });
      });
    },
    // Settles once no change is on its way to IndexedDB: true when every change so far is stored
    // there, false when the last one could not be.
    whenSaved: function () {
      return new Promise(function (resolve) { Module.lexiSaves.whenSettled(resolve); });
    },
  };
  // Where a point of the game (content units) is on the page (CSS pixels), through the letterbox.
  lexi.pagePoint = function (x, y) {
    var c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    var size = lexi.contentSize;
    if (!size || !c.width || !c.height) return null;
    var scale = Math.min(c.width / size.width, c.height / size.height);
    var ox = (c.width - size.width * scale) / 2, oy = (c.height - size.height * scale) / 2;
    var k = r.width / c.width;
    return { x: r.left + (ox + x * scale) * k, y: r.top + (oy + y * scale) * k };
  };
  // Frames drawn, when the first frame and the main menu were first on screen (for the load
  // benchmark); with Module.lexiMeasureFrames set before the game starts, what each frame cost.
  lexi.frames = 0;
  lexi.frameCosts = [];
  lexi.scene = null;
  lexi.menuShownAt = null;
  lexi.firstFrameAt = null;
  lexi.build = Module.site ? Module.site.version : null;  // the build the page belongs to
  Module.lexiFrameDrawn = function (costMs) {
    lexi.frames++;
    if (lexi.firstFrameAt === null) {
      lexi.firstFrameAt = performance.now();
      if (Module.lexiFirstFrame) Module.lexiFirstFrame();
    }
    if (Module.lexiMeasureFrames) {
      lexi.frameCosts.push(costMs);
      if (lexi.frameCosts.length > 10000) lexi.frameCosts.shift();
    }
    if (lexi.scene === "mainmenu" && lexi.menuShownAt === null) lexi.menuShownAt = performance.now();
  };
  Module.lexiContentSize = function (width, height) { lexi.contentSize = { width: width, height: height }; };
  Module.lexiEvent = function (line) {
    var ev = JSON.parse(line);
    if (ev.event === "scene") lexi.scene = ev.name;
    lexi.events.push(ev);
    if (lexi.events.length > 2000) lexi.events.splice(0, lexi.events.length - 2000);
    lexi.listeners.forEach(function (f) { try { f(ev); } catch (e) { console.error(e); } });
  };
  Module.lexiCommandDone = function (id, events) {
    var resolve = pending[id];
    delete pending[id];
    if (resolve) resolve(JSON.parse(events));
  };
  Module.lexiStarted = function () { started(); if (Module.onGameStarted) Module.onGameStarted(); };
  Module.lexiFailed = function (why) { failed(new Error(why)); if (Module.onGameFailed) Module.onGameFailed(why); };
})();
