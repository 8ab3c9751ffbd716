// What both browser tests of the remote need: the host program started and
// its port read, and the system's headless Chromium with a phone's viewport.
"use strict";
const { spawn } = require("node:child_process");
const { chromium } = require("playwright-core");

const CHROMIUM = process.env.BX_CHROMIUM || "/usr/bin/chromium";

// Starts the host; resolves with the process, its web port and line(), which
// gives the host's next line of output.
function startHost(program) {
  return new Promise((resolve, reject) => {
    const host = spawn(program, [], { stdio: ["pipe", "pipe", "inherit"] });
    let out = "";
    const timer = setTimeout(() => reject(new Error("host did not report its port")), 30000);
    host.on("error", reject);
    host.on("exit", (code) => reject(new Error("host ended with " + code)));
    const lines = [];
    const waiting = [];
    let rest = "";
    let reported = false;
    host.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /PORT (\d+)/.exec(out);
      if (m && !reported) {
        reported = true;
        clearTimeout(timer);
        resolve({ host, port: Number(m[1]), line });
      }
      rest += chunk;
      let nl;
      while ((nl = rest.indexOf("\n")) >= 0) {
        lines.push(rest.slice(0, nl));
        rest = rest.slice(nl + 1);
      }
      while (waiting.length && lines.length) waiting.shift()(lines.shift());
    });
    // The host's next line of output.
    function line() {
      return new Promise((res) => {
        if (lines.length) res(lines.shift());
        else waiting.push(res);
      });
    }
  });
}

// A fresh headless Chromium on the profile folder, sized like a phone.
function launchBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    viewport: { width: 390, height: 844 },
  });
}

module.exports = { CHROMIUM, startHost, launchBrowser };
