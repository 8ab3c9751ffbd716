// Brelvantix remote control: row selection for the player and seat lists, and
// the clock page following the clock.
"use strict";

function markRow(el) {
  var body = el.closest("tbody");
  if (!body) return;
  body.querySelectorAll("tr.selected").forEach(function (tr) { tr.classList.remove("selected"); });
  var row = el.closest("tr");
  if (row) row.classList.add("selected");
}

// A player was chosen: his id becomes the value of the confirming button.
function bClickTable(el) {
  markRow(el);
  var button = document.getElementById("btnSelect");
  if (button) {
    button.value = el.id;
    button.disabled = false;
  }
}

// A free seat was chosen: "table,seat" goes with the form as cmdSeats.
function bClickTableSeats(el) {
  markRow(el);
  var seats = document.getElementById("cmdSeats");
  if (seats) seats.value = el.id;
}

// A tap anywhere on a row selects its radio button.
document.addEventListener("click", function (ev) {
  var row = ev.target.closest ? ev.target.closest("tbody tr") : null;
  if (!row || ev.target.tagName === "INPUT") return;
  var radio = row.querySelector("input[type=radio]");
  if (radio) radio.click();
});

// The clock page follows the clock: while the page is visible it reads the
// state every second and shows level, blinds, time, counters and the
// Start/Pause button as the clock has them; between two reads a running time
// counts down. A failed read shows that the connection is lost and is tried
// again. Without the script the page shows what it was loaded with.
(function follow() {
  var clock = document.querySelector("[data-state]");
  var time = document.getElementById("time");
  if (!clock || !time) return;
  var route = clock.getAttribute("data-state");
  var offline = document.getElementById("offline");
  var end = null; // when the running level ends (Date.now() based); null: stopped
  var timer = null;

  function pad(n) { return (n < 10 ? "0" : "") + n; }
  function seconds(text) {
    var m = /^(\d+):(\d\d):(\d\d)$/.exec((text || "").trim());
    return m ? ((+m[1]) * 3600 + (+m[2]) * 60 + (+m[3])) : null;
  }
  function showTime() {
    if (end === null) return;
    var s = Math.max(0, Math.ceil((end - Date.now()) / 1000));
    time.textContent = pad(Math.floor(s / 3600)) + ":" + pad(Math.floor(s / 60) % 60) + ":" + pad(s % 60);
  }
  function setText(id, value) {
    var el = document.getElementById(id);
    if (el && value !== undefined && value !== null && el.textContent !== String(value)) el.textContent = value;
  }
  function setButton(id, value, prefix) {
    var b = document.getElementById(id);
    if (!b || b.value === value) return;
    b.classList.remove(prefix + b.value);
    b.value = value;
    b.classList.add(prefix + value);
  }
  function apply(s) {
    var act = s.actualBlind || {}, next = s.nextBlind || {};
    setText("level", act.level);
    setText("small", act.small);
    setText("big", act.big);
    setText("nextTime", next.time);
    setText("nextSmall", next.small);
    setText("nextBig", next.big);
    if (typeof s.players === "string") setText("players", s.players.replace(/\s+/g, ""));
    setText("rebuy", s.rebuy);
    setText("addon", s.addon);
    var play = s.btnPlay ? "Pause" : "Start";
    setButton("btnPlay", play, "play-");
    setButton("btnShow", s.btnShowDistrib ? "Hide" : "Show", "show-");
    time.dataset.play = play;
    var left = seconds(act.time);
    if (s.btnPlay && left !== null) {
      end = Date.now() + left * 1000;
      showTime();
    } else {
      end = null;
      setText("time", act.time);
    }
    document.querySelectorAll("form button").forEach(function (b) {
      if (b.classList.contains("quiet")) return;
      b.disabled = !!s.gameLocked;
    });
  }
  function connected(ok) {
    if (offline) offline.hidden = ok;
  }
  function read() {
    timer = null;
    if (document.visibilityState !== "visible") return;
    fetch(route, { cache: "no-store", credentials: "same-origin" })
      .then(function (res) {
        if (!res.ok) throw new Error("status " + res.status);
        return res.json();
      })
      .then(function (s) { apply(s); connected(true); })
      .catch(function () { connected(false); })
      .then(schedule);
  }
  function schedule() {
    if (timer === null && document.visibilityState === "visible") timer = setTimeout(read, 1000);
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible" && timer === null) read();
  });
  // The page was loaded with the clock's state: count from it at once.
  if (time.dataset.play === "Pause") {
    var left = seconds(time.textContent);
    if (left !== null) end = Date.now() + left * 1000;
  }
  setInterval(showTime, 250);
  schedule();
})();
