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
// state about once a second and shows level, blinds, time, counters and the
// Start/Pause button as the clock has them; between two reads a running time
// counts down, changing its second when the clock does. A failed read shows
// that the connection is lost and is tried again. Without the script the page
// shows what it was loaded with.
//
// While the clock runs, each answer says in its header X-Clock-Left-Ms how many
// milliseconds of the level were left when it was made. The answer was made
// between sending and receiving, so the level ends between sent + left and
// received + left: a range as wide as the round trip, whatever happened at the
// clock before. The page keeps what the reads since the last change agree on;
// a read that agrees with nothing before (a level skip, a stop and start or a
// corrected time at the clock) starts over from that read alone, and the page
// shows the range's middle. The clock window moves on to the next second a
// couple of milliseconds after it is due (its timer is set that late), and so
// does the page. The page as loaded, or an answer without the header, carries
// only whole seconds: the page shows that second until a read tells more (the
// page as loaded reads the state at once). Times are performance.now(), which
// no change of the phone's clock moves.
(function follow() {
  var clock = document.querySelector("[data-state]");
  var time = document.getElementById("time");
  if (!clock || !time) return;
  var route = clock.getAttribute("data-state");
  var offline = document.getElementById("offline");
  var endFrom = null, endTo = null; // where the running level ends; null: stopped
  var coarse = false;               // only whole seconds known (page as loaded, no header)
  var timer = null, tick = null;
  var LEFT = "X-Clock-Left-Ms";
  var CLOCK_LATE = 2; // ms after the second is due that the clock window moves on

  function pad(n) { return (n < 10 ? "0" : "") + n; }
  function seconds(text) {
    var m = /^(\d+):(\d\d):(\d\d)$/.exec((text || "").trim());
    return m ? ((+m[1]) * 3600 + (+m[2]) * 60 + (+m[3])) : null;
  }
  function now() { return performance.now(); }
  // The level ends between from and to; rough: from whole seconds only, so
  // the page starts over from it.
  function learn(from, to, rough) {
    if (endFrom !== null && !rough) {
      var f = Math.max(endFrom, from), t = Math.min(endTo, to);
      if (f <= t) {
        endFrom = f;
        endTo = t;
        coarse = false;
        return;
      }
    }
    endFrom = from;
    endTo = to;
    coarse = rough;
  }
  function stopped() {
    endFrom = endTo = null;
    showTime();
  }
  // Shows the running time and wakes up when its second changes. With whole
  // seconds only, the second last read stays until the latest end it allows.
  function showTime() {
    if (tick !== null) clearTimeout(tick);
    tick = null;
    if (endFrom === null) return;
    var left = (coarse ? endTo : (endFrom + endTo) / 2 + CLOCK_LATE) - now();
    var s = Math.max(0, Math.ceil(left / 1000));
    time.textContent = pad(Math.floor(s / 3600)) + ":" + pad(Math.floor(s / 60) % 60) + ":" + pad(s % 60);
    if (s > 0) tick = setTimeout(showTime, left - (s - 1) * 1000 + 1);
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
  // leftMs: the header's value (null without it).
  function apply(s, leftMs, sent, received) {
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
    var shown = seconds(act.time);
    if (s.btnPlay && leftMs !== null) {
      learn(sent + leftMs, received + leftMs, false);
      showTime();
    } else if (s.btnPlay && shown !== null) {
      learn(sent + (shown - 1) * 1000, received + shown * 1000, true);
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
    var sent = now(), received = null, leftMs = null;
    fetch(route, { cache: "no-store", credentials: "same-origin" })
      .then(function (res) {
        received = now();
        if (!res.ok) throw new Error("status " + res.status);
        var h = res.headers.get(LEFT);
        if (h !== null && /^\d+$/.test(h)) leftMs = +h;
        return res.json();
      })
      .then(function (s) {
        apply(s, leftMs, sent, received);
        connected(true);
      })
      .then(function () { schedule(1000); }, function () {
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
  // asked for (performance.now() 0) and before now: a time of s whole seconds
  // puts the end after (s - 1) s and no later than now + s s.
  if (time.dataset.play === "Pause") {
    var left = seconds(time.textContent);
    if (left !== null) {
      learn((left - 1) * 1000, now() + left * 1000, true);
      showTime();
    }
  }
  read();
})();
