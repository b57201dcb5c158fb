// The page before the game runs: checks what the browser has, downloads the game with a progress
// bar (sizes in bytes), then starts it. Any failure is a plain message, never a blank page.
"use strict";
(function () {
  var files = ["tidewatch.wasm", "tidewatch.data"];

  function showMessage(text) {
    var box = document.getElementById("message");
    box.textContent = text;
    box.style.display = "flex";
    document.getElementById("loading").style.display = "none";
  }
  window.twShowMessage = showMessage;

  function hasWebGL() {
    try {
      var c = document.createElement("canvas");
      return !!(c.getContext("webgl2") || c.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showMessage("Tidewatch needs a browser with WebAssembly. Please open this page in a current browser.");
    return;
  }
  if (!hasWebGL()) {
    showMessage("Tidewatch needs WebGL, which this browser has switched off or does not have.");
    return;
  }

  var loaded = {}, total = {};
  function progress() {
    var have = 0, all = 0;
    files.forEach(function (f) { have += loaded[f] || 0; all += total[f] || 0; });
    document.getElementById("fill").style.width = all ? Math.min(100, (100 * have) / all) + "%" : "0";
    document.getElementById("bytes").textContent = all ? have + " / " + all + " bytes" : have + " bytes";
  }

  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status);
      total[name] = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { loaded[name] = b.byteLength; progress(); return b; });
      }
      var reader = response.body.getReader(), chunks = [], size = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(size), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(part.value);
          size += part.value.length;
          loaded[name] = size;
          progress();
          return pump();
        });
      }
      return pump();
    });
  }

  var started = performance.now();
  Promise.all(files.map(download)).then(function (buffers) {
    var Module = (window.Module = window.Module || {});
    Module.wasmBinary = buffers[0];
    var data = buffers[1];
    Module.getPreloadedPackage = function () { return data; };
    Module.twLoadStarted = started;
    var script = document.createElement("script");
    script.src = "tidewatch.js";
    script.onerror = function () { showMessage("The game could not be loaded. Check the connection and reload the page."); };
    document.body.appendChild(script);
  }).catch(function (e) {
    showMessage("The game could not be downloaded (" + e.message + "). Check the connection and reload the page.");
  });

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch(function () {});
  }
})();
