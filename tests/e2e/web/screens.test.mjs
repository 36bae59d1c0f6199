// The browser build's screens beside the desktop build's headless screenshots of the same content
// size (720x1280 pixels: 360x640 CSS pixels at device pixel ratio 2): the main menu and puzzle 1
// of level 1, reached by the same touches on the same clock. The drawing differs in small ways
// (WebGL's filtering and blending against the desktop renderer's), so the match is close, not
// exact; the difference is printed and kept with the four PNGs.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import http from "node:http";
import { spawn } from "node:child_process";
import { root, serveStatic, launchBrowser, openPhone, started, command, state, touchAt, control, waitForEvent, phone, answerTiles } from "./harness.mjs";

const nativeGame = process.env.LM_NATIVE_GAME || path.join(root, "build", "lexi-maestro");
const shots = process.env.LM_WEB_SCREENS || path.join(root, "build-web-screens");
const clock = 1700000000;
const helpTap = [160, 300];

let server, browser;
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || path.join(root, "build-web"));
  browser = await launchBrowser();
  fs.mkdirSync(shots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The canvas as the page shows it, in device pixels.
async function canvasShot(page, file) {
  const clip = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.screenshot({ path: file, clip });
}

// The desktop build, headless, played by a script; its screenshots land where the script says.
// Launches with the same work folder play on the same saved game; extra: more options. It runs
// beside this process's event loop, which may be serving the game's requests.
async function nativeRun(lines, { work = fs.mkdtempSync(path.join(os.tmpdir(), "lm-native-")), extra = [] } = {}) {
  const script = path.join(work, "script.txt");
  fs.writeFileSync(script, lines.map((l) => JSON.stringify(l)).join("\n") + "\n");
  const screen = `${phone.width * phone.deviceScaleFactor}x${phone.height * phone.deviceScaleFactor}`;
  const child = spawn(nativeGame, ["--headless", "--device", "Browser", "--screen", screen, "--clock", String(clock),
    "--data-dir", path.join(work, "data"), ...extra, "--script", script], { timeout: 60000 });
  let stdout = "", stderr = "";
  child.stdout.on("data", (d) => (stdout += d));
  child.stderr.on("data", (d) => (stderr += d));
  const status = await new Promise((r) => child.on("close", r));
  assert.equal(status, 0, stderr);
  return stdout.split("\n").filter(Boolean).map((l) => JSON.parse(l));
}

// Both PNGs decoded by the browser: the mean difference per channel (0-255) and the share of
// pixels where some channel differs by more than 32.
async function difference(page, a, b) {
  const urls = [a, b].map((f) => "data:image/png;base64," + fs.readFileSync(f).toString("base64"));
  return page.evaluate(async (urls) => {
    const pixels = await Promise.all(urls.map(async (u) => {
      const img = new Image();
      img.src = u;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    }));
    const [p, q] = pixels;
    if (p.w !== q.w || p.h !== q.h) return { size: [`${p.w}x${p.h}`, `${q.w}x${q.h}`] };
    let sum = 0, far = 0;
    for (let i = 0; i < p.d.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p.d[i + k] - q.d[i + k]);
        sum += d;
        if (d > most) most = d;
      }
      if (most > 32) far++;
    }
    const n = p.w * p.h;
    return { size: [`${p.w}x${p.h}`], mean: sum / (3 * n), farShare: far / n };
  }, urls);
}

test("the main menu and puzzle 1 look as they do in the desktop build", async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(browser, `${server.url}?clock=${clock}`, { page: await context.newPage() });
  // The same way in as the native script below: the welcome, the help pages, the menu, level 1.
  await command(page, { cmd: "wait", ms: 500 });
  await command(page, { cmd: "alert", button: 1 });
  await command(page, { cmd: "wait", ms: 700 });
  let helpTouches = 0;
  for (; helpTouches < 10 && (await state(page)).scene === "help"; ++helpTouches) {
    await touchAt(page, ...helpTap);
    await command(page, { cmd: "wait", ms: 700 });
  }
  await command(page, { cmd: "wait", ms: 2000 });
  let st = await state(page);
  assert.equal(st.scene, "mainmenu");
  await canvasShot(page, path.join(shots, "web-mainmenu.png"));
  await touchAt(page, ...Object.values(control(st, "play")));
  await command(page, { cmd: "wait", ms: 800 });
  const throughLevels = (await state(page)).scene === "levelmenu";
  if (throughLevels) {
    await touchAt(page, ...Object.values(control(await state(page), "row:1")));
    await command(page, { cmd: "wait", ms: 800 });
  }
  await command(page, { cmd: "wait", ms: 2000 });
  st = await state(page);
  assert.equal(st.scene, "gameplay");
  await canvasShot(page, path.join(shots, "web-puzzle.png"));

  const helps = Array.from({ length: helpTouches }, () => [{ cmd: "tap", x: helpTap[0], y: helpTap[1] }, { cmd: "wait", ms: 700 }]).flat();
  const events = await nativeRun([
    { cmd: "wait", ms: 500 }, { cmd: "alert", button: 1 }, { cmd: "wait", ms: 700 }, ...helps, { cmd: "wait", ms: 2000 },
    { cmd: "screenshot", path: path.join(shots, "native-mainmenu.png") },
    { cmd: "tap", target: "play" }, { cmd: "wait", ms: 800 },
    ...(throughLevels ? [{ cmd: "tap", target: "row:1" }, { cmd: "wait", ms: 800 }] : []),
    { cmd: "wait", ms: 2000 }, { cmd: "state" },
    { cmd: "screenshot", path: path.join(shots, "native-puzzle.png") },
  ]);
  const native = events.filter((e) => e.event === "state").pop();
  assert.equal(native.scene, "gameplay");
  assert.deepEqual(native.board.tileLetters, st.board.tileLetters, "the same puzzle on both");

  const report = {};
  for (const name of ["mainmenu", "puzzle"]) {
    const d = await difference(page, path.join(shots, `web-${name}.png`), path.join(shots, `native-${name}.png`));
    report[name] = d;
    console.log(`screens ${name}: ${d.size.join(" vs ")}, mean difference ${d.mean?.toFixed(2)} of 255, ` +
      `${((d.farShare ?? 1) * 100).toFixed(2)}% of pixels off by more than 32`);
    assert.equal(d.size.length, 1, `sizes differ: ${d.size.join(" vs ")}`);
    // Measured here: a mean of about 2 and under 2% of pixels, all on edges, where the desktop's
    // software scaler and WebGL's linear filtering put a scaled picture's border up to a pixel
    // apart. A missing picture, a wrong colour or letterbox is many times that.
    assert.ok(d.mean < 4, `${name}: mean difference ${d.mean}`);
    assert.ok(d.farShare < 0.04, `${name}: ${d.farShare * 100}% of pixels far off`);
  }
  fs.writeFileSync(path.join(shots, "difference.json"), JSON.stringify(report, null, 2) + "\n");
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The alert faces are cut for the page to what an alert can show: a bulletin in several scripts
// (Latin with its accents, Greek, Cyrillic, Vietnamese, punctuation and symbols, and two CJK
// characters outside the cut, which both builds draw as the missing-glyph box) is laid out and drawn
// as on the desktop, whose SDL_ttf has the whole face. (Glyph by glyph, the cut is checked against
// the whole face when it is made: web/alert_faces.py.)
const bulletin = "multi-1\nCafé crème — “Zażółć gęślą jaźń” · Ελληνικά · Привет, мир · Tiếng Việt · €5 ½ ★ ♥ ✓ → 日本\n" +
  "https://www.example/news\nÖffnen ✓\nSHOWBUTTON\n";

test("a bulletin in several scripts looks as it does in the desktop build", async () => {
  const news = http.createServer((req, res) => {
    res.writeHead(200, { "Content-Type": "text/plain; charset=utf-8", "Access-Control-Allow-Origin": "*" });
    res.end(bulletin);
  });
  await new Promise((r) => news.listen(0, "127.0.0.1", r));
  const host = `http://127.0.0.1:${news.address().port}`;
  try {
    const context = await browser.createBrowserContext();
    const page = await openPhone(browser, `${server.url}?store=apple&clock=${clock}&newsHost=${encodeURIComponent(host)}`,
      { page: await context.newPage() });
    await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
    await command(page, { cmd: "alert", button: 1 });
    await state(page);  // handled once the answer is stored: the page may go
    await page.reload({ waitUntil: "load" });
    await started(page);
    await waitForEvent(page, (e) => e.event === "alert" && /Café/.test(e.message));
    await command(page, { cmd: "wait", ms: 300 });
    await canvasShot(page, path.join(shots, "web-bulletin.png"));
    assert.deepEqual(page.errors, []);
    await context.close();

    const work = fs.mkdtempSync(path.join(os.tmpdir(), "lm-native-"));
    fs.writeFileSync(path.join(work, "settings.json"), JSON.stringify({ newsHost: host }));
    const extra = ["--store", "apple", "--settings", path.join(work, "settings.json")];
    await nativeRun([{ cmd: "wait", ms: 500 }, { cmd: "alert", button: 1 }, { cmd: "wait", ms: 300 }], { work, extra });
    const events = await nativeRun([{ cmd: "wait", ms: 1800 }, { cmd: "state" }, { cmd: "screenshot", path: path.join(shots, "native-bulletin.png") }], { work, extra });
    assert.match(events.filter((e) => e.event === "state").pop().alert?.message ?? "", /Café/, "the desktop shows it too");

    const d = await difference(await browser.newPage(), path.join(shots, "web-bulletin.png"), path.join(shots, "native-bulletin.png"));
    console.log(`screens bulletin: ${d.size.join(" vs ")}, mean difference ${d.mean?.toFixed(2)} of 255, ` +
      `${((d.farShare ?? 1) * 100).toFixed(2)}% of pixels off by more than 32`);
    assert.equal(d.size.length, 1);
    assert.ok(d.mean < 4 && d.farShare < 0.04, JSON.stringify(d));
  } finally {
    await new Promise((r) => news.close(r));
  }
});

// The page draws a frame where a few things move over a still scene only where they were and are.
// A piece missed would stay on screen: once the 25 stars of a solved puzzle have flown off, the
// canvas must be exactly what a fresh draw of the same screen gives (made by a resize and back).
test("the star burst leaves nothing behind: the screen after it is what a fresh draw gives", async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(browser, `${server.url}?clock=${clock}`, { page: await context.newPage() });
  await command(page, { cmd: "alert", button: 1 });
  for (let i = 0; i < 10 && (await state(page)).scene === "help"; ++i)
    await command(page, { cmd: "tap", x: helpTap[0], y: helpTap[1] }), await command(page, { cmd: "wait", ms: 600 });
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 800 });
  if ((await state(page)).scene === "levelmenu") await command(page, { cmd: "tap", target: "row:1" }), await command(page, { cmd: "wait", ms: 800 });
  const st = await state(page);
  assert.equal(st.scene, "gameplay");
  for (const t of answerTiles(st.board)) await command(page, { cmd: "tap", target: `tile:${t.index}` }), await command(page, { cmd: "wait", ms: 300 });
  assert.equal((await state(page)).board.solved, true);
  await command(page, { cmd: "wait", ms: 6000 });  // every star has lived its four seconds
  const after = path.join(shots, "web-after-burst.png"), fresh = path.join(shots, "web-after-burst-fresh.png");
  await canvasShot(page, after);
  await page.setViewport({ ...phone, width: phone.width + 1 });
  await command(page, { cmd: "wait", ms: 500 });
  await page.setViewport(phone);
  await command(page, { cmd: "wait", ms: 1000 });
  await canvasShot(page, fresh);
  const d = await difference(page, after, fresh);
  assert.equal(d.size.length, 1, `sizes differ: ${d.size.join(" vs ")}`);
  assert.equal(d.mean, 0, `the screen after the burst is not a fresh draw's: mean difference ${d.mean}, ${d.farShare * 100}% of pixels far off`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A phone taller than the game's shape (360x780, as many are) leaves bands above and below it:
// the background art is scaled to cover them, as a window's are, instead of showing black.
test("on a taller phone the background art fills the bands above and below the game", async () => {
  const context = await browser.createBrowserContext();
  const tall = { ...phone, height: 780 };
  const page = await openPhone(browser, `${server.url}?clock=${clock}`, { page: await context.newPage(), viewport: tall });
  await command(page, { cmd: "alert", button: 1 });
  await command(page, { cmd: "wait", ms: 700 });
  const size = await page.evaluate("window.lexi.contentSize");
  const band = (tall.height - (tall.width * size.height) / size.width) / 2;
  assert.ok(band >= 20, `a band of ${band} CSS pixels`);
  const file = path.join(shots, "web-tall.png");
  await canvasShot(page, file);
  // The rows at the very top and bottom, in device pixels: no pixel there is black.
  const black = await page.evaluate(async (url, rows) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    let n = 0;
    for (const y of [0, rows, img.height - 1 - rows, img.height - 1]) {
      const d = g.getImageData(0, y, img.width, 1).data;
      for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) < 6) n++;
    }
    return n;
  }, "data:image/png;base64," + fs.readFileSync(file).toString("base64"), Math.floor(band));
  assert.equal(black, 0, `${black} black pixels in the bands`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
