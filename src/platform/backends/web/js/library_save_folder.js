// The save folder (/save) and the site's IndexedDB: one tab of the site at a time on it, read into
// memory before the game starts, each change stored back in one transaction, and a change that
// cannot be stored reported to the game with what went wrong.
mergeInto(LibraryManager.library, {
  $LexiSaves__deps: ["$FS"],
  $LexiSaves__postset: "Module.lexiSaves = LexiSaves;",
  $LexiSaves: {
    folder: "/save",
    // The database as the builds before kept it (emscripten's IDBFS), so their saves still load:
    // named after the folder, one store of entries keyed by path with an index of their
    // timestamps; a file's entry is {timestamp, mode, contents}, a folder's {timestamp, mode}.
    dbName: "/save",
    dbVersion: 21,
    storeName: "FILE_DATA",
    // Held for the page's life by the one tab that keeps the folder.
    lockName: "lexi-maestro-save-folder",
    // A save the browser has not answered by then counts as failed, so input never waits longer.
    boundMs: 5000,
    // Why the last attempt failed; the game words each one (idb_documents.h, IdbTrouble).
    trouble: 0,
    kinds: { none: 0, full: 1, refused: 2, cleared: 3, noAnswer: 4, unread: 5, other: 6 },
    db: null,
    lost: false,     // the browser closed our connection: what it held may be gone
    read: false,     // the database held nothing this page has not read: it may be written
    syncing: false,
    again: false,    // a change came while a sync was on its way: one more follows it
    idle: [],        // whenSettled's callbacks

    // Whether input should wait: a change is on its way, and changes have been reaching storage.
    // While they fail, waiting would only slow the player down for nothing.
    holding: function () { return LexiSaves.syncing && LexiSaves.trouble === 0; },

    kindOf: function (err, opening) {
      var k = LexiSaves.kinds, name = (err && err.name) || "";
      if (name === "QuotaExceededError") return k.full;
      // Opening is refused by a private window in some browsers, and where site data is off.
      if (opening) return /^(InvalidStateError|SecurityError|NotAllowedError|NoIndexedDB)$/.test(name) ? k.refused : k.other;
      if (LexiSaves.lost || /^(InvalidStateError|NotFoundError)$/.test(name)) return k.cleared;
      return k.other;
    },

    forget: function () {
      var db = LexiSaves.db;
      LexiSaves.db = null;
      if (db) try { db.close(); } catch (e) {}
    },

    withDb: function (cb) {
      if (LexiSaves.db) return cb(null, LexiSaves.db);
      var req;
      try {
        if (typeof indexedDB === "undefined" || !indexedDB) throw { name: "NoIndexedDB", message: "this browser has no IndexedDB" };
        req = indexedDB.open(LexiSaves.dbName, LexiSaves.dbVersion);
      } catch (e) {
        return cb(e);
      }
      req.onupgradeneeded = function () {
        var db = req.result, name = LexiSaves.storeName;
        var store = db.objectStoreNames.contains(name) ? req.transaction.objectStore(name) : db.createObjectStore(name);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      req.onsuccess = function () {
        var db = req.result;
        // Another page deleting or upgrading the database waits for this connection: let it go.
        db.onversionchange = function () {
          db.close();
          if (LexiSaves.db === db) LexiSaves.db = null;
        };
        // The browser itself closed it: the site's data was cleared, or its storage failed.
        db.onclose = function () { LexiSaves.lost = true; };
        LexiSaves.db = db;
        LexiSaves.lost = false;
        cb(null, db);
      };
      req.onerror = function (e) {
        e.preventDefault();
        cb(req.error || { name: "UnknownError" });
      };
    },

    // What the folder holds now: path -> {timestamp, mode}.
    localEntries: function () {
      var out = {}, check = [LexiSaves.folder];
      while (check.length) {
        var dir = check.pop();
        FS.readdir(dir).forEach(function (name) {
          if (name === "." || name === "..") return;
          var path = dir + "/" + name, st = FS.stat(path);
          out[path] = { timestamp: st.mtime, mode: st.mode };
          if (FS.isDir(st.mode)) check.push(path);
        });
      }
      return out;
    },

    // One try at something on the database, settled once: by done(kind, error), or as not
    // answered once the bound has passed (the connection then goes, and the next try opens anew).
    bounded: function (work, settle) {
      var over = false, tx = null;
      var timer = setTimeout(function () {
        over = true;
        if (tx) try { tx.abort(); } catch (e) {}
        LexiSaves.forget();
        settle(LexiSaves.kinds.noAnswer, null);
      }, LexiSaves.boundMs);
      work(function (t) { tx = t; }, function (kind, err) {
        if (over) return;
        over = true;
        clearTimeout(timer);
        settle(kind, err);
      });
    },

    // Before the game starts: the folder filled from the database.
    load: function (ready) {
      LexiSaves.bounded(function (using, done) {
        LexiSaves.withDb(function (err, db) {
          if (err) return done(LexiSaves.kindOf(err, true), err);
          var tx, entries = [];
          try {
            tx = db.transaction([LexiSaves.storeName], "readonly");
          } catch (e) {
            LexiSaves.forget();
            return done(LexiSaves.kindOf(e), e);
          }
          using(tx);
          tx.objectStore(LexiSaves.storeName).openCursor().onsuccess = function (e) {
            var c = e.target.result;
            if (!c) return;
            entries.push([c.key, c.value]);
            c.continue();
          };
          tx.oncomplete = function () {
            // Folders before the files in them; nothing outside the folder.
            entries.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; }).forEach(function (kv) {
              var path = String(kv[0]), entry = kv[1];
              if (path.indexOf(LexiSaves.folder + "/") !== 0 || /(^|\/)\.\.?(\/|$)/.test(path.slice(1))) return;
              try {
                if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
                else FS.writeFile(path, entry.contents);
                FS.utime(path, entry.timestamp, entry.timestamp);
              } catch (e) {
                console.warn("lexi-maestro: a saved file cannot be read back:", path, e);
              }
            });
            LexiSaves.read = true;
            done(0, null);
          };
          tx.onabort = function () { done(LexiSaves.kindOf(tx.error), tx.error); };
        });
      }, function (kind, err) {
        LexiSaves.trouble = kind;
        if (kind) console.warn("lexi-maestro: the saved game cannot be read from IndexedDB:", err || "no answer");
        ready();
      });
    },

    // One transaction: what changed in the folder since the database last stored it, and what
    // the folder no longer holds, by the entries' timestamps.
    store: function (using, done) {
      LexiSaves.withDb(function (err, db) {
        if (err) return done(LexiSaves.kindOf(err, true), err);
        var name = LexiSaves.storeName, tx, why = 0, thrown = null;
        try {
          tx = db.transaction([name], "readwrite");
        } catch (e) {
          LexiSaves.forget();
          return done(LexiSaves.kindOf(e), e);
        }
        using(tx);
        var store = tx.objectStore(name), remote = {};
        store.index("timestamp").openKeyCursor().onsuccess = function (e) {
          var c = e.target.result;
          if (c) {
            remote[c.primaryKey] = c.key;
            c.continue();
            return;
          }
          if (!LexiSaves.read) {
            // The game began without reading what is there: never written over.
            if (Object.keys(remote).length) {
              why = LexiSaves.kinds.unread;
              tx.abort();
              return;
            }
            LexiSaves.read = true;
          }
          // The folder as it is now, read in one go: the game may have run since the transaction began.
          try {
            var local = LexiSaves.localEntries();
            Object.keys(local).forEach(function (path) {
              var l = local[path], r = remote[path];
              if (r && r.getTime() === l.timestamp.getTime()) return;
              var entry = { timestamp: l.timestamp, mode: l.mode };
              if (!FS.isDir(l.mode)) entry.contents = FS.readFile(path);
              store.put(entry, path);
            });
            Object.keys(remote).forEach(function (path) { if (!local[path]) store.delete(path); });
          } catch (e) {
            thrown = e;
            tx.abort();
          }
        };
        tx.oncomplete = function () { done(0, null); };
        tx.onabort = function () {
          if (why) return done(why, null);
          if (thrown) return done(LexiSaves.kindOf(thrown), thrown);
          if (tx.error && tx.error.name !== "AbortError") return done(LexiSaves.kindOf(tx.error), tx.error);
          // Aborted from outside: the connection was closed under it.
          LexiSaves.forget();
          done(LexiSaves.kinds.cleared, tx.error);
        };
      });
    },

    // After each change: stored in the background, one sync at a time; a change made meanwhile
    // is stored by one more sync after it, so the last change is always stored.
    sync: function () {
      if (LexiSaves.syncing) {
        LexiSaves.again = true;
        return;
      }
      LexiSaves.syncing = true;
      LexiSaves.bounded(LexiSaves.store, function (kind, err) {
        LexiSaves.syncing = false;
        var was = LexiSaves.trouble;
        LexiSaves.trouble = kind;
        if (kind) {
          if (kind === LexiSaves.kinds.cleared) LexiSaves.forget();  // the next sync opens afresh
          console.warn("lexi-maestro: the game cannot be saved to IndexedDB:", err || (kind === LexiSaves.kinds.unread ? "it holds a game this page never read" : "no answer"));
          if (Module["_lexi_saves_failed"]) Module["_lexi_saves_failed"]();
        } else if (was) {
          console.warn("lexi-maestro: the game is saved to IndexedDB again");
        }
        if (LexiSaves.again) {
          LexiSaves.again = false;
          LexiSaves.sync();
          return;
        }
        var waiting = LexiSaves.idle;
        LexiSaves.idle = [];
        waiting.forEach(function (f) { f(LexiSaves.trouble === 0); });
      });
    },

    // f(stored) once no sync is on its way: whether every change so far is stored.
    whenSettled: function (f) {
      if (!LexiSaves.syncing) f(LexiSaves.trouble === 0);
      else LexiSaves.idle.push(f);
    },

    // Before the game starts (ready: once the folder is filled): the lock of the one tab that
    // keeps the folder, then the folder read. A tab that finds the lock held does not read or
    // write at all; the page says so and offers to play here once the other tab has closed. A
    // browser without locks reads the folder at once, as before there were locks.
    start: function (ready) {
      FS.mkdir(LexiSaves.folder);
      var locks = typeof navigator !== "undefined" ? navigator.locks : null;
      if (!locks || !locks.request || !locks.query) return LexiSaves.load(ready);
      var free = null, watching = null;
      function tell(now) {
        if (now === free) return;
        free = now;
        if (Module.onOpenElsewhere) Module.onOpenElsewhere(free, take);
      }
      // Only looks: waiting in the lock's queue would take it from a tab that is reloading.
      function look() {
        locks.query().then(function (s) {
          if (watching) tell(!s.held.some(function (l) { return l.name === LexiSaves.lockName; }));
        }, function () {});
      }
      function take() {
        var answered = false;
        locks.request(LexiSaves.lockName, { ifAvailable: true }, function (lock) {
          answered = true;
          if (!lock) {
            tell(false);
            if (!watching) {
              watching = setInterval(look, 1000);
              document.addEventListener("visibilitychange", look);
            }
            return;
          }
          if (watching) {
            clearInterval(watching);
            watching = null;
            document.removeEventListener("visibilitychange", look);
            if (Module.onSaveFolderTaken) Module.onSaveFolderTaken();
          }
          LexiSaves.load(ready);
          return new Promise(function () {});  // let go only when the page goes
        }).catch(function (e) {
          if (answered) return console.error(e);
          // A page the browser gives no locks (an opaque origin, say): as without locks.
          console.warn("lexi-maestro: no lock on the save folder:", e);
          LexiSaves.load(ready);
        });
      }
      take();
    },
  },

  lexi_saves_sync__deps: ["$LexiSaves"],
  lexi_saves_sync: function () { LexiSaves.sync(); },
  lexi_saves_holding__deps: ["$LexiSaves"],
  lexi_saves_holding: function () { return LexiSaves.holding() ? 1 : 0; },
  lexi_saves_trouble__deps: ["$LexiSaves"],
  lexi_saves_trouble: function () { return LexiSaves.trouble; },
});
