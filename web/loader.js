// The page around the game: the loading bar while game.data downloads, a message when the game
// cannot run, and the service worker that keeps every file for offline play.
"use strict";
var Module = (function () {
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var label = loading.querySelector(".label");
  function problem(text) {
    loading.className = "done";
    var p = document.getElementById("problem");
    p.textContent = text;
    p.style.display = "block";
  }
  return {
    // The data package reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + "%";
    },
    onGameStarted: function () {
      fill.style.width = "100%";
      loading.className = "done";
    },
    onGameFailed: function (why) {
      problem(why === "webgl" ? "This browser cannot draw the game (it has no WebGL)." : "The game could not start.");
    },
    onAbort: function () { problem("The game could not be loaded. Reload the page to try again."); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
})();


if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("lexi-maestro: no offline copy:", e); });
  });
}
