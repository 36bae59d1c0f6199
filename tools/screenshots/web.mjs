// The browser build's screenshots for the README, taken in headless Chromium on a phone (360x640
// CSS pixels at device pixel ratio 2, touch): the welcome, the main menu, a fresh puzzle and the
// puzzle just solved with real touches; then, played on through the page's automation, a hint the
// balance cannot pay for and what a tap on it says, the unlock banner, and the answer row at 9, 10
// and 11 letters with a wrong answer in it; the same phone turned on its side (640x360: the page's
// turn-your-phone screen over the game); and a tablet in landscape (1024x768) playing. Each is
// written at its size in CSS pixels (docs/screenshots/web-<screen>-<size>.png) in OUT_DIR.
// Usage: node tools/screenshots/web.mjs [OUT_DIR]   (the build from scripts/web.sh, LM_WEB_BUILD)
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { root, buildDir, serveStatic, launchBrowser, openPhone, command, state, touchAt, control, answerTiles, waitForEvent, phone } from "../../tests/e2e/web/harness.mjs";

const out = process.argv[2] || path.join(root, "docs", "screenshots");
fs.mkdirSync(out, { recursive: true });

const server = await serveStatic(buildDir);
const browser = await launchBrowser();
try {
  let page = await openPhone(browser, `${server.url}?clock=1700000000`);
  const shot = async (name) => {
    const { width, height } = page.viewport();
    const big = path.join(out, `web-${name}-big.png`);
    await page.screenshot({ path: big });
    // The page at the device's own size in CSS pixels (what a person sees), halved with ImageMagick.
    execFileSync("convert", [big, "-filter", "Lanczos", "-resize", "50%", "-strip", path.join(out, `web-${name}-${width}x${height}.png`)]);
    fs.rmSync(big);
  };
  await waitForEvent(page, (e) => e.event === "alert");
  await command(page, { cmd: "wait", ms: 600 });
  await shot("welcome");
  await command(page, { cmd: "alert", button: 1 });
  await command(page, { cmd: "wait", ms: 700 });
  for (let i = 0; i < 10 && (await state(page)).scene === "help"; ++i) {
    await touchAt(page, 160, 300);
    await command(page, { cmd: "wait", ms: 700 });
  }
  await command(page, { cmd: "wait", ms: 1500 });
  await shot("mainmenu");
  await touchAt(page, ...Object.values(control(await state(page), "play")));
  await command(page, { cmd: "wait", ms: 800 });
  if ((await state(page)).scene === "levelmenu") {
    await touchAt(page, ...Object.values(control(await state(page), "row:1")));
    await command(page, { cmd: "wait", ms: 800 });
  }
  await command(page, { cmd: "wait", ms: 1500 });
  await shot("puzzle");
  for (const tile of answerTiles((await state(page)).board)) {
    await touchAt(page, tile.x, tile.y);
    await command(page, { cmd: "wait", ms: 350 });
  }
  await command(page, { cmd: "wait", ms: 700 });
  await shot("solved");

  // On through level 1. A win's prompts are declined; the hint bar's solve spends 150 a puzzle.
  const board = async () => (await state(page)).board;
  const goOn = async () => {
    await command(page, { cmd: "wait", ms: 1100 });
    if ((await state(page)).alert) await command(page, { cmd: "alert", button: 1 });
    await command(page, { cmd: "tap", target: "continue" });
    await command(page, { cmd: "wait", ms: 100 });
  };
  const solveByTaps = async () => {
    for (const tile of answerTiles(await board())) await command(page, { cmd: "tap", target: `tile:${tile.index}` });
  };
  await goOn();
  while ((await state(page)).progress.coins >= 150) {
    await command(page, { cmd: "tap", target: "solve" });
    await command(page, { cmd: "alert", button: 1 });
    await goOn();
  }
  await command(page, { cmd: "wait", ms: 300 });
  await shot("short-of-coins");
  await command(page, { cmd: "tap", target: "solve" });
  await command(page, { cmd: "wait", ms: 600 });
  await shot("short-of-coins-told");
  // The first answers of 9, 10 and 11 letters, fresh and then wrong; the 30th win opens level 2.
  const long = { 9: "9-letters", 10: "10-letters", 11: "11-letters" };
  const shown = new Set();
  for (;;) {
    const name = long[answerTiles(await board()).length];
    if (name && !shown.has(name)) {
      shown.add(name);
      await command(page, { cmd: "wait", ms: 300 });
      await shot(name);
      const tiles = answerTiles(await board());
      // The first letter swapped with a different one further on: wrong however the tiles fall.
      const other = tiles.findIndex((t) => t.letter !== tiles[0].letter);
      [tiles[0], tiles[other]] = [tiles[other], tiles[0]];
      for (const t of tiles) await command(page, { cmd: "tap", target: `tile:${t.index}` });
      await command(page, { cmd: "wait", ms: 600 });
      await shot(`${name}-wrong`);
      // Every tile home, then the answer spelt.
      for (const t of (await board()).slots) await command(page, { cmd: "tap", target: `tile:${t}` });
    }
    await solveByTaps();
    if ((await state(page)).progress.puzzlesCompleted === 30) {
      await command(page, { cmd: "wait", ms: 450 });
      await shot("banner");
      break;
    }
    await goOn();
  }
  if (shown.size !== 3) throw new Error(`level 1 up to its 30th win lacks an answer of 9, 10 or 11 letters: ${[...shown]}`);
  // Turned on its side: the game waits under the turn screen.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: true });
  await new Promise((r) => setTimeout(r, 500));
  await shot("turn");
  await page.close();

  // A tablet plays either way up: the game where the phone left it, a few letters placed.
  page = await openPhone(browser, `${server.url}?clock=1700000000`, {
    viewport: { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  });
  await command(page, { cmd: "wait", ms: 400 });
  await command(page, { cmd: "alert", button: 1 });
  for (let i = 0; i < 4 && (await state(page)).scene === "help"; ++i) await command(page, { cmd: "tap", x: 160, y: 300 });
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 300 });
  await command(page, { cmd: "tap", target: "row:1" });
  await command(page, { cmd: "wait", ms: 800 });
  for (const tile of answerTiles((await state(page)).board).slice(0, 3)) {
    await touchAt(page, tile.x, tile.y);
    await command(page, { cmd: "wait", ms: 350 });
  }
  await command(page, { cmd: "wait", ms: 1500 });
  await shot("tablet");
  console.log(`written: ${out}/web-{welcome,mainmenu,puzzle,solved,short-of-coins,short-of-coins-told,banner,` +
              `9-letters,10-letters,11-letters}*-360x640.png, web-turn-640x360.png, web-tablet-1024x768.png`);
} finally {
  await browser.close();
  await server.close();
}
