// The remote control in a real browser: headless Chromium (the system's) opens
// the remote of a running host, starts the clock, shows the clock's own second
// while it runs, follows a stop and a level skip made at the clock, knocks a
// player out, is refused a command sent by GET, then follows a stop and a skip
// at the single-table clock on its page and knocks a player out there.
// Usage: node remote.e2e.js <path of remote_host> [time | pc | commands]
// "time" runs only the checks that the page shows the clock's own second (from
// the first second after a start, a stop and start and a level skip made on the
// phone, and after it has followed the clock for a while, so it takes its
// time), "pc" the same after changes made at the clock window while the page
// stays open (level skips, stops and starts, corrected times), "commands" all
// the rest; without a part, all three run one after the other.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { CHROMIUM, startHost, launchBrowser } = require("./browserhost.js");

// The time the host's main clock window shows now.
async function shown(host, line) {
  host.stdin.write("shown\n");
  for (;;) {
    const l = await line();
    const m = /^SHOWN (\S+) /.exec(l);
    if (m) return m[1];
  }
}

// The page's time against the clock's: what the page shows is what the clock
// window shows just before or just after the page is read.
async function sample(page, host, line, what) {
  const before = await shown(host, line);
  const onPage = await page.locator("#time").textContent();
  const after = await shown(host, line);
  assert.ok(onPage === before || onPage === after,
    what + ": the page shows " + onPage + ", the clock " + before + " / " + after);
}

// Asks the clock window for its time back to back until its second changes;
// resolves with the moment it was first seen changed (performance.now()).
async function secondChange(host, line) {
  const from = await shown(host, line);
  for (;;) {
    const t = await shown(host, line);
    if (t !== from) return performance.now();
  }
}

function until(at) {
  return new Promise((res) => setTimeout(res, Math.max(0, at - performance.now())));
}

// The page has just been loaded after a change made on the phone: from that
// moment and through the clock's next two changes of second, the page shows
// the clock's second. Sampled at once, then just after each of the two changes,
// in the middle of the second and shortly before its end, so that a page that
// changes its second a tenth of a second late or early fails.
async function firstSeconds(page, host, line, what) {
  await sample(page, host, line, what + ", at once");
  for (let second = 1; second <= 2; second++) {
    const changed = await secondChange(host, line);
    for (const after of [100, 500, 900]) {
      await until(changed + after);
      await sample(page, host, line, what + ", " + after + " ms into second " + second);
    }
  }
}

function pause(ms) {
  return new Promise((res) => setTimeout(res, ms));
}

// Changes the director makes at the clock window while the clock runs and the
// page stays open: level skips both ways, a stop and a start again after a
// part of a second, the time corrected with the track bar (whole minutes, the
// seconds stay) and with the time entry (the clock stops while it is open).
// Each is a list of host commands with the pause after each (ms), and what
// the clock window shows once it is made (a level skip keeps the clock's
// beat, so the new level's first second may already be over).
const FULL_20 = /^00:(20:00|19:59)$/, FULL_15 = /^00:(15:00|14:59)$/;
const PC_CHANGES = [
  ["level skip", [["skip", 0]], FULL_20],
  ["stop and start", [["stop", 230], ["start", 0]], /^00:19:[45]\d$/],
  ["level skip", [["skip", 0]], FULL_15],
  ["time entry", [["edit", 370], ["enter 00:09:27", 0]], /^00:09:2[67]$/],
  ["level back", [["back", 0]], FULL_20],
  ["track bar", [["track 5", 0]], /^00:15:[45]\d$/],
  ["level skip", [["skip", 0]], FULL_15],
  ["stop and start", [["stop", 610], ["start", 0]], /^00:14:[45]\d$/],
  ["level skip", [["skip", 0]], FULL_15],
  ["level back", [["back", 0]], FULL_15],
  ["level skip", [["skip", 0]], FULL_15],
];
// Pauses between samples: about a third of a second, never the same, so the
// samples fall on different points of the clock's second.
const SAMPLE_GAPS = [310, 370, 335, 395, 350, 320, 380];

// The page's reads of the state, as the page's script makes them: when each
// was sent and whether its answer has arrived (performance.now() of the page).
function recordReads() {
  window.__reads = [];
  const original = window.fetch;
  window.fetch = function (...args) {
    const read = { sent: performance.now(), done: false };
    window.__reads.push(read);
    const answer = original.apply(this, args);
    answer.then(() => { read.done = true; }, () => { read.done = true; });
    return answer;
  };
}

// Makes one change at the clock window; from the page's first read sent after
// the change, its time is what the clock window shows just before or just
// after, for `ms` milliseconds.
async function changeAtClock(page, host, line, what, commands, made, ms) {
  for (const [command, after] of commands) {
    host.stdin.write(command + "\n");
    if (after) await pause(after);
  }
  // The host takes its lines in order: once it answers, the change is made.
  assert.match(await shown(host, line), made, what + " at the clock window");
  const madeAt = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => window.__reads.some((r) => r.sent > t && r.done), madeAt, { timeout: 5000 });
  const end = performance.now() + ms;
  for (let i = 0; performance.now() < end; i++) {
    await sample(page, host, line, what + ", sample " + (i + 1));
    await pause(SAMPLE_GAPS[i % SAMPLE_GAPS.length]);
  }
}

// Presses a button of the page's form and waits until the page it answers
// with is loaded.
async function press(page, button) {
  const loaded = page.waitForEvent("load");
  await button.click();
  await loaded;
}

async function json(base, route) {
  const res = await fetch(base + route);
  assert.equal(res.status, 200, route);
  return res.json();
}

async function main() {
  const program = process.argv[2];
  const part = process.argv[3] || "all";
  assert.ok(["all", "time", "pc", "commands"].includes(part), "unknown part " + part);
  assert.ok(program, "the host program is needed");
  assert.ok(fs.existsSync(CHROMIUM), CHROMIUM + " is missing (scripts/install-deps installs it)");
  const { host, port, line } = await startHost(program);
  const base = "http://127.0.0.1:" + port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bx-e2e-"));
  let context;
  try {
    context = await launchBrowser(profile);
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(recordReads);
    const blocked = [];
    page.on("request", (r) => {
      if (!r.url().startsWith(base)) blocked.push(r.url());
    });

    // The game choice, then the main event's remote.
    await page.goto(base + "/");
    await page.getByRole("button", { name: "Main-Event" }).click();
    await page.waitForURL(base + "/query.cmd");
    assert.equal(await page.locator("#level").textContent(), "1");
    assert.equal(await page.locator("#time").textContent(), "00:20:00");
    assert.equal(await page.locator("#players").textContent(), "5/5");
    // Style sheet and script arrived: the play button carries its caption.
    const caption = await page.locator("#btnPlay").evaluate((b) => getComputedStyle(b, "::before").content);
    assert.match(caption, /Start/);

    // Start the clock.
    await page.locator("#btnPlay").click();
    await page.waitForURL(base + "/active.cmd");
    if (part === "time" || part === "all") await firstSeconds(page, host, line, "start");
    assert.equal(await page.locator("#btnPlay").getAttribute("value"), "Pause");
    let state = await json(base, "/json/main");
    assert.equal(state.btnPlay, true);
    // The time counts down in the page and in the clock.
    await page.waitForFunction(() => document.getElementById("time").textContent < "00:20:00", null, { timeout: 5000 });
    // Changes at the clock window while the page stays open: each sampled for
    // 3 s from the page's first read after it, the last one for 10 s.
    if (part === "pc" || part === "all") {
      for (let i = 0; i < PC_CHANGES.length; i++) {
        const [what, commands, made] = PC_CHANGES[i];
        const last = i === PC_CHANGES.length - 1;
        await changeAtClock(page, host, line, "change " + (i + 1) + " at the clock (" + what + ")", commands, made,
          last ? 10000 : 3000);
      }
      assert.equal(await page.locator("#level").textContent(), "3");
      assert.equal(page.url(), base + "/active.cmd", "the page stayed open");
      if (part === "pc") {
        assert.deepEqual(blocked, [], "the pages load nothing from elsewhere");
        console.log("remote e2e (pc): passed");
        return;
      }
      // The rest starts from the clock's first level again.
      for (let i = 0; i < 3; i++) host.stdin.write("back\n");
      await page.waitForFunction(() => document.getElementById("level").textContent === "1", null, { timeout: 3000 });
    }
    // The page shows the clock's second, not one more: after it has followed
    // the clock for a while (its reads find when the clock's second changes),
    // in 5 samples its time is what the clock window shows just before or
    // just after it is read.
    if (part === "time" || part === "all") {
      await page.waitForTimeout(12000);
      for (let i = 0; i < 5; i++) {
        await sample(page, host, line, "sample " + (i + 1));
        await page.waitForTimeout(1370);
      }
      // A stop and a start on the phone: the clock goes on with the part of
      // the second it had when it stopped, so its seconds change at another
      // moment than before.
      await press(page, page.locator("#btnPlay"));
      assert.equal(await page.locator("#btnPlay").getAttribute("value"), "Start");
      await page.waitForTimeout(333);
      await press(page, page.locator("#btnPlay"));
      assert.equal(await page.locator("#btnPlay").getAttribute("value"), "Pause");
      await firstSeconds(page, host, line, "stop and start");
      // A level skip on the phone while the clock runs.
      await press(page, page.getByRole("button", { name: "Level \u25B6" }));
      assert.equal(await page.locator("#level").textContent(), "2");
      await firstSeconds(page, host, line, "level skip");
      if (part === "time") {
        assert.deepEqual(blocked, [], "the pages load nothing from elsewhere");
        console.log("remote e2e (time): passed");
        return;
      }
    }

    // The director stops the clock and skips a level at the PC: the open page
    // shows both within 2 s, without a reload.
    host.stdin.write("stop\n");
    host.stdin.write("skip\n");
    await page.waitForFunction(() =>
      document.getElementById("btnPlay").value === "Start" && document.getElementById("level").textContent === "2",
      null, { timeout: 2000 });
    assert.equal(await page.locator("#time").textContent(), "00:20:00");
    assert.equal(await page.locator("#small").textContent(), "50");
    assert.equal(page.url(), base + "/active.cmd");
    // The clock runs again from the phone.
    await page.locator("#btnPlay").click();
    await page.waitForURL(base + "/active.cmd");
    assert.equal(await page.locator("#btnPlay").getAttribute("value"), "Pause");

    // Commands are taken by POST only.
    const refused = await fetch(base + "/json/main/stop");
    assert.equal(refused.status, 405);
    assert.equal((await json(base, "/json/main")).btnPlay, true);

    // Knock out Anna Meier.
    await page.locator("#btnPlayerMinus").click();
    await page.waitForURL(base + "/active.cmd");
    assert.equal(await page.locator("#btnSelect").isDisabled(), true);
    await page.locator("tr", { hasText: "Meier" }).locator("input[type=radio]").click();
    assert.equal(await page.locator("#btnSelect").isDisabled(), false);
    await page.locator("#btnSelect").click();
    await page.waitForURL(base + "/seatOpen.cmd");
    const row = page.locator("tr", { hasText: "Meier" });
    assert.equal(await row.locator("input").count(), 0, "a player out cannot be chosen again");
    assert.equal((await row.locator("td").last().textContent()).trim(), "5");
    // The page says what happened.
    assert.match(await page.locator("#message").textContent(), /Anna Meier ist ausgeschieden \(Platz 5\)/);

    const seats = await json(base, "/json/main/playerMinus");
    const anna = seats.playerSeats.find((p) => p.name === "Meier");
    assert.equal(anna.place, "5");
    assert.equal(anna.table, "");
    state = await json(base, "/json/main");
    assert.equal(state.players, "4 / 5");
    assert.equal(state.btnPlay, true);

    // The single table beside it: its own page, its own knock-out.
    await page.goto(base + "/");
    await page.getByRole("button", { name: "Single-Table" }).click();
    await page.waitForURL(base + "/query.cmd");
    assert.equal(await page.locator("#level").textContent(), "1");
    assert.equal(await page.locator("#players").textContent(), "2/2");
    assert.equal(await page.locator("#time").textContent(), "00:15:00");
    // Started from the phone, the single table's own time counts down.
    await page.locator("#btnPlay").click();
    await page.waitForURL(base + "/activeSingle.cmd");
    assert.equal(await page.locator("#btnPlay").getAttribute("value"), "Pause");
    await page.waitForFunction(() => document.getElementById("time").textContent < "00:15:00", null, { timeout: 5000 });
    // A stop and a skip at the single-table clock appear on its open page
    // within 2 s, without a reload; the main event's page state stays its own.
    host.stdin.write("single-stop\n");
    host.stdin.write("single-skip\n");
    await page.waitForFunction(() =>
      document.getElementById("btnPlay").value === "Start" && document.getElementById("level").textContent === "2",
      null, { timeout: 2000 });
    assert.equal(await page.locator("#time").textContent(), "00:15:00");
    assert.equal(await page.locator("#small").textContent(), "20");
    assert.equal(page.url(), base + "/activeSingle.cmd");
    assert.equal((await json(base, "/json/main")).btnPlay, true, "the main clock still runs");
    await page.locator("#btnPlayerMinus").click();
    await page.waitForURL(base + "/activeSingle.cmd");
    await page.locator("tr", { hasText: "Kleinmeier" }).locator("input[type=radio]").click();
    await page.locator("#btnSelect").click();
    await page.waitForURL(base + "/seatOpenSingle.cmd");
    const out = page.locator("tr", { hasText: "Kleinmeier" });
    assert.equal(await out.locator("input").count(), 0, "a player out cannot be chosen again");
    assert.equal((await out.locator("td").last().textContent()).trim(), "2");
    state = await json(base, "/json/main");
    assert.equal(state.players, "4 / 5", "the main event is untouched");

    assert.deepEqual(blocked, [], "the pages load nothing from elsewhere");
    console.log("remote e2e: 2 passed, 0 failed");
  } finally {
    if (context) await context.close();
    host.stdin.end("quit\n");
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
