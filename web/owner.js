// One tab owns the saved data. Each tab has its own copy of the data folder
// and copies it to IndexedDB after each step, so two tabs playing at once
// would undo each other's progress. The first tab takes the browser's lock on
// the save; another one says "The game is open in another tab" and waits,
// starting once the first is closed, or takes the save over on a tap. The
// tab that lost it stops copying, says so, and takes it back on a tap, read
// again from what the other saved.
(function () {
  var lockName = "hockey-save";
  var takeOver = "hockey-take-over";
  var notice = null;

  function show(text, onTap) {
    if (!notice) {
      notice = document.createElement("div");
      notice.id = "hockey-other-tab";
      notice.style.cssText = "position:fixed;inset:0;z-index:10;display:flex;align-items:center;" +
        "justify-content:center;text-align:center;padding:2em;background:rgba(8,20,40,0.92);color:#fff;" +
        "font:bold 1.4em sans-serif";
      document.body.appendChild(notice);
    }
    notice.textContent = text;
    notice.onpointerdown = onTap;
  }

  function hide() {
    if (notice)
      notice.remove();
    notice = null;
  }

  // Copies the data folder to IndexedDB, one copy at a time, with one more
  // after it when a step came in meanwhile; only while this tab owns the save.
  Module.hockeyDataSync = { busy: false, again: false, copies: 0 };
  Module.hockeySyncData = function () {
    var state = Module.hockeyDataSync;
    if (Module.hockeyOwner === false)
      return;
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(false, function done(error) {
      if (error)
        console.error("hockey: the saved data cannot be written to the browser's storage (" + error + ")");
      if (state.again && Module.hockeyOwner !== false) {
        state.again = false;
        FS.syncfs(false, done);
        return;
      }
      state.again = false;
      state.busy = false;
      state.copies++;
    });
  };

  // A phone may close a hidden or frozen page without another word.
  function copyOnLeaving() {
    if (document.visibilityState === "hidden" && Module.hockeyOwner)
      Module.hockeySyncData();
  }
  document.addEventListener("visibilitychange", copyOnLeaving);
  window.addEventListener("pagehide", function () {
    if (Module.hockeyOwner)
      Module.hockeySyncData();
  });
  document.addEventListener("freeze", function () {
    if (Module.hockeyOwner)
      Module.hockeySyncData();
  });

  function lost() {
    Module.hockeyOwner = false;
    if (Module.pauseMainLoop)
      Module.pauseMainLoop();
    show("The game is open in another tab. Tap to play here.", function () {
      sessionStorage.setItem(takeOver, "1");
      location.reload();
    });
  }

  // Runs start once this tab owns the save, and holds it for the page's life.
  Module.hockeyWhenOwner = function (start) {
    if (!navigator.locks) {
      start();
      return;
    }
    var started = false;
    function own() {
      if (started)
        return new Promise(function () {});
      started = true;
      Module.hockeyOwner = true;
      hide();
      start();
      return new Promise(function () {});
    }
    // Another tab's steal ends the held lock's request with an AbortError.
    function hold(options, otherwise) {
      return navigator.locks.request(lockName, options, function (lock) {
        return lock ? own() : otherwise();
      }).catch(function (error) {
        if (error.name === "AbortError")
          lost();
      });
    }
    if (sessionStorage.getItem(takeOver)) {
      sessionStorage.removeItem(takeOver);
      hold({ steal: true });
      return;
    }
    hold({ ifAvailable: true }, function () {
      Module.hockeyOwner = false;
      show("The game is open in another tab. Tap to play here.", function () {
        hold({ steal: true });
      });
      hold({});  // or wait for that tab to close
      return null;
    });
  };
})();
