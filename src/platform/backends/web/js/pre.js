// Runs inside game.js before the game: the options the page gives the game, the save folder
// filled from IndexedDB before main(), its syncs back, and window.lexi for the page's automation.
(function () {
  var params = new URLSearchParams(location.search);
  var stores = ["apple", "amazon", "google", "nook", "windows", "none"];
  var store = params.get("store");
  if (stores.indexOf(store) < 0) store = "none";
  var ua = navigator.userAgent || "";
  var device = /iPad/.test(ua) ? "iPad" : /iPhone|iPod/.test(ua) ? "iPhone" : "Browser";
  var canvas = document.getElementById("canvas");
  var dpr = window.devicePixelRatio || 1;
  var cssW = canvas ? canvas.clientWidth : window.innerWidth, cssH = canvas ? canvas.clientHeight : window.innerHeight;
  var w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
  Module.arguments = ["--store", store, "--device", device, "--screen", Math.min(w, h) + "x" + Math.max(w, h)];

  // The save folder: IndexedDB's copy is read before main(), so the game's first read sees it.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("lexi-save");
    FS.syncfs(true, function (err) {
      if (err) console.warn("lexi-maestro: the saved game cannot be read from IndexedDB:", err);
      removeRunDependency("lexi-save");
    });
  });

  // One sync at a time; a sync asked for meanwhile runs once the current one is over, so the
  // last change is always stored.
  var syncing = false, again = false, idle = [];
  function settled() {
    var waiting = idle;
    idle = [];
    waiting.forEach(function (f) { f(); });
  }
  Module.lexiSync = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("lexi-maestro: the game cannot be saved to IndexedDB:", err);
      if (again) { again = false; Module.lexiSync(); return; }
      settled();
    });
  };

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
    // Settles once every change asked for so far is stored in IndexedDB.
    whenSaved: function () {
      return new Promise(function (resolve) {
        if (!syncing) resolve(); else idle.push(resolve);
      });
    },
  };
  Module.lexiEvent = function (line) {
    var ev = JSON.parse(line);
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
