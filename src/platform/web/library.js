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
});
