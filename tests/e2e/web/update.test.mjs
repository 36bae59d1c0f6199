// A new build put over an old one on a host that sends only Last-Modified (scripts/serve-web.sh,
// Python's static server): once the update has taken over, the page runs the new build whole (its
// page, its program, its data: every file it gets is the new build's, none the old one's), and
// offline too, at both of its addresses. The old build's files are a week old when the new one
// comes, as a deployed site's are, so the browser's HTTP cache still holds them as fresh.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { spawn, spawnSync } from "node:child_process";
import { root, buildDir, launchBrowser, openPhone, started, command, state } from "./harness.mjs";

const work = fs.mkdtempSync(path.join(os.tmpdir(), "lm-update-"));
const served = path.join(work, "site");  // the host's folder: the game in game/, a probe page beside it
let browser, host;

function siteFiles(dir) {
  return fs.readdirSync(dir, { recursive: true }).map(String).filter((f) => fs.statSync(path.join(dir, f)).isFile());
}
const sha = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// Build B: build A's program and data, every kind of file changed in a way the game does not
// mind (a comment, a custom wasm section, another clue for puzzle 1), put together again by the
// build's own assembler.
function buildB() {
  const build = path.join(work, "build-b"), site = path.join(work, "site-b");
  fs.mkdirSync(build);
  const from = path.join(buildDir, "cmake");
  for (const f of ["game.js", "game.wasm", "stage-files.txt", "page-data"]) fs.cpSync(path.join(from, f), path.join(build, f), { recursive: true });
  fs.appendFileSync(path.join(build, "game.js"), "\n// build B\n");
  const name = Buffer.from("lexi-build"), payload = Buffer.from("B");
  fs.appendFileSync(path.join(build, "game.wasm"), Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]));
  const level = path.join(build, "page-data", "levels", "level01.tsv");
  const lines = fs.readFileSync(level, "utf8").split("\n");
  const [answer] = lines[0].split("\t");
  lines[0] = `${answer}\tthe clue of build B`;
  fs.writeFileSync(level, lines.join("\n"));
  const run = spawnSync("python3", [path.join(root, "web", "assemble.py"), build, path.join(root, "web"), path.join(root, "tools", "art", "svg"), site], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  return { site, ...JSON.parse(fs.readFileSync(path.join(build, "site.json"), "utf8")), answer };
}

async function freePort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, "127.0.0.1", r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

async function serve(dir) {
  const port = await freePort();
  const child = spawn(path.join(root, "scripts", "serve-web.sh"), [String(port), dir], { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try { if ((await fetch(url)).ok) return { url, child }; } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("scripts/serve-web.sh did not answer");
}

before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  host?.child.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

// Once the page's service worker is active and its cache holds the image pack the page drew with.
async function keptOffline(page, version) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).some((r) => /\/data\/images-2x\./.test(r.url));
  }, { polling: 200, timeout: 15000 }, `lexi-maestro-${version}`);
}

// Through the welcome and the help pages into puzzle 1 of level 1, by the page's automation.
async function puzzleOne(page) {
  await command(page, { cmd: "alert", button: 1 });
  for (let i = 0; i < 10 && (await state(page)).scene === "help"; ++i) await command(page, { cmd: "tap", x: 160, y: 300 }), await command(page, { cmd: "wait", ms: 600 });
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 800 });
  if ((await state(page)).scene === "levelmenu") await command(page, { cmd: "tap", target: "row:1" }), await command(page, { cmd: "wait", ms: 800 });
  return (await state(page)).board;
}

test("a new build put over an old one runs whole once the update has taken over, online and offline", async () => {
  const a = JSON.parse(fs.readFileSync(path.join(buildDir, "cmake", "site.json"), "utf8"));
  const b = buildB();
  assert.notEqual(a.version, b.version);
  const game = path.join(served, "game");
  fs.mkdirSync(game, { recursive: true });
  for (const f of siteFiles(buildDir).filter((f) => !f.startsWith("cmake"))) fs.cpSync(path.join(buildDir, f), path.join(game, f));
  const weekOld = new Date(Date.now() - 7 * 86400 * 1000);
  for (const f of siteFiles(game)) fs.utimesSync(path.join(game, f), weekOld, weekOld);
  fs.writeFileSync(path.join(served, "index.html"), "<!doctype html><title>another page of the site</title>\n");
  host = await serve(served);
  const gameUrl = `${host.url}game/`;

  // Build A, played, kept for offline play and served by its worker.
  const context = await browser.createBrowserContext();
  const first = await openPhone(browser, `${gameUrl}?clock=1700000000`, { page: await context.newPage() });
  assert.equal(await first.evaluate("window.lexi.build"), a.version);
  await keptOffline(first, a.version);
  await first.evaluate(() => window.lexi.whenSaved());
  // The second visit is the first one A's service worker serves.
  await first.reload({ waitUntil: "load" });
  await started(first);
  assert.ok(await first.evaluate(() => !!navigator.serviceWorker.controller));
  assert.equal(await first.evaluate("window.lexi.build"), a.version);

  // Build B copied over it (A's files stay, as a copy into the folder leaves them); the open page
  // finds the update, which waits for the page to go.
  for (const f of siteFiles(b.site)) fs.cpSync(path.join(b.site, f), path.join(game, f));
  await first.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await first.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, { polling: 200, timeout: 20000 });
  await first.close();
  // A page of the site outside the game's folder sees B's worker take over: A's cache is gone.
  const probe = await context.newPage();
  await probe.goto(host.url);
  await probe.waitForFunction(async (name) => { const k = await caches.keys(); return k.length === 1 && k[0] === name; },
    { polling: 200, timeout: 15000 }, `lexi-maestro-${b.version}`);

  // The next visit: B's page, B's program, B's data.
  const second = await openPhone(browser, `${gameUrl}?clock=1700000000`, { page: await context.newPage() });
  assert.equal(await second.evaluate("window.lexi.build"), b.version);
  assert.ok(await second.evaluate(() => !!navigator.serviceWorker.controller));
  const board = await puzzleOne(second);
  assert.equal(board.answer, b.answer);
  assert.equal(board.clue, "the clue of build B");
  const bFiles = new Set([...Object.values(b.files), ...b.fixed]);
  const fetched = await second.evaluate(() => [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
    .map((e) => new URL(e.name)).filter((u) => u.origin === location.origin).map((u) => u.pathname));
  for (const p of fetched) {
    const rel = p.slice("/game/".length);
    assert.ok(rel === "" || bFiles.has(rel), `the page got ${p}, which is not build B's`);
  }
  // Every file the service worker keeps is B's, byte for byte, and B's worker keeps all it should.
  const kept = await second.evaluate(async (name) => {
    const cache = await caches.open(name), out = {};
    for (const r of await cache.keys()) {
      const body = await (await cache.match(r)).arrayBuffer();
      out[new URL(r.url).pathname] = [...new Uint8Array(await crypto.subtle.digest("SHA-256", body))].map((x) => x.toString(16).padStart(2, "0")).join("");
    }
    return out;
  }, `lexi-maestro-${b.version}`);
  for (const [p, digest] of Object.entries(kept)) {
    const rel = p.slice("/game/".length) || "index.html";
    assert.ok(bFiles.has(rel), `kept ${p}, which is not build B's`);
    assert.equal(digest, sha(fs.readFileSync(path.join(b.site, rel))), `kept ${p} is not build B's bytes`);
  }
  const sw = fs.readFileSync(path.join(b.site, "sw.js"), "utf8");
  const precached = JSON.parse(/var BUILD = (\{[\s\S]*?\n\});/.exec(sw)[1]).files;
  for (const rel of [...precached, "index.html", "manifest.webmanifest", b.files["data/images-2x.tgz"]])
    assert.ok(`/game/${rel}` in kept, `build B's worker does not keep ${rel}`);
  assert.ok("/game/" in kept, "the folder's address is kept too");
  assert.deepEqual(second.errors, []);
  await second.close();

  // Offline, at the folder's address and at index.html.
  host.child.kill();
  host = null;
  for (const address of [gameUrl, `${gameUrl}index.html`]) {
    const page = await openPhone(browser, address, { page: await context.newPage() });
    assert.equal(await page.evaluate("window.lexi.build"), b.version, address);
    await command(page, { cmd: "wait", ms: 300 });
    assert.equal((await state(page)).scene !== null, true);
    assert.deepEqual(page.errors, [], address);
    await page.close();
  }
  await context.close();
});
