// Sets up the page for the game before its module loads: the canvas, saves kept in IndexedDB,
// the quit notification when the page goes away, and the offline cache.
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
  let syncing = false, syncAgain = false;
  // Writes MEMFS's copy of the data folder to IndexedDB; a request during a sync runs after it.
  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("Balloon Sky: saving to the browser's storage failed: " + error);
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }

  // The same, issued at once: the page may be going away, and an unload does not wait for the
  // reads that a full sync starts with. It writes every file of the folder and removes nothing.
  function persistNow() {
    const mount = FS.lookupPath(dataRoot).node.mount;
    const db = IDBFS.dbs[mount.mountpoint];
    if (!db) return persist();
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    IDBFS.getLocalSet(mount, function (error, local) {
      if (error) return console.error("Balloon Sky: saving to the browser's storage failed: " + error);
      Object.keys(local.entries).forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (loadError, entry) {
          if (!loadError) IDBFS.storeRemoteEntry(store, path, entry, function () {});
        });
      });
    });
    if (transaction.commit) transaction.commit();
  }

  window.Module = {
    canvas: canvas,
    preRun: [function () {
      // Saves live under SDL's data folder; IndexedDB keeps them across visits.
      FS.mkdir(dataRoot);
      FS.mount(IDBFS, {}, dataRoot);
      addRunDependency("load-saves");
      FS.syncfs(true, function (error) {
        if (error) console.error("Balloon Sky: reading the browser's storage failed: " + error);
        removeRunDependency("load-saves");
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
    if (Module._bs_web_quit) Module._bs_web_quit();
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
      if (navigator.serviceWorker.controller) registration.update().catch(function () {});
    }).catch(function (error) {
      console.warn("Balloon Sky: no offline copy: " + error);
    });
  }
})();
