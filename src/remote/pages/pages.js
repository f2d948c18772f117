"use strict";
// What the program's pages share.

// Opens the WebSocket (with the page's token), gives every state to `show`, and opens it again
// a second after it is lost, telling `lost` first. Returns a function that sends an action
// while connected.
function followState(show, lost) {
  const token = new URLSearchParams(location.search).get("token") || "";
  const url = (location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/ws"
    + (token ? "?token=" + encodeURIComponent(token) : "");
  let socket = null;
  function connect() {
    socket = new WebSocket(url);
    socket.onmessage = (event) => show(JSON.parse(event.data));
    socket.onclose = () => {
      if (lost) lost();
      setTimeout(connect, 1000);
    };
  }
  connect();
  return (message) => {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  };
}

// The wall clock and the time since the run began, in the elements "clock" and "elapsed",
// kept by this device's clock between the program's messages.
const showClock = (() => {
  let runStartedAt = null;  // this device's time when the run began

  function twoDigits(n) { return String(n).padStart(2, "0"); }

  function tick() {
    if (!document.getElementById("clock"))
      return;  // a page without the clock
    const now = new Date();
    document.getElementById("clock").textContent =
      twoDigits(now.getHours()) + ":" + twoDigits(now.getMinutes()) + ":" + twoDigits(now.getSeconds());
    let elapsed = "";
    if (runStartedAt !== null) {
      const seconds = Math.max(0, Math.floor((Date.now() - runStartedAt) / 1000));
      elapsed = "▶ " + Math.floor(seconds / 3600) + ":" + twoDigits(Math.floor(seconds / 60) % 60) + ":"
        + twoDigits(seconds % 60);
    }
    document.getElementById("elapsed").textContent = elapsed;
  }

  setInterval(tick, 1000);
  window.addEventListener("DOMContentLoaded", tick);
  // A state from the program: where the run's time stands.
  return (state) => {
    runStartedAt = state.running ? Date.now() - (state.runMs || 0) : null;
    tick();
  };
})();
