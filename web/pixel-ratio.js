// The canvas's density, in device pixels per CSS pixel, which SDL reads to size the canvas: the
// screen's own, at most 2, and lowered a step while frames come late, since on a dense phone screen
// drawing every pixel costs more than the game's own work. It climbs back after a calm spell, which
// doubles each time the density it climbed to proved too slow, so a slow device settles instead of
// flickering between two sharpnesses. A change resizes the canvas at the start of a frame, through
// SDL's own resize path, so the frame is drawn whole at the new size.
mergeInto(LibraryManager.library, {
  $canvasDensity: {
    maximum: 2,
    minimum: 1,
    step: 0.25,
    // A frame is late when it misses a 60 Hz refresh by half a frame or more.
    lateFrameMs: 25,
    // Longer gaps are the page hidden or the tab in the background, not a slow frame.
    pauseMs: 250,
    // Half a second with more than one late frame in twenty is slow; with at most one, calm.
    windowMs: 500,
    lateShare: 0.05,
    longestCalmMs: 64000,
    // A climb undone this soon proved too slow.
    failedClimbMs: 5000,
    steps: 0,
    lastFrame: 0,
    windowStart: 0,
    frames: 0,
    late: 0,
    slowWindows: 0,
    calmSince: 0,
    // The calm spell before a climb; it doubles each time a climb is undone.
    calmNeeded: 2000,
    lastClimb: -Infinity,
    changed: false,

    current: function () {
      var device = window.devicePixelRatio || 1;
      var top = Math.min(device, canvasDensity.maximum);
      return Math.max(Math.min(device, canvasDensity.minimum), top - canvasDensity.steps * canvasDensity.step);
    },

    change: function (by, now) {
      var before = canvasDensity.steps, density = canvasDensity.current();
      canvasDensity.steps = Math.max(0, before + by);
      if (canvasDensity.current() === density) {
        canvasDensity.steps = before;
        return;
      }
      canvasDensity.changed = true;
      // SDL resizes the canvas from the density whenever the window is resized.
      window.dispatchEvent(new Event("resize"));
      canvasDensity.calmSince = now;
      canvasDensity.windowStart = now;
      canvasDensity.frames = canvasDensity.late = canvasDensity.slowWindows = 0;
    },

    frame: function (now) {
      var d = canvasDensity;
      var gap = now - d.lastFrame;
      d.lastFrame = now;
      // The frame after a resize pays for the new drawing buffer; it says nothing of the density.
      if (gap > d.pauseMs || d.changed) {
        d.changed = false;
        d.windowStart = now;
        d.frames = d.late = 0;
        return;
      }
      ++d.frames;
      if (gap > d.lateFrameMs) ++d.late;
      if (now - d.windowStart < d.windowMs) return;
      var slow = d.late > d.frames * d.lateShare;
      d.slowWindows = slow ? d.slowWindows + 1 : 0;
      if (d.late > 1) d.calmSince = now;
      d.windowStart = now;
      d.frames = d.late = 0;
      if (d.slowWindows >= 2) {
        if (now - d.lastClimb < d.failedClimbMs) d.calmNeeded = Math.min(d.calmNeeded * 2, d.longestCalmMs);
        d.change(1, now);
      } else if (d.steps > 0 && now - d.calmSince >= d.calmNeeded) {
        d.lastClimb = now;
        d.change(-1, now);
      }
    },
  },
  $canvasDensity__postset:
    "(function () {" +
    "  var before = Module['preMainLoop'];" +
    "  Module['preMainLoop'] = function () {" +
    "    canvasDensity.frame(performance.now());" +
    "    return before ? before() : undefined;" +
    "  };" +
    "})();",
  emscripten_get_device_pixel_ratio__deps: ["$canvasDensity"],
  emscripten_get_device_pixel_ratio: function () {
    return canvasDensity.current();
  },
});
