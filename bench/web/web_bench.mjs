// The browser build's figures in headless Chromium at a phone's size (360x640 at device pixel
// ratio 2, software WebGL), each beside a floor page run in turn with it (A B A B), medians:
//   - bytes sent on a first visit, compressed as a static host serves them (gzip; brotli beside);
//   - a first visit on a throttled slow-4G line: the time to the first frame and the bytes before it;
//   - page load to the first frame of the main menu, first visit and second (service worker);
//   - frame cost during the star burst of a solved puzzle (the frame's work and the GPU's: a pixel is read back);
//   - CPU of the whole browser while the page sits still on the main menu.
// The floor is a page with the same canvas and WebGL context that draws one textured quad a frame
// over the whole canvas: what any WebGL page at this size costs.
// Usage: node bench/web/web_bench.mjs [--rounds N]   (the build from scripts/web.sh, LM_WEB_BUILD)
import fs from "node:fs";
import os from "node:os";
import http from "node:http";
import zlib from "node:zlib";
import path from "node:path";
import { buildDir, serveStatic, launchBrowser, openPhone, command, state, answerTiles, phone } from "../../tests/e2e/web/harness.mjs";

const rounds = Number(process.argv[process.argv.indexOf("--rounds") + 1]) || 3;
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const percentile = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.round(p * (s.length - 1)))]; };
const fmt = (x, d = 1) => x.toFixed(d);

const floorPage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}canvas{display:block;width:100%;height:100%}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById("c"), dpr = devicePixelRatio;
c.width = Math.round(c.clientWidth * dpr); c.height = Math.round(c.clientHeight * dpr);
const gl = c.getContext("webgl", { alpha: false, antialias: false, depth: false, stencil: false });
const sh = (t, s) => { const o = gl.createShader(t); gl.shaderSource(o, s); gl.compileShader(o); return o; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, "attribute vec2 a; varying vec2 v; void main(){ v = a * 0.5 + 0.5; gl_Position = vec4(a, 0, 1); }"));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, "precision mediump float; varying vec2 v; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, v); }"));
gl.linkProgram(p); gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1, 1,-1, -1,1, 1,1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
const px = new Uint8Array(256 * 256 * 4).map((_, i) => (i * 7) & 255);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
const pixel = new Uint8Array(4), measure = location.search === "?measure=frames";
window.floor = { firstFrameAt: null, costs: [], still: false };
function frame() {
  if (floor.still) return;
  const t0 = performance.now();
  gl.viewport(0, 0, c.width, c.height);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  if (measure) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  floor.costs.push(performance.now() - t0);
  if (floor.firstFrameAt === null) floor.firstFrameAt = performance.now();
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`;

function serveFloor() {
  const server = http.createServer((req, res) => { res.writeHead(200, { "Content-Type": "text/html" }); res.end(floorPage); });
  return new Promise((r) => server.listen(0, "127.0.0.1", () => r({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36" });
  page.context_ = context;
  return page;
}

// --- bytes on a first visit ------------------------------------------------------------------
async function firstVisitBytes(browser, game) {
  game.sent.length = 0;
  const page = await phonePage(browser);
  await openPhone(browser, game.url, { page });
  await page.waitForFunction("window.lexi.scene === 'mainmenu'");
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((r) => setTimeout(r, 500));
  const sent = [...game.sent];
  await page.context_.close();
  // The same files uncompressed, and as brotli would send them (the packs and PNGs are compressed
  // already and go as they are).
  let raw = 0, brotli = 0;
  for (const s of sent.filter((s) => s.status === 200)) {
    const body = fs.readFileSync(path.join(buildDir, s.path.endsWith("/") ? s.path + "index.html" : s.path));
    raw += body.length;
    brotli += /\.(png|tgz)$/.test(s.path) ? body.length : zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  const wire = sent.reduce((a, s) => a + s.bytes, 0);
  const byPath = {};
  for (const s of sent) byPath[s.path] = (byPath[s.path] || 0) + s.bytes;
  return { wire, raw, brotli, requests: sent.length, revalidated: sent.filter((s) => s.status === 304).length, byPath };
}

// --- a first visit on a slow 4G line ----------------------------------------------------------
// Chromium's own throttling (the DevTools protocol): 1.6 Mbit/s down, 750 kbit/s up, 150 ms round
// trips, as the slow-4G profile of page audits has it. The bytes are those the page received
// before its first frame, compressed as the server sent them (gzip, as a host does).
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

async function slowFirstVisit(browser, url, firstFrame) {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", slow4g);
  await page.goto(url, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction(`${firstFrame} != null`, { timeout: 120000, polling: 50 });
  const ms = await page.evaluate(firstFrame);
  const bytes = await page.evaluate((first) => [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
    .filter((e) => e.responseEnd <= first).reduce((a, e) => a + e.encodedBodySize, 0), ms);
  await page.context_.close();
  return { ms, bytes };
}

// --- page load to the first main-menu frame --------------------------------------------------
async function gameLoad(browser, url, warm) {
  const page = await phonePage(browser);
  if (warm) {
    await openPhone(browser, url, { page });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluate(() => window.lexi.whenSaved());
    await page.goto("about:blank");
  }
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.lexi && window.lexi.menuShownAt !== null", { timeout: 30000, polling: 50 });
  const ms = await page.evaluate("window.lexi.menuShownAt");
  const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
  await page.context_.close();
  return { ms, controlled };
}

async function floorLoad(browser, url) {
  const page = await phonePage(browser);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.floor && window.floor.firstFrameAt !== null", { polling: 50 });
  const ms = await page.evaluate("window.floor.firstFrameAt");
  await page.context_.close();
  return ms;
}

// --- frames during the star burst ------------------------------------------------------------
// Every animation frame's time, drawn or not: the gaps say what a player sees.
const trackFrames = `window.frameTimes = []; (function f(t) { window.frameTimes.push(t); requestAnimationFrame(f); })(performance.now());`;
const intervals = (ts) => ts.slice(2).map((t, i) => t - ts[i + 1]);

const cpuPerFrame = [], floorCpuPerFrame = [];  // ms of CPU, every process of the browser, per frame drawn

// measure: each frame's cost with the GPU waited for; else the frames as a player gets them.
async function burstFrames(browser, url, measure) {
  const page = await phonePage(browser);
  await openPhone(browser, url + (measure ? "?measure=frames&" : "?") + "clock=1700000000", { page });
  await command(page, { cmd: "wait", ms: 300 });
  await command(page, { cmd: "alert", button: 1 });
  for (let i = 0; i < 10 && (await state(page)).scene === "help"; ++i) await command(page, { cmd: "tap", x: 160, y: 300 }), await command(page, { cmd: "wait", ms: 600 });
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 800 });
  if ((await state(page)).scene === "levelmenu") await command(page, { cmd: "tap", target: "row:1" }), await command(page, { cmd: "wait", ms: 800 });
  const st = await state(page);
  if (st.scene !== "gameplay") throw new Error(`not in a puzzle: ${st.scene}`);
  const tiles = answerTiles(st.board);
  for (const t of tiles.slice(0, -1)) await command(page, { cmd: "tap", target: `tile:${t.index}` }), await command(page, { cmd: "wait", ms: 300 });
  await command(page, { cmd: "wait", ms: 500 });
  await page.evaluate("window.lexi.frameCosts.length = 0; " + trackFrames);
  const frames0 = await page.evaluate("window.lexi.frames"), cpu0 = browserCpu(browser.process().pid);
  // The last letter: the win, the prize, the 25 stars and the banner.
  await command(page, { cmd: "tap", target: `tile:${tiles[tiles.length - 1].index}` });
  await command(page, { cmd: "wait", ms: 2750 });
  const cpu = browserCpu(browser.process().pid) - cpu0, frames = (await page.evaluate("window.lexi.frames")) - frames0;
  if (!measure) cpuPerFrame.push((1000 * cpu) / frames);
  const costs = await page.evaluate("window.lexi.frameCosts.slice()");
  const gaps = intervals(await page.evaluate("window.frameTimes"));
  const solved = (await state(page)).board.solved;
  await page.context_.close();
  if (!solved) throw new Error("the puzzle was not solved");
  return measure ? costs : gaps;
}

async function floorFrames(browser, url, measure) {
  const page = await phonePage(browser);
  await page.goto(url + (measure ? "?measure=frames" : ""), { waitUntil: "load" });
  await new Promise((r) => setTimeout(r, 500));
  await page.evaluate("window.floor.costs.length = 0; " + trackFrames);
  const cpu0 = browserCpu(browser.process().pid);
  await new Promise((r) => setTimeout(r, 2750));
  const costs = await page.evaluate("window.floor.costs.slice()");
  if (!measure) floorCpuPerFrame.push((1000 * (browserCpu(browser.process().pid) - cpu0)) / costs.length);
  const gaps = intervals(await page.evaluate("window.frameTimes"));
  await page.context_.close();
  return measure ? costs : gaps;
}

// --- CPU while still -------------------------------------------------------------------------
// utime + stime of the browser and every process under it, in seconds.
function browserCpu(rootPid) {
  const tick = 100;
  const kids = new Map();
  const times = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${d}/stat`, "utf8"); } catch { continue; }
    const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const pid = Number(d), ppid = Number(f[1]);
    times.set(pid, (Number(f[11]) + Number(f[12])) / tick);
    if (!kids.has(ppid)) kids.set(ppid, []);
    kids.get(ppid).push(pid);
  }
  let total = 0;
  const stack = [rootPid];
  while (stack.length) {
    const p = stack.pop();
    total += times.get(p) || 0;
    stack.push(...(kids.get(p) || []));
  }
  return total;
}

async function stillCpu(browser, settle, seconds) {
  const page = await phonePage(browser);
  const drawn = await settle(page);
  await new Promise((r) => setTimeout(r, 1000));
  const frames0 = await drawn();
  const c0 = browserCpu(browser.process().pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const c1 = browserCpu(browser.process().pid);
  const frames = (await drawn()) - frames0;
  await page.context_.close();
  return { share: (c1 - c0) / seconds, frames };
}

// The machine is shared: its load is printed with the figures, which it inflates.
console.log(`web bench: ${os.cpus().length} cores, load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
const game = await serveStatic(buildDir);
const floor = await serveFloor();
const browser = await launchBrowser();
try {
  const bytes = await firstVisitBytes(browser, game);
  console.log(`web first visit: ${fmt(bytes.wire / 1048576, 2)} MiB sent gzip-compressed in ${bytes.requests} requests ` +
    `(${bytes.revalidated} answered 304 for the service worker's copy); ${fmt(bytes.raw / 1048576, 2)} MiB uncompressed, ` +
    `${fmt(bytes.brotli / 1048576, 2)} MiB with brotli; target <= 4 MB`);
  console.log("  by file (bytes sent): " + Object.entries(bytes.byPath).sort((a, b) => b[1] - a[1]).map(([p, b]) => `${p} ${b}`).join(", "));

  // The game's first frame (builds before lexi.firstFrameAt counted the main menu's first frame,
  // which on a first visit is the first frame), and the floor page's.
  const slowGame = [], slowFloor = [];
  for (let i = 0; i < rounds; ++i) {
    slowGame.push(await slowFirstVisit(browser, game.url, "window.lexi && (window.lexi.firstFrameAt ?? window.lexi.menuShownAt)"));
    slowFloor.push(await slowFirstVisit(browser, floor.url, "window.floor && window.floor.firstFrameAt"));
  }
  console.log(`web first visit on slow 4G (1.6 Mbit/s, 150 ms): first frame median ${fmt(median(slowGame.map((r) => r.ms)), 0)} ms ` +
    `(max ${fmt(Math.max(...slowGame.map((r) => r.ms)), 0)}), ${fmt(median(slowGame.map((r) => r.bytes)) / 1048576, 2)} MiB received before it; ` +
    `floor page ${fmt(median(slowFloor.map((r) => r.ms)), 0)} ms, ${fmt(median(slowFloor.map((r) => r.bytes)) / 1024, 1)} KiB; ` +
    `target: first frame <= 5000 ms, <= 1.20 MiB before it`);

  const cold = [], warm = [], floors = [];
  let controlled = true;
  for (let i = 0; i < rounds; ++i) {
    cold.push((await gameLoad(browser, game.url, false)).ms);
    floors.push(await floorLoad(browser, floor.url));
    const w = await gameLoad(browser, game.url, true);
    warm.push(w.ms);
    controlled &&= w.controlled;
    floors.push(await floorLoad(browser, floor.url));
  }
  console.log(`web load to first main-menu frame: first visit median ${fmt(median(cold), 0)} ms (max ${fmt(Math.max(...cold), 0)}), ` +
    `second visit ${fmt(median(warm), 0)} ms${controlled ? " from the service worker" : " (NOT from the service worker)"}; ` +
    `floor page ${fmt(median(floors), 0)} ms; ratio ${fmt(median(cold) / median(floors), 1)}x; target <= 1500 ms`);

  const gameCosts = [], floorCosts = [], gameGaps = [], floorGaps = [];
  for (let i = 0; i < Math.max(2, Math.ceil(rounds / 2)); ++i) {
    gameCosts.push(...(await burstFrames(browser, game.url, true)));
    floorCosts.push(...(await floorFrames(browser, floor.url, true)));
    gameGaps.push(...(await burstFrames(browser, game.url, false)));
    floorGaps.push(...(await floorFrames(browser, floor.url, false)));
  }
  console.log(`web star burst, frame cost (software WebGL, 720x1280, a pixel read back each frame): ${gameCosts.length} frames drawn, ` +
    `median ${fmt(median(gameCosts), 2)} ms, p99 ${fmt(percentile(gameCosts, 0.99), 2)} ms; floor median ${fmt(median(floorCosts), 2)} ms, ` +
    `p99 ${fmt(percentile(floorCosts, 0.99), 2)} ms; ratio of medians ${fmt(median(gameCosts) / median(floorCosts), 2)}; target p99 <= 8 ms`);
  console.log(`web star burst, CPU per frame drawn (all of the browser's processes and threads): median ${fmt(median(cpuPerFrame), 1)} ms; floor ${fmt(median(floorCpuPerFrame), 1)} ms`);
  const late = (g) => g.filter((d) => d > 20).length / g.length;
  console.log(`web star burst, frames as shown (no read-back): interval median ${fmt(median(gameGaps), 1)} ms, p99 ${fmt(percentile(gameGaps, 0.99), 1)} ms, ` +
    `${fmt(late(gameGaps) * 100, 0)}% of frames late; floor median ${fmt(median(floorGaps), 1)} ms, p99 ${fmt(percentile(floorGaps, 0.99), 1)} ms, ` +
    `${fmt(late(floorGaps) * 100, 0)}% late`);

  const seconds = 5;
  const gameCpu = [], blankCpu = [];
  let gameFrames = 0;
  for (let i = 0; i < 2; ++i) {
    const g = await stillCpu(browser, async (page) => {
      await openPhone(browser, game.url, { page });
      await command(page, { cmd: "alert", button: 1 });
      for (let k = 0; k < 10 && (await state(page)).scene === "help"; ++k) await command(page, { cmd: "tap", x: 160, y: 300 }), await command(page, { cmd: "wait", ms: 600 });
      await command(page, { cmd: "wait", ms: 1500 });
      return () => page.evaluate("window.lexi.frames");
    }, seconds);
    gameCpu.push(g.share);
    gameFrames += g.frames;
    const b = await stillCpu(browser, async (page) => { await page.goto("about:blank"); return async () => 0; }, seconds);
    blankCpu.push(b.share);
  }
  console.log(`web still on the main menu: browser CPU ${fmt(median(gameCpu) * 100, 1)}% of a core (a blank page: ${fmt(median(blankCpu) * 100, 1)}%), ` +
    `${gameFrames} frames drawn in ${2 * seconds} s; target near 0`);
} finally {
  await browser.close();
  await game.close();
  floor.close();
}
