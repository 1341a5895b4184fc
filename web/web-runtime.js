// Sets up the page for the game before its module loads: the canvas, saves kept in IndexedDB by one
// tab at a time, the quit notification when the page goes away, and the offline cache.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const aspect = 9 / 16;

  // The canvas keeps the game's portrait shape and fills as much of the page as it can.
  function fitCanvas() {
    const w = window.innerWidth, h = window.innerHeight;
    const width = Math.min(w, Math.round(h * aspect));
    const height = Math.min(h, Math.round(width / aspect));
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
  }
  window.addEventListener("resize", fitCanvas);
  fitCanvas();

  const dataRoot = "/libsdl";
  const savesLock = "balloon-sky-saves";
  // Only the tab that holds the saves' lock stores them (claimSaves).
  let savesOwner = false;

  function describe(error) {
    if (error && error.name) return error.name + (error.message ? " (" + error.message + ")" : "");
    return String(error);
  }

  // Tells the game how storing went, for the HUD's save notice: null when stored, else the error.
  function report(error) {
    if (!Module._bs_web_storage_result) return;
    Module.ccall("bs_web_storage_result", null, ["string"], [error ? describe(error) : null]);
  }

  // Writes MEMFS's copy of the data folder to IndexedDB in one transaction, so the store holds all
  // of it or none of it. `removeStale` also deletes what the folder no longer has; a page going away
  // leaves that out, since it cannot wait for the read that takes. done(error) comes once, with null
  // when the transaction committed. (IDBFS's own sync never calls back when a write is refused.)
  function storeSaves(removeStale, done) {
    const mount = FS.lookupPath(dataRoot).node.mount;
    IDBFS.getDB(mount.mountpoint, function (openError, db) {
      if (openError || !db) return done(openError || new Error("the browser's storage cannot be opened"));
      // A store cleared while the page runs closes this connection: the next store opens it again.
      db.onclose = function () { if (IDBFS.dbs[mount.mountpoint] === db) delete IDBFS.dbs[mount.mountpoint]; };
      let transaction, failure = null;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (error) {
        return done(error);
      }
      transaction.oncomplete = function () { done(null); };
      transaction.onabort = function () { done(failure || transaction.error || new Error("the write was refused")); };
      try {
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        IDBFS.getLocalSet(mount, function (localError, local) {
          if (localError) throw localError;
          Object.keys(local.entries).forEach(function (path) {
            IDBFS.loadLocalEntry(path, function (loadError, entry) {
              if (loadError) throw loadError;
              store.put(entry, path);
            });
          });
          if (removeStale) {
            store.getAllKeys().onsuccess = function (event) {
              event.target.result.forEach(function (path) { if (!local.entries[path]) store.delete(path); });
            };
          } else if (transaction.commit) {
            transaction.commit();
          }
        });
      } catch (error) {
        failure = error;
        try { transaction.abort(); } catch (ignored) { /* already ending: onabort reports */ }
      }
    });
  }

  // A store cleared while the page runs (the site's data removed) refuses the old connection: IDBFS's
  // cached handle is dropped and the store opened afresh, once. MEMFS still holds every save.
  function storeOrReopen(removeStale, done) {
    storeSaves(removeStale, function (error) {
      if (!error || error.name !== "InvalidStateError") return done(error);
      delete IDBFS.dbs[FS.lookupPath(dataRoot).node.mount.mountpoint];
      storeSaves(removeStale, done);
    });
  }

  let storing = false, storeAgain = false;
  // Stores the saves after the game wrote them; a request while storing runs after it, and a failed
  // store is tried again at the next save, which writes everything.
  function persist() {
    if (!savesOwner) return;
    if (storing) { storeAgain = true; return; }
    storing = true;
    storeOrReopen(true, function (error) {
      storing = false;
      report(error);
      if (storeAgain) { storeAgain = false; persist(); }
    });
  }

  // The same, issued at once: the page may be going away. It writes every file and removes nothing.
  function persistNow() {
    if (savesOwner) storeOrReopen(false, report);
  }

  // Tells the player in this tab about the saves: for a few seconds at the top of the page, or at its
  // foot with a reload until the player takes it.
  function tellAboutSaves(text, offerReload) {
    const notice = document.getElementById("saves-notice");
    document.getElementById("saves-notice-text").textContent = text;
    document.getElementById("saves-reload").hidden = !offerReload;
    notice.classList.toggle("offer", offerReload); // at the bottom, clear of the HUD and its menu button
    notice.hidden = false;
    if (!offerReload) setTimeout(function () { notice.hidden = true; }, 8000);
  }

  // One tab stores the saves: the first to ask, for as long as it is open. Another tab plays without
  // saving and says so once; when the first closes, it offers a reload rather than storing its own
  // progress, which is older than what the first stored. Without the Web Locks API every tab saves.
  function claimSaves(then) {
    let settled = false;
    const settle = function (owner) {
      if (settled) return;
      settled = true;
      savesOwner = owner;
      Module.savesHeldElsewhere = !owner;
      then();
    };
    if (!navigator.locks) return settle(true);
    navigator.locks.request(savesLock, { ifAvailable: true }, function (lock) {
      if (lock) {
        settle(true);
        return new Promise(function () {}); // held until the page goes
      }
      settle(false);
      tellAboutSaves("Balloon Sky is open in another tab: progress here is not saved", false);
      navigator.locks.request(savesLock, function () {
        tellAboutSaves("The other Balloon Sky tab has closed. Reload to play on from its progress.", true);
      });
    }).catch(function () { settle(true); }); // a page that may not lock (an opaque origin) saves as before
  }
  document.getElementById("saves-reload").addEventListener("click", function () { location.reload(); });

  window.Module = {
    canvas: canvas,
    preRun: [function () {
      // Saves live under SDL's data folder; IndexedDB keeps them across visits. Whether this tab
      // may store them is settled before the game reads them.
      FS.mkdir(dataRoot);
      FS.mount(IDBFS, {}, dataRoot);
      addRunDependency("load-saves");
      claimSaves(function () {
        FS.syncfs(true, function (error) {
          if (error) console.error("Balloon Sky: reading the browser's storage failed: " + error);
          removeRunDependency("load-saves");
        });
      });
    }],
    onRuntimeInitialized: function () { status.style.display = "none"; },
    setStatus: function (text) { if (text) status.textContent = text; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    persistSaves: persist,
    persistSavesNow: persistNow,
    // A pop's light buzz, at most one in a tenth of a second however long the chain.
    buzz: function () {
      const now = performance.now();
      if (!navigator.vibrate || now - lastBuzz < 100) return;
      lastBuzz = now;
      navigator.vibrate(12);
    },
    // The player quit: the page stays, with a way back into the game.
    showClosed: function () {
      canvas.style.visibility = "hidden";
      document.getElementById("closed").hidden = false;
      document.getElementById("play-again").focus();
    },
  };
  let lastBuzz = -Infinity;
  document.getElementById("play-again").addEventListener("click", function () { location.reload(); });

  // Closing or leaving the page is the game's quit notification: the slots are written and synced.
  window.addEventListener("pagehide", function () {
    if (Module.calledRun && Module._bs_web_quit) Module._bs_web_quit(); // a game that never started saves nothing
  });

  // A page restored from the back-forward cache holds a game that has already quit.
  window.addEventListener("pageshow", function (event) {
    if (event.persisted) location.reload();
  });

  // Browser tests open the page with ?test and read the game's state through this.
  if (new URLSearchParams(location.search).has("test")) {
    window.balloonSkyTest = {
      snapshot: function () {
        if (!Module.calledRun || !Module._bs_test_snapshot) return null;
        return JSON.parse(Module.UTF8ToString(Module._bs_test_snapshot()));
      },
      element: function (name) {
        if (!Module.calledRun) return null;
        return JSON.parse(Module.ccall("bs_test_element", "string", ["string"], [name]));
      },
    };
  }

  // A new build's worker waits while this page runs the old one; the player may restart into it
  // (the slots are written as the page goes), or it starts by itself at the next launch.
  function offerNewVersion(worker) {
    const prompt = document.getElementById("update");
    prompt.hidden = false;
    document.getElementById("update-restart").onclick = function () {
      navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
      worker.postMessage("activate-new-version");
    };
  }
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    // The check for a new worker may have begun before the registration answers.
    const watch = function (worker) {
      if (!worker || !navigator.serviceWorker.controller) return;
      if (worker.state === "installed") return offerNewVersion(worker);
      worker.addEventListener("statechange", function () { if (worker.state === "installed") offerNewVersion(worker); });
    };
    navigator.serviceWorker.register("service-worker.js", { updateViaCache: "none" }).then(function (registration) {
      watch(registration.waiting || registration.installing);
      registration.addEventListener("updatefound", function () { watch(registration.installing); });
      // Each launch asks for a new build; the browser's own check may come much later.
      if (navigator.serviceWorker.controller)
        registration.update().catch(function (error) { console.warn("Balloon Sky: no check for a new version: " + error); });
    }).catch(function (error) {
      console.warn("Balloon Sky: no offline copy: " + error);
    });
  }
})();
