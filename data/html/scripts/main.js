// Brelvantix remote control: row selection for the player and seat lists, and
// a local countdown of the level time between two page loads.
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

// While the clock runs (its button offers "Pause") the shown time counts down.
(function countdown() {
  var el = document.getElementById("time");
  if (!el || el.dataset.play !== "Pause") return;
  var m = /^(\d+):(\d\d):(\d\d)$/.exec(el.textContent.trim());
  if (!m) return;
  var end = Date.now() + ((+m[1]) * 3600 + (+m[2]) * 60 + (+m[3])) * 1000;
  function pad(n) { return (n < 10 ? "0" : "") + n; }
  function show() {
    var s = Math.max(0, Math.ceil((end - Date.now()) / 1000));
    el.textContent = pad(Math.floor(s / 3600)) + ":" + pad(Math.floor(s / 60) % 60) + ":" + pad(s % 60);
    if (s > 0) setTimeout(show, 250);
  }
  show();
})();
