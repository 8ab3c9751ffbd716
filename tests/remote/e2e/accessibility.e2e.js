// The remote control's pages as assistive technology meets them: headless
// Chromium (the system's) opens every page of a running host (game choice,
// both clock pages, both knock-out pages, both new-player pages, and the start
// page once both games have ended) and reads Chromium's accessibility tree
// (CDP Accessibility.getFullAXTree). Every control a user can reach needs a
// name, and no two controls of one role under one parent share a name.
// Usage: node accessibility.e2e.js <path of remote_host>
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { CHROMIUM, startHost, launchBrowser } = require("./browserhost.js");

// Roles a user operates or reads as a whole.
const CONTROLS = new Set(["button", "radio", "checkbox", "textbox", "searchbox", "combobox", "link", "slider",
                          "spinbutton", "listbox", "tab", "switch", "menuitem", "table", "image"]);

function property(node, name) {
  const p = (node.properties || []).find((x) => x.name === name);
  return p ? p.value.value : undefined;
}

// The problems of one page's tree, one line each.
function problems(nodes) {
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  // A screen reader skips ignored nodes: a node's parent is its nearest shown ancestor.
  const parentOf = (n) => {
    let p = byId.get(n.parentId);
    while (p && p.ignored) p = byId.get(p.parentId);
    return p ? p.nodeId : "";
  };
  const out = [];
  const seen = new Map();
  for (const n of nodes) {
    if (n.ignored) continue;
    const role = n.role && n.role.value;
    const name = ((n.name && n.name.value) || "").trim();
    const reachable = !property(n, "hidden") && (!property(n, "disabled") || property(n, "focusable"));
    const isControl = CONTROLS.has(role);
    const isHeader = role === "columnheader" && name !== "";
    if (!reachable || (!isControl && !isHeader)) continue;
    const label = role + ' "' + name + '"';
    if (isControl && name === "") {
      out.push(label + ": no name");
      continue;
    }
    const key = parentOf(n) + "\u0000" + role + "\u0000" + name;
    seen.set(key, (seen.get(key) || 0) + 1);
    if (seen.get(key) === 2) out.push(label + ": the same name as a sibling");
  }
  return out;
}

async function main() {
  const program = process.argv[2];
  assert.ok(program, "the host program is needed");
  assert.ok(fs.existsSync(CHROMIUM), CHROMIUM + " is missing (scripts/install-deps installs it)");
  const { host, port } = await startHost(program);
  const base = "http://127.0.0.1:" + port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "bx-a11y-"));
  let context;
  try {
    context = await launchBrowser(profile);
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await cdp.send("Accessibility.enable");
    const found = [];
    const pages = [];
    const check = async (label, expectRadios) => {
      await page.waitForLoadState("load");
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const radios = nodes.filter((n) => !n.ignored && n.role && n.role.value === "radio");
      if (expectRadios) assert.ok(radios.length > 0, label + ": the page lists rows to choose");
      for (const p of problems(nodes)) found.push(label + ": " + p);
      pages.push(label);
    };
    const clockPage = async (button, label) => {
      await page.goto(base + "/");
      await check("game choice", false);
      await page.getByRole("button", { name: button }).click();
      await page.waitForURL(base + "/query.cmd");
      await check(label, false);
    };

    await clockPage("Main-Event", "main-event remote");
    await page.locator("#btnPlayerMinus").click();
    await page.waitForURL(base + "/active.cmd");
    await check("main-event knock-out", true);
    await clockPage("Main-Event", "main-event remote");
    await page.locator("#btnPlayerPlus").click();
    await page.waitForURL(base + "/active.cmd");
    await check("main-event new player", true);

    await clockPage("Single-Table", "single-table remote");
    await page.locator("#btnPlayerMinus").click();
    await page.waitForURL(base + "/activeSingle.cmd");
    await check("single-table knock-out", true);
    await clockPage("Single-Table", "single-table remote");
    await page.locator("#btnPlayerPlus").click();
    await page.waitForURL(base + "/activeSingle.cmd");
    await check("single-table new player", true);

    // Both games end: the remote shows its start page.
    host.stdin.write("close\n");
    // The host takes the command on its own time: ask until the start page comes.
    let start = false;
    for (let i = 0; i < 200 && !start; ++i) {
      await page.goto(base + "/");
      start = (await page.locator("form[action='/index.cmd']").count()) > 0;
    }
    assert.ok(start, "the start page once no game runs");
    await check("start page", false);

    for (const f of found) console.error(f);
    assert.deepEqual(found, [], found.length + " problems, listed above");
    console.log("remote accessibility: " + pages.length + " passed, 0 failed");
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
