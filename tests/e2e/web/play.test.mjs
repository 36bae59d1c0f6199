// The browser build played in headless Chromium at a phone's size (360x640 CSS pixels at device
// pixel ratio 2, touch): a fresh player into level 1 with real touches, the progress kept across
// a reload, the mouse's wheel and hover, the player's wish for less motion, the sound asleep while
// still, a bulletin from a server on this machine, and the game starting offline.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import {
  serveStatic, launchBrowser, openPhone, command, state, touchAt, control, waitForEvent, eventCount, answerTiles, started, phone,
} from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || new URL("../../../build-web", import.meta.url).pathname);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function freshPage(query = "", { lessMotion = false } = {}) {
  const context = await browser.createBrowserContext();
  const blank = await context.newPage();
  if (lessMotion) await blank.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  const page = await openPhone(browser, server.url + query, { page: blank });
  page.context_ = context;
  return page;
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Real touches until the scene is no longer `scene` (the help pages: touch anywhere).
async function touchThrough(page, scene, x, y, limit = 10) {
  for (let i = 0; i < limit; ++i) {
    const st = await state(page);
    if (st.scene !== scene) return st;
    await touchAt(page, x, y);
    await command(page, { cmd: "wait", ms: 700 });
  }
  throw new Error(`still in ${scene}`);
}

// From a fresh start to puzzle 1 of level 1: the welcome, the help pages, Play, level 1.
async function intoLevelOne(page) {
  const welcome = await waitForEvent(page, (e) => e.event === "alert");
  assert.equal(welcome.title, "Welcome!");
  await command(page, { cmd: "alert", button: 1 });
  let st = await touchThrough(page, "help", 160, 300);
  assert.equal(st.scene, "mainmenu");
  await touchAt(page, ...Object.values(control(st, "play")));
  await command(page, { cmd: "wait", ms: 800 });
  st = await state(page);
  if (st.scene === "levelmenu") {
    await touchAt(page, ...Object.values(control(st, "row:1")));
    await command(page, { cmd: "wait", ms: 800 });
    st = await state(page);
  }
  assert.equal(st.scene, "gameplay");
  return st;
}

async function solveByTouch(page, st) {
  for (const tile of answerTiles(st.board)) {
    await touchAt(page, tile.x, tile.y);
    await command(page, { cmd: "wait", ms: 350 });
  }
  await command(page, { cmd: "wait", ms: 1500 });
  return state(page);
}

test("a fresh player goes through the welcome into level 1 and solves puzzle 1 with real touches", async () => {
  const page = await freshPage("?clock=1700000000");
  const st = await intoLevelOne(page);
  assert.equal(st.progress.coins, 500, "a new player starts with 500 coins");
  assert.equal(st.board.solved, false);
  const since = await eventCount(page);
  const after = await solveByTouch(page, st);
  assert.equal(after.board.solved, true);
  assert.equal(after.progress.coins, 510, "the prize for a new puzzle is credited");
  assert.equal(after.progress.puzzlesCompleted, 1);
  const sounds = await page.evaluate((since) => window.lexi.events.slice(since).filter((e) => e.event === "sound").map((e) => e.name), since);
  assert.ok(sounds.includes("right"), `the solved sound plays (heard: ${sounds.join(" ")})`);

  // A reload (the page closed and opened again) keeps what was won: the save is stored before
  // the game handles anything after it (here the state command above), with no wait for it.
  await page.reload({ waitUntil: "load" });
  await started(page);
  await command(page, { cmd: "wait", ms: 500 });
  const again = await state(page);
  assert.equal(again.progress.coins, 510);
  assert.equal(again.progress.puzzlesCompleted, 1);
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("a mouse: the wheel scrolls the level list and a control under the pointer takes the hand", async () => {
  const page = await freshPage("?clock=1700000000");
  await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
  await command(page, { cmd: "alert", button: 1 });
  let st = await touchThrough(page, "help", 160, 300);
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 800 });
  st = await state(page);
  assert.equal(st.scene, "levelmenu");
  const rowTop = (s) => s.controls.find((c) => c.target === "row:1").y;
  const before = rowTop(st);
  const mouseTo = async (x, y) => {
    const p = await page.evaluate((x, y) => window.lexi.pagePoint(x, y), x, y);
    await page.mouse.move(p.x, p.y);
  };
  const cursor = () => page.evaluate(() => document.getElementById("canvas").style.cursor);
  // Three notches towards the player over the list, then one back, as in a window. The page sees
  // the wheel's delta divided by the emulated device pixel ratio: this is 100 CSS pixels a notch.
  const notch = 100 * phone.deviceScaleFactor;
  await mouseTo(160, 300);
  for (let i = 0; i < 3; ++i) await page.mouse.wheel({ deltaY: notch });
  await command(page, { cmd: "wait", ms: 500 });
  const down = rowTop(await state(page));
  assert.ok(down < before - 100, `three notches down: row 1 from ${before} to ${down}`);
  await page.mouse.wheel({ deltaY: -notch });
  await command(page, { cmd: "wait", ms: 500 });
  assert.ok(rowTop(await state(page)) > down + 20, "a notch up scrolls back");
  const back = control(await state(page), "back");
  await mouseTo(back.x, back.y);
  await command(page, { cmd: "wait", ms: 100 });
  assert.equal(await cursor(), "pointer", "the hand over the back arrow");
  await mouseTo(160, 2);
  await command(page, { cmd: "wait", ms: 100 });
  assert.equal(await cursor(), "", "the arrow off the controls");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("Tab and Shift+Tab walk the main menu's controls and Enter presses the one in focus", async () => {
  const page = await freshPage();
  await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
  await command(page, { cmd: "alert", button: 1 });
  assert.equal((await touchThrough(page, "help", 160, 300)).scene, "mainmenu");
  // The first move lands on Play, the next on Help; Shift+Tab goes back to Play.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press("Enter");
  await command(page, { cmd: "wait", ms: 800 });
  const scene = (await state(page)).scene;
  assert.ok(scene === "levelmenu" || scene === "gameplay", `Play was not pressed: ${scene}`);
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

// Taps the targets, then watches the board for 400 ms: whether the wrong bar ever stood below
// full opacity (a blink) and whether a placed tile ever stood at another scale than the row's (a
// jiggle).
async function watchAfterTaps(page, targets) {
  return page.evaluate(async (targets) => {
    const board = async () => (await window.lexi.command({ cmd: "state" })).find((e) => e.event === "state").board;
    for (const t of targets) await window.lexi.command({ cmd: "tap", target: t });
    let blinked = false, jiggled = false;
    const from = performance.now();
    while (performance.now() - from < 400) {
      const b = await board();
      if (b.wrongBar < 1) blinked = true;
      const placed = b.tiles.filter((t) => t.isPlaced);
      if (placed.some((t) => Math.abs(t.scale - placed[0].scale) > 0.01)) jiggled = true;
      await new Promise((r) => setTimeout(r, 5));
    }
    const b = await board();
    return { blinked, jiggled, wrongBar: b.wrongBar, score: b.score };
  }, targets);
}

// The answer with its first two letters the other way round.
async function wrongAnswer(page) {
  const tiles = answerTiles((await state(page)).board);
  [tiles[0], tiles[1]] = [tiles[1], tiles[0]];
  return tiles.map((t) => `tile:${t.index}`);
}

test("the player's wish for less motion reaches the game, at the start and when it changes", async () => {
  const still = await freshPage("", { lessMotion: true });
  await intoLevelOne(still);
  assert.deepEqual(await watchAfterTaps(still, await wrongAnswer(still)),
                   { blinked: false, jiggled: false, wrongBar: 1, score: 99 });
  await still.context_.close();

  const page = await freshPage();
  await intoLevelOne(page);
  const taps = await wrongAnswer(page);
  const moving = await watchAfterTaps(page, taps);
  assert.equal(moving.score, 99);
  assert.ok(moving.blinked, "with full motion the wrong bar blinks");
  // The setting changes while the game runs: the same wrong answer again (the first tile home and
  // back) stands still.
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  assert.deepEqual(await watchAfterTaps(page, [taps[0], taps[0]]),
                   { blinked: false, jiggled: false, wrongBar: 1, score: 98 });
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("the sound sleeps while the page is still or hidden and wakes for the next sound", async () => {
  const page = await freshPage();
  await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
  await command(page, { cmd: "alert", button: 1 });
  const st = await touchThrough(page, "help", 160, 300);
  const audio = () => page.evaluate(() => Module.lexiAudio.ctx.state);
  // Headless Chromium lets audio run without a gesture; the touches above would have unlocked it.
  await page.waitForFunction(() => Module.lexiAudio.unlocked);
  await page.waitForFunction(() => Module.lexiAudio.ctx.state === "suspended", { timeout: 8000 });
  const since = await eventCount(page);
  await touchAt(page, ...Object.values(control(st, "options")));
  await waitForEvent(page, (e) => e.event === "sound", since);
  await page.waitForFunction(() => Module.lexiAudio.ctx.state === "running", { timeout: 3000 });
  const other = await page.context_.newPage();
  await other.bringToFront();
  await page.waitForFunction("document.visibilityState === 'hidden'");
  await page.waitForFunction(() => Module.lexiAudio.ctx.state === "suspended", { timeout: 1000 });
  await other.close();
  await page.bringToFront();
  assert.equal(await audio(), "suspended", "shown again, it waits for the next sound");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("a bulletin is fetched from the news host and shown on the second launch", async () => {
  // Its lines: id, text, the button's link, the button's title, SHOWBUTTON.
  const bulletin = "web-test-1\nA bulletin served on this machine.\nhttps://www.example/news\nRead more\nSHOWBUTTON\n";
  const requests = [];
  const news = http.createServer((req, res) => {
    requests.push(req.url);
    // The page and the news host are different origins: the host says the page may read it.
    res.writeHead(200, { "Content-Type": "text/plain", "Access-Control-Allow-Origin": "*" });
    res.end(bulletin);
  });
  await new Promise((r) => news.listen(0, "127.0.0.1", r));
  const host = `http://127.0.0.1:${news.address().port}`;
  try {
    const page = await freshPage(`?store=apple&newsHost=${encodeURIComponent(host)}`);
    await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
    // The page's request comes to this server on its own connection, apart from the events the
    // test reads: on a busy machine it may land just after the alert is seen.
    for (const until = Date.now() + 5000; requests.length === 0 && Date.now() < until;) {
      await new Promise((r) => setTimeout(r, 20));
    }
    assert.deepEqual(requests, ["/appnews/ios-lm.txt"]);
    // The welcome answered, so that the next launch counts as a second open with nothing else
    // on screen; a bulletin is never shown on the first.
    await command(page, { cmd: "alert", button: 1 });
    await command(page, { cmd: "wait", ms: 1600 });
    assert.ok(!(await page.evaluate(() => window.lexi.events.some((e) => e.event === "alert" && e.title === ""))));
    await page.evaluate(() => window.lexi.whenSaved());
    await page.reload({ waitUntil: "load" });
    await started(page);
    const shown = await waitForEvent(page, (e) => e.event === "alert" && /served on this machine/.test(e.message));
    assert.deepEqual(shown.buttons, ["Dismiss", "Read more"]);
    assert.equal(requests.length, 2);
    await page.context_.close();
  } finally {
    await new Promise((r) => news.close(r));
  }
});

// Answers the game must refuse, as the desktop does: nothing shown, nothing counted, the game goes on.
const refused = [
  { name: "a body over the 64 KiB cap", status: 200, body: "web-big\nToo big to show.\nhttps://www.example/\nGo\nSHOWBUTTON\n" + "x".repeat(70 * 1024) },
  { name: "an error status", status: 500, body: "web-500\nA server error page.\nhttps://www.example/\nGo\nSHOWBUTTON\n" },
];
for (const c of refused) {
  test(`a bulletin with ${c.name} is not shown`, async () => {
    const news = http.createServer((req, res) => {
      res.writeHead(c.status, { "Content-Type": "text/plain", "Access-Control-Allow-Origin": "*" });
      res.end(c.body);
    });
    await new Promise((r) => news.listen(0, "127.0.0.1", r));
    try {
      const page = await freshPage(`?store=apple&newsHost=${encodeURIComponent(`http://127.0.0.1:${news.address().port}`)}`);
      await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
      await command(page, { cmd: "alert", button: 1 });
      // The next command is handled once the welcome's answer is stored: then the page may go.
      await state(page);
      await page.reload({ waitUntil: "load" });
      await started(page);
      await command(page, { cmd: "wait", ms: 2500 });
      const st = await state(page);
      assert.equal(st.alert, null, `shown: ${JSON.stringify(st.alert)}`);
      assert.equal(st.store.numNews, 0);
      assert.deepEqual(page.errors, []);
      await page.context_.close();
    } finally {
      await new Promise((r) => news.close(r));
    }
  });
}

test("hiding the page suspends the game and showing it again resumes it", async () => {
  const page = await freshPage();
  await command(page, { cmd: "wait", ms: 300 });
  const before = (await state(page)).store.numOpens;
  for (let round = 1; round <= 2; ++round) {
    // Another tab in front: the game's page is hidden, as when a phone shows the home screen.
    const other = await page.context_.newPage();
    await other.bringToFront();
    await page.waitForFunction("document.visibilityState === 'hidden'");
    await other.close();
    await page.bringToFront();
    await page.waitForFunction("document.visibilityState === 'visible'");
    await command(page, { cmd: "wait", ms: 200 });
    // Each resume counts as an open, as an app brought back does.
    assert.equal((await state(page)).store.numOpens, before + round);
  }
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("after the first visit the game starts and plays offline", async () => {
  const page = await freshPage();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.evaluate(() => window.lexi.whenSaved());
  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: "load" });
    await started(page);
    const scene = await waitForEvent(page, (e) => e.event === "scene" && e.name === "mainmenu");
    assert.ok(scene);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the service worker serves the page");
    // And it plays: into the help pages and back.
    await command(page, { cmd: "alert", button: 1 });
    const st = await touchThrough(page, "help", 160, 300);
    assert.equal(st.scene, "mainmenu");
    assert.deepEqual(page.errors, []);
  } finally {
    await page.setOfflineMode(false);
    await page.context_.close();
  }
});
