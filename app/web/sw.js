// The service worker: keeps the whole build in the browser's cache, so the game starts without a
// network after its first visit. The build's own version (set by scripts/web-page.py) names the
// cache; a new build replaces the old cache as it activates.
"use strict";
var VERSION = "@BUILD_VERSION@";
var CACHE = "tidewatch-" + VERSION;
var FILES = @BUILD_FILES@;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("tidewatch-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's files from the cache first (they change only with a new build, which brings a new
// worker); anything else from the network.
self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});

// A tap on a reminder brings the game's page forward.
self.addEventListener("notificationclick", function (event) {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: "window" }).then(function (list) {
    for (var i = 0; i < list.length; i++) if ("focus" in list[i]) return list[i].focus();
    return self.clients.openWindow ? self.clients.openWindow("./") : undefined;
  }));
});
