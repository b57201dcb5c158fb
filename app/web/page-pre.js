// The page's side of the game host, run inside tidewatch.js before the game starts: the data folder
// kept in the browser's storage (IndexedDB), the page's visibility as pause and focus, sound from the
// first touch, reminders through the Notification API, and the notices a player must see.
"use strict";
Module.canvas = document.getElementById("canvas");

// Only a few plain settings may come from the address (?autopilot=1&fixedstep=1&seed=7): a shared link cannot
// point the game's files elsewhere or switch on development commands.
Module.arguments = ["--data-dir", "/data"];
(function () {
  var query = new URLSearchParams(location.search);
  if (query.get("autopilot") === "1") Module.arguments.push("--autopilot");
  if (query.get("fixedstep") === "1") Module.arguments.push("--fixed-step");
  var seed = query.get("seed");
  if (seed && /^[0-9]{1,9}$/.test(seed)) Module.arguments.push("--seed", seed);
})();

var twPage = {
  storage: "pending",  // "kept" once the folder came from IndexedDB, "memory" when it is refused
  dirty: false,
  syncing: false,
  again: false,
  lastSync: 0,
  noticeShown: false,
  reminders: [],
  syncs: 0,
};
Module.twPage = twPage;

function twNotice(text) {
  var box = document.getElementById("notice");
  if (!box) return;
  box.textContent = text;
  box.style.display = "block";
  setTimeout(function () { box.style.display = "none"; }, 8000);
}

// Storage refused or full: the game plays on in memory, and says so once.
function twStorageLost(why) {
  if (twPage.storage !== "memory") console.info("Tidewatch: progress is not kept (" + why + ")");
  twPage.storage = "memory";
  if (!twPage.noticeShown) {
    twPage.noticeShown = true;
    twNotice("This browser is not keeping data for this page: progress will not be kept.");
  }
}

// Copies the data folder to IndexedDB. Coalesced: one copy at a time, at most every 2 s while
// something changed; `now` for the page being hidden or closed.
function twSync(now) {
  if (twPage.storage !== "kept" || !twPage.dirty) return;
  if (twPage.syncing) {
    twPage.again = true;
    return;
  }
  var t = performance.now();
  if (!now && t - twPage.lastSync < 2000) return;
  twPage.dirty = false;
  twPage.syncing = true;
  twPage.lastSync = t;
  FS.syncfs(false, function (error) {
    twPage.syncing = false;
    twPage.syncs++;
    if (error) {
      twPage.dirty = true;
      twStorageLost("the browser's storage is full or refused the save");
      twPage.storage = "kept";  // tried again at the next change: space may come back
    }
    if (twPage.again) {
      twPage.again = false;
      twSync(true);
    }
  });
}
Module.twAfterFrame = function () {
  if (!Module.twFirstFrameAt) Module.twFirstFrameAt = performance.now();
  twSync(false);
};

// Every change under /data marks the folder for the next copy.
function twWatchWrites() {
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var path = pathOf.apply(null, arguments);
      if (typeof path === "string" && path.indexOf("/data") === 0) twPage.dirty = true;
      return original.apply(FS, arguments);
    };
  }
  var first = function (p) { return p; };
  watch("write", function (stream) { return stream && stream.path; });
  watch("truncate", function (p) { return typeof p === "string" ? p : p && p.path; });
  watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
  watch("rename", first);
  watch("unlink", first);
  watch("rmdir", first);
  watch("mkdir", first);
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  twWatchWrites();
  var mounted = false;
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, "/data");
    mounted = true;
  } catch (e) {
    twStorageLost(e.message || String(e));
    return;
  }
  addRunDependency("tw-data-folder");
  var done = false;
  function ready(error) {
    if (done) return;
    done = true;
    if (error) twStorageLost(error.message || String(error));
    else twPage.storage = "kept";
    removeRunDependency("tw-data-folder");
  }
  // A browser that neither answers nor fails (some private modes) must not hold the game.
  setTimeout(function () { ready(new Error("the browser's storage did not answer")); }, 5000);
  try {
    FS.syncfs(true, ready);
  } catch (e) {
    ready(e);
  }
  // Asks the browser to keep the data through storage pressure; a refusal changes nothing here.
  if (mounted && navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});

Module.twStarted = function () {
  var loading = document.getElementById("loading");
  if (loading) loading.style.display = "none";
  Module.twStartedAt = performance.now();
  if (Module.canvas) Module.canvas.focus();
};

Module.onAbort = function (what) {
  if (window.twShowMessage) window.twShowMessage("The game stopped on an error (" + what + "). Reload the page to play on.");
};

// Hidden is the game paused and out of focus (statistics written, reminders scheduled), handled at
// once: a hidden page runs no frames. The folder is copied at once too, as the page may be closed.
function twVisibility(hidden) {
  if (Module._tw_web_page_visibility && Module.calledRun) Module._tw_web_page_visibility(hidden ? 1 : 0);
  if (hidden) twSync(true);
}
document.addEventListener("visibilitychange", function () { twVisibility(document.visibilityState === "hidden"); });
window.addEventListener("pagehide", function () { twVisibility(true); });
window.addEventListener("pageshow", function (e) { if (e.persisted) twVisibility(false); });

// Browsers start sound only after a touch, a click or a key: the first one resumes SDL's audio.
// The same touch asks, once, whether reminders may be shown.
(function () {
  var events = ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"];
  function unlock() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "suspended" && twPage.asked) {
      events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
    }
    if (!twPage.asked) {
      twPage.asked = true;
      if (typeof Notification !== "undefined" && Notification.permission === "default" && Notification.requestPermission) {
        try { Notification.requestPermission().catch(function () {}); } catch (e) {}
      }
    }
  }
  events.forEach(function (name) { document.addEventListener(name, unlock, true); });
})();

// Reminders while the page is open (hidden in another tab, the phone locked); a closed page shows
// none, as that needs a push server. The schedule itself is kept in the data folder by the game.
Module.twScheduleReminder = function (title, text, delayMs) {
  if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
  var id = setTimeout(function () {
    var options = { body: text, icon: "icon-192.png", tag: "tidewatch-" + title };
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
      navigator.serviceWorker.ready.then(function (r) { return r.showNotification(title, options); }).catch(function () {});
    } else {
      try { new Notification(title, options); } catch (e) {}
    }
  }, Math.max(0, Math.min(delayMs, 2147483647)));
  twPage.reminders.push(id);
};
Module.twCancelReminders = function () {
  twPage.reminders.forEach(clearTimeout);
  twPage.reminders = [];
};

// The test hook: the running game's state as an object (see PageState.cpp).
Module.twState = function () {
  return JSON.parse(UTF8ToString(Module._tw_web_test_state()));
};
