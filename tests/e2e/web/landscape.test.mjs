// Phones turned on their side, tablets either way, and "touch anywhere" meaning anywhere: a phone
// in landscape (640x360) gets the page's turn-your-phone screen over the game, which waits under
// it suspended and carries on, nothing lost, when turned back; a tablet in landscape (1024x768)
// plays; on a tall phone (360x780) a touch in the bands above and below the game, or on the page
// outside the canvas, goes on from a solved puzzle as one on the game does.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serveStatic, launchBrowser, openPhone, command, state, touchAt, answerTiles, phone } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || new URL("../../../build-web", import.meta.url).pathname);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const sideways = { ...phone, width: 640, height: 360, isLandscape: true };

async function freshPage(viewport) {
  const context = await browser.createBrowserContext();
  const page = await openPhone(browser, `${server.url}?clock=1700000000`, { page: await context.newPage(), viewport });
  page.context_ = context;
  return page;
}

// Past the welcome and the help pages into puzzle 1 of level 1 (the way in is not what is tested).
async function intoLevelOne(page) {
  await command(page, { cmd: "wait", ms: 400 });
  await command(page, { cmd: "alert", button: 1 });
  for (let i = 0; i < 4 && (await state(page)).scene === "help"; ++i) await command(page, { cmd: "tap", x: 160, y: 300 });
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 300 });
  await command(page, { cmd: "tap", target: "row:1" });
  await command(page, { cmd: "wait", ms: 600 });
  const st = await state(page);
  assert.equal(st.scene, "gameplay");
  return st;
}

async function solveByTouch(page, tiles) {
  for (const tile of tiles || answerTiles((await state(page)).board)) {
    await touchAt(page, tile.x, tile.y);
    await command(page, { cmd: "wait", ms: 300 });
  }
  await command(page, { cmd: "wait", ms: 1200 });
  const st = await state(page);
  assert.equal(st.board.solved, true);
  return st;
}

// What the page shows at its centre, and the turn screen's look.
async function cover(page) {
  return page.evaluate(() => {
    const turn = document.getElementById("turn"), r = turn.getBoundingClientRect();
    const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return {
      shown: getComputedStyle(turn).display !== "none",
      covers: r.left <= 0 && r.top <= 0 && r.right >= innerWidth && r.bottom >= innerHeight && turn.contains(top),
      text: turn.innerText, icon: !!turn.querySelector("svg"), frames: window.lexi.frames,
    };
  });
}

test("a phone on its side shows the turn screen; the game waits under it and goes on when turned back", async () => {
  const page = await freshPage(phone);
  const spelling = answerTiles((await intoLevelOne(page)).board);
  for (const t of spelling.slice(0, 2)) await touchAt(page, t.x, t.y);
  await command(page, { cmd: "wait", ms: 400 });
  const before = await state(page);
  assert.equal(before.board.slots.filter((s) => s).length, 2);

  await page.setViewport(sideways);
  await pause(300);
  const c = await cover(page);
  assert.ok(c.shown && c.covers, "the turn screen covers the page");
  assert.ok(c.icon, "with its icon");
  assert.match(c.text, /TURN YOUR PHONE/);
  // Suspended: nothing is drawn, and a touch on the screen reaches nothing of the game.
  await pause(400);
  await page.touchscreen.tap(320, 180);
  await page.touchscreen.tap(100, 300);
  const covered = await state(page);
  assert.equal((await cover(page)).frames, c.frames, "no frame drawn under the cover");
  assert.deepEqual(covered.board.slots, before.board.slots);
  assert.deepEqual(covered.board.tiles, before.board.tiles);

  await page.setViewport(phone);
  await pause(300);
  assert.equal((await cover(page)).shown, false);
  const after = await state(page);
  assert.equal(after.scene, "gameplay");
  assert.deepEqual(after.board.slots, before.board.slots, "the letters placed are still in their slots");
  assert.deepEqual(after.progress, before.progress);
  assert.equal(after.store.numOpens, before.store.numOpens + 1, "suspended and resumed: the resume counts an open");
  assert.ok((await cover(page)).frames > c.frames, "drawn again");
  // And it plays on from there.
  await solveByTouch(page, spelling.slice(2));
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("a page opened on its side waits under the turn screen and starts playing when turned upright", async () => {
  const page = await freshPage(sideways);
  const c = await cover(page);
  assert.ok(c.shown && c.covers);
  await page.setViewport(phone);
  await pause(300);
  assert.equal((await cover(page)).shown, false);
  await intoLevelOne(page);
  await solveByTouch(page);
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("a tablet plays in landscape, and a touch in the bands beside the game goes on", async () => {
  const tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
  const page = await freshPage(tablet);
  assert.equal((await cover(page)).shown, false, "no turn screen on a tablet");
  const st = await intoLevelOne(page);
  assert.equal(st.board.solved, false);
  await solveByTouch(page);
  const before = (await state(page)).progress.puzzleNumber;
  await page.touchscreen.tap(40, 384);  // the band left of the game
  await command(page, { cmd: "wait", ms: 400 });
  const after = await state(page);
  assert.equal(after.board.solved, false);
  assert.equal(after.progress.puzzleNumber, before + 1, "on to the next puzzle");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

test("on a tall phone a touch in the bands or on the page around the canvas is a touch anywhere", async () => {
  const tall = { ...phone, height: 780 };
  const page = await freshPage(tall);
  const size = await page.evaluate("window.lexi.contentSize");
  const band = (tall.height - (tall.width * size.height) / size.width) / 2;
  assert.ok(band > 50, `bands of ${band} CSS pixels`);
  // The help pages: a touch in the top band turns the page.
  await command(page, { cmd: "wait", ms: 400 });
  await command(page, { cmd: "alert", button: 1 });
  await command(page, { cmd: "wait", ms: 300 });
  const firstPage = (await state(page)).texts.map((t) => t.text);
  await page.touchscreen.tap(180, band / 2);
  await command(page, { cmd: "wait", ms: 300 });
  assert.notDeepEqual((await state(page)).texts.map((t) => t.text), firstPage, "the second help page");
  await page.touchscreen.tap(180, tall.height - band / 2);
  await command(page, { cmd: "wait", ms: 300 });
  assert.equal((await state(page)).scene, "mainmenu");

  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 300 });
  await command(page, { cmd: "tap", target: "row:1" });
  await command(page, { cmd: "wait", ms: 600 });
  let puzzle = (await state(page)).progress.puzzleNumber;
  const goesOn = async (x, y, where) => {
    await solveByTouch(page);
    await page.touchscreen.tap(x, y);
    await command(page, { cmd: "wait", ms: 400 });
    const st = await state(page);
    assert.equal(st.progress.puzzleNumber, ++puzzle, `a touch ${where} goes on`);
    assert.equal(st.board.solved, false);
  };
  await goesOn(180, 8, "in the top band");
  await goesOn(350, tall.height - 8, "in the bottom band");
  // A phone's safe areas leave strips of the page outside the canvas; so does this.
  await page.evaluate(() => { document.getElementById("canvas").style.height = "calc(100% - 40px)"; });
  await pause(300);
  assert.equal(await page.evaluate(() => document.elementFromPoint(180, 770).id), "", "the strip is the page's, not the canvas");
  await goesOn(180, 770, "on the page below the canvas");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});
