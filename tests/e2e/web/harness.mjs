// What the browser tests and benchmarks share: a static server for the build on 127.0.0.1,
// Debian's Chromium driven headless by puppeteer-core with phone emulation, and the page's
// automation (window.lexi) with real touches on the game's points.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import os from "node:os";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../..");
export const buildDir = process.env.LM_WEB_BUILD || path.join(root, "build-web");
export const chromium = process.env.LM_CHROMIUM || "/usr/bin/chromium";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8", ".tgz": "application/gzip",
};
// What a static host compresses (not the PNG images or the data packs, compressed already).
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json", ".webmanifest"]);

// Serves dir on 127.0.0.1 at a free port, as a static host does (gzip where the browser asks for
// it). Counts what it sends: bytes on the wire per path.
export async function serveStatic(dir) {
  const sent = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
    const ext = path.extname(file);
    // Like a static host: every answer is checked again (no-cache) and an unchanged file is
    // answered 304 with nothing, so the service worker's copy costs no second download.
    const stat = fs.statSync(file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    if (req.headers["if-none-match"] === etag) {
      sent.push({ path: url.pathname, bytes: 0, status: 304 });
      res.writeHead(304, { ETag: etag, "Cache-Control": "no-cache" }).end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { "Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache", ETag: etag };
    if (compressible.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body, { level: 9 });
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    sent.push({ path: url.pathname, bytes: body.length, status: 200 });
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => new Promise((r) => server.close(r)) };
}

export async function launchBrowser() {
  const args = [
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic",
    // WebGL in software: there is no GPU here, as on many a CI machine.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  ];
  // Chromium will not start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "lm-chromium-")) });
}

export const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36";

// A phone-sized page on url (another phone: viewport and userAgent), once the game has started.
// Errors on the page fail the test.
export async function openPhone(browser, url, { page, viewport = phone, userAgent = phoneAgent } = {}) {
  page = page || (await browser.newPage());
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => { if (process.env.LM_WEB_VERBOSE) console.log("page:", m.text()); });
  await page.emulate({ viewport, userAgent });
  await page.goto(url, { waitUntil: "load" });
  await started(page);
  return page;
}

export async function started(page) {
  await page.waitForFunction("window.lexi && window.lexi.contentSize", { timeout: 30000 });
  await page.evaluate("window.lexi.ready");
}

// One automation command; its events.
export async function command(page, cmd) {
  return page.evaluate((line) => window.lexi.command(line), JSON.stringify(cmd));
}

export async function state(page) {
  const events = await command(page, { cmd: "state" });
  return events.find((e) => e.event === "state");
}

// A real touch (touchstart, touchend through the browser's input) at a point of the game.
export async function touchAt(page, x, y) {
  const p = await page.evaluate((x, y) => window.lexi.pagePoint(x, y), x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export function control(st, target) {
  const c = st.controls.find((c) => c.target === target && c.visible);
  if (!c) throw new Error(`no visible control ${target} in scene ${st.scene}`);
  return { x: c.x + c.width / 2, y: c.y + c.height / 2 };
}

// Waits (really) until an event matching pred has been reported since `since` events.
export async function waitForEvent(page, pred, since = 0, timeout = 15000) {
  const fn = `(${pred.toString()})`;
  await page.waitForFunction((fn, since) => window.lexi.events.slice(since).some(eval(fn)), { timeout }, fn, since);
  return page.evaluate((fn, since) => window.lexi.events.slice(since).find(eval(fn)), fn, since);
}

export async function eventCount(page) {
  return page.evaluate("window.lexi.events.length");
}

// The tiles that spell the answer, in slot order: matched by the content's letters (tileLetters),
// since a tile shows its letter as the font draws it (capitals).
export function answerTiles(board) {
  const used = new Set();
  const letters = Array.from(board.answer);
  return letters.map((letter) => {
    const t = board.tiles.find((t) => board.tileLetters[t.index - 1] === letter && !used.has(t.index) && !t.isPlaced && !t.removed);
    if (!t) throw new Error(`no tile for ${letter}`);
    used.add(t.index);
    return t;
  });
}
