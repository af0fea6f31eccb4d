// The web backend's calls into the page (linked with --js-library). The backend is C++; what
// only JavaScript can do is here.
mergeInto(LibraryManager.library, {
  // Sleeps until the browser's next animation frame and gives its timestamp. When the game then
  // calls exit(0), the runtime's ExitStatus comes back out through here: that is the game ending
  // as it should, not an error for the page.
  waitForAnimationFrame__deps: ['$Asyncify'],
  waitForAnimationFrame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function(stamp) {
        try {
          wakeUp(stamp);
        } catch (e) {
          if (!(e instanceof ExitStatus) && e !== 'unwind') throw e;
        }
      });
    });
  },

  // What the page (and its tests) can read about the frames: how many were shown, when the first
  // was, and for the last few thousand what each cost from the game getting control to its
  // picture being handed to WebGL, how much of that went to WebGL calls, and in how many draw
  // calls. A negative cost: the frame before the first, which drew the loading work.
  noteFrame: function(cost, now, drawCalls, webglCost) {
    var stats = Module['frameStats'];
    if (!stats) {
      stats = Module['frameStats'] = {
        frames: 0, firstAt: now, costCount: 0, costs: new Float64Array(8192),
        webglCosts: new Float64Array(8192), drawCalls: new Int32Array(8192),
      };
    }
    if (cost >= 0) {
      var at = stats.costCount++ % stats.costs.length;
      stats.costs[at] = cost;
      stats.webglCosts[at] = webglCost;
      stats.drawCalls[at] = drawCalls;
    }
    stats.frames++;
  },

  hideCanvasCursor: function() {
    if (Module['canvas']) Module['canvas'].style.cursor = 'none';
  },

  // The kept text (the best scores) in localStorage. Every call may throw where the page has no
  // storage (a private window) or it is full; the game is told which.
  keptStorageRead: function(key, out, capacity) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      return -2;
    }
    if (text === null) return -1;
    var size = lengthBytesUTF8(text);
    if (size > capacity) return -3;
    stringToUTF8(text, out, capacity + 1);
    return size;
  },

  keptStorageWrite: function(key, text, size) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, size));
      return 0;
    } catch (e) {
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 2 : 1;
    }
  },

  // Moves the entry to the first free name of key + suffix, then + "-2", "-3", ...
  keptStorageSetAside: function(key, suffix, aside, capacity) {
    try {
      var storage = window.localStorage;
      var from = UTF8ToString(key);
      var base = from + UTF8ToString(suffix);
      var name = base;
      for (var n = 2; storage.getItem(name) !== null; n++) name = base + '-' + n;
      var text = storage.getItem(from);
      if (text !== null) storage.setItem(name, text);
      storage.removeItem(from);
      stringToUTF8(name, aside, capacity);
      return 0;
    } catch (e) {
      return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 2 : 1;
    }
  },
});
