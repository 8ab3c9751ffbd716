// Brelvantix remote control: row selection for the player and seat lists, their
// radio buttons' names, and the clock page following the clock.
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

// Each radio button of a list is named after its row, the player or the seat
// it chooses ("Tisch 1 Sitz 3 Anna Meier"); a number is named with its column.
// The script runs after the page is parsed (it is loaded with "defer").
document.querySelectorAll("table.list").forEach(function (table) {
  var heads = table.querySelectorAll("thead th");
  table.querySelectorAll("tbody tr").forEach(function (row) {
    var radio = row.querySelector("input[type=radio]");
    if (!radio) return;
    var parts = [];
    row.querySelectorAll("td").forEach(function (cell) {
      var text = cell.textContent.trim();
      var head = heads[cell.cellIndex];
      if (text) parts.push(head && head.classList.contains("c-num") ? head.textContent.trim() + " " + text : text);
    });
    radio.setAttribute("aria-label", parts.join(" "));
  });
});

// The clock page follows the clock: while the page is visible it reads the
// state every second and shows level, blinds, time, counters and the
// Start/Pause button as the clock has them; between two reads a running time
// counts down, changing its second when the clock does. A failed read shows
// that the connection is lost and is tried again. Without the script the page
// shows what it was loaded with.
//
// The time read is the clock's display (whole seconds, as the clock shows
// them), so the page does not know by itself when within a second the clock
// moves on. Each read tells where the level's end lies: a time of s seconds
// made between sending and receiving puts it after sent + (s - 1) s and no
// later than received + s s. The page keeps what all reads agree on. When it
// knows nothing yet of where within a second the clock moves on (it was just
// loaded, as after a start, a stop and start or a level skip on the phone; or
// a read agreed with nothing before, as after a stop and start or a corrected
// time at the clock, and the page starts over from that read alone), it reads
// one answer after the other until one sees the clock's second change: a burst
// of at most a second that finds that moment to a round trip or so. After that
// it reads about once a second, timed for the moment it expects the clock to
// move on, which narrows the range further. The page shows the range's middle;
// while it still looks for the moment, the latest end the range allows: the
// second the clock last reported until a read sees it change. Times are
// performance.now(), which no change of the phone's clock moves.
(function follow() {
  var clock = document.querySelector("[data-state]");
  var time = document.getElementById("time");
  if (!clock || !time) return;
  var route = clock.getAttribute("data-state");
  var offline = document.getElementById("offline");
  var endFrom = null, endTo = null; // where the running level ends; null: stopped
  var endLevel = null;              // the level those belong to
  var searching = false;            // no read has seen the second change since
  var roundTrip = 0;                // of the last read
  var timer = null, tick = null;
  // While the moment of the change is looked for: the pause between an answer
  // and the next read; and the longest round trip with which that is worth it.
  var SEARCH_PAUSE = 5, SEARCH_ROUND_TRIP = 250;

  function pad(n) { return (n < 10 ? "0" : "") + n; }
  function seconds(text) {
    var m = /^(\d+):(\d\d):(\d\d)$/.exec((text || "").trim());
    return m ? ((+m[1]) * 3600 + (+m[2]) * 60 + (+m[3])) : null;
  }
  function now() { return performance.now(); }
  function middle() { return (endFrom + endTo) / 2; }
  // A time of s seconds made between sent and received, at level `level`.
  function learn(s, sent, received, level) {
    var from = sent + (s - 1) * 1000, to = received + s * 1000;
    if (endFrom !== null) {
      var f = Math.max(endFrom, from), t = Math.min(endTo, to), k = 0;
      if (f > t && level !== endLevel) {
        // The next level runs on the same beat: its end lies whole seconds on.
        k = Math.round((from + to - endFrom - endTo) / 2000) * 1000;
        f = Math.max(endFrom + k, from);
        t = Math.min(endTo + k, to);
      }
      if (f <= t) {
        if (t < endTo + k) searching = false; // this read saw the second change
        endFrom = f;
        endTo = t;
        endLevel = level;
        return;
      }
    }
    endFrom = from;
    endTo = to;
    endLevel = level;
    searching = true;
  }
  function stopped() {
    endFrom = endTo = endLevel = null;
    showTime();
  }
  // Shows the running time and wakes up when its second changes.
  function showTime() {
    if (tick !== null) clearTimeout(tick);
    tick = null;
    if (endFrom === null) return;
    var left = (searching ? endTo : middle()) - now();
    var s = Math.max(0, Math.ceil(left / 1000));
    time.textContent = pad(Math.floor(s / 3600)) + ":" + pad(Math.floor(s / 60) % 60) + ":" + pad(s % 60);
    if (s > 0) tick = setTimeout(showTime, left - (s - 1) * 1000 + 1);
  }
  // When to read next. While it is not known where within a second the clock
  // moves on, one read after the other until one sees the second change (if
  // answers come quickly enough for that to tell something). Else so that the
  // answer is made when the clock's second is expected to change, 0.5 to 1.6 s
  // from now. Every second while stopped.
  function nextRead() {
    if (endFrom === null) return 1000;
    if (searching && roundTrip < SEARCH_ROUND_TRIP) return SEARCH_PAUSE;
    var at = now(), e = middle();
    var k = Math.floor((e - at - 600) / 1000);
    if (k < 0) return 1000;
    var wait = e - k * 1000 - at - roundTrip / 2;
    return Math.min(1600, Math.max(500, wait));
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
  function apply(s, sent, received) {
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
      learn(left, sent, received, act.level);
      showTime();
    } else {
      stopped();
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
    var sent = now(), received = null;
    fetch(route, { cache: "no-store", credentials: "same-origin" })
      .then(function (res) {
        received = now();
        if (!res.ok) throw new Error("status " + res.status);
        return res.json();
      })
      .then(function (s) {
        roundTrip = received - sent;
        apply(s, sent, received);
        connected(true);
      })
      .then(function () { schedule(nextRead()); }, function () {
        connected(false);
        schedule(1000);
      });
  }
  function schedule(wait) {
    if (timer === null && document.visibilityState === "visible") timer = setTimeout(read, wait);
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible" && timer === null) read();
  });
  // The page was loaded with the clock's state, made after this page was
  // asked for (performance.now() 0) and before now: count from it at once.
  if (time.dataset.play === "Pause") {
    var left = seconds(time.textContent);
    if (left !== null) {
      learn(left, 0, now(), (document.getElementById("level") || {}).textContent);
      showTime();
    }
  }
  schedule(nextRead());
})();
