// The page's accessible layer in headless Chromium at a phone's size. One fresh player goes from
// the welcome through the help pages, the menus, a wrong answer, a win, a hint's alert, the back
// arrow's alert and the level list with the accessibility tree alone: every control is found by its
// role and name in Chromium's accessibility tree and activated as a screen reader activates it (a
// click on the element), never at a point of the canvas. The live region says each placement, the
// wrong answer, the win and the coins won and spent; the keyboard ring and the page's focus are one;
// every screen on the way (and the reward video's stand-in, the turn-your-phone screen and the
// game open in another tab) has no serious or critical axe-core violation; Lighthouse's
// accessibility score is at least 95. Then the page zoomed by a pinch: the pinch plays no tile, and
// a touch on the zoomed page lands on what is drawn under the finger.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import lighthouse, { snapshot } from "lighthouse";
import { serveStatic, launchBrowser, openPhone, command, state, waitForEvent, answerTiles, phone, phoneAgent } from "./harness.mjs";

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let server, browser, page;
const findings = [];  // each screen scanned and what axe found there, printed at the end
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || new URL("../../../build-web", import.meta.url).pathname);
  browser = await launchBrowser();
  page = await openPhone(browser, server.url + "?clock=1700000000");
  // What the live region is given, as a screen reader hears it: every line added, in order.
  await page.evaluate(() => {
    window.heard = [];
    new MutationObserver((changes) => changes.forEach((c) => c.addedNodes.forEach((n) => window.heard.push(n.textContent))))
      .observe(document.getElementById("layer-said"), { childList: true });
  });
});
after(async () => {
  if (findings.length) {
    console.log("axe-core, screen by screen (serious and critical: none allowed):");
    for (const f of findings) console.log(`  ${f.screen.padEnd(28)} ${f.violations.join(", ") || "no violation"}`);
  }
  await browser?.close();
  await server?.close();
});

const settle = (ms = 120) => command(page, { cmd: "wait", ms });

// The element of the accessibility tree's node with this role and name (Chromium's Accessibility
// domain, through puppeteer's aria query), waited for.
async function node(name, role = "button") {
  return page.waitForSelector(`aria/${name}[role="${role}"]`, { timeout: 5000 });
}

// Activates it as a screen reader does: a click on the element, at no point of the canvas.
async function activate(name, ms, role = "button") {
  const handle = await node(name, role);
  await handle.evaluate((el) => el.click());
  await settle(ms);
}

async function heard() {
  return page.evaluate(() => window.heard.splice(0));
}

// The accessibility tree's nodes as a screen reader reads them, in order: role and name.
async function tree(on = page) {
  const out = [];
  const walk = (n) => {
    out.push({ role: n.role, name: n.name });
    (n.children || []).forEach(walk);
  };
  walk(await on.accessibility.snapshot());
  return out;
}

// Every button the tree offers now (an alert's alone while it is up: the screen beneath is inert).
async function buttonNames() {
  return (await tree()).filter((n) => n.role === "button" || n.role === "switch").map((n) => n.name);
}

// Whether the tree reads this text now.
async function reads(text) {
  return (await tree()).some((n) => n.name === text);
}

async function scan(screen, on = page) {
  if (!(await on.evaluate(() => !!window.axe))) await on.addScriptTag({ content: axeSource });
  const result = await on.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
  findings.push({ screen, violations: result.violations.map((v) => `${v.id} (${v.impact}, ${v.nodes.length})`) });
  const bad = result.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
  assert.deepEqual(bad.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join("; ")}`), [], `axe on ${screen}`);
}

// Into a puzzle of level 1 from the menus, by the page's automation, for the tests that are
// about the puzzle and not the way to it.
async function intoPuzzle() {
  for (let i = 0; i < 4 && (await state(page)).scene !== "gameplay"; ++i) {
    const st = await state(page);
    if (st.alert) await command(page, { cmd: "alert", button: st.alert.buttons.length });
    else if (st.scene === "mainmenu") await command(page, { cmd: "tap", target: "play" });
    else if (st.scene === "levelmenu") await command(page, { cmd: "tap", target: "row:1" });
    else await command(page, { cmd: "key", name: "back" });
    await settle(300);
  }
  assert.equal((await state(page)).scene, "gameplay");
}

// The letters of word as the tiles show them, from the board's own letters.
function shown(board, tiles) {
  return tiles.map((t) => board.tiles[t.index - 1].letter);
}

test("from the welcome to a second puzzle, the menus and the level list through the accessibility tree alone", async () => {
  // The welcome: a modal alert dialog, its title, its message, its one button holding the focus.
  await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
  await settle();
  const welcome = await node("Welcome!", "alertdialog");
  assert.equal(await welcome.evaluate((el) => el.getAttribute("aria-modal")), "true");
  assert.deepEqual(await buttonNames(), ["Continue"], "the menu beneath the alert is out of reach");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Continue");
  await scan("welcome alert");
  await activate("Continue");

  // The two help pages: each its heading, and a Continue where a touch anywhere goes on.
  await node("INSTRUCTIONS", "heading");
  await scan("help, first page");
  await activate("Continue");
  await node("Use hints if you get stuck!", "heading");
  await scan("help, second page");
  await activate("Continue", 300);

  // The main menu, its sound a switch that says whether it is on.
  await node("Lexi Maestro", "heading");
  assert.deepEqual(await buttonNames(), ["Play", "Help", "Options", "Sound", "More Games"]);
  const sound = await node("Sound", "switch");
  assert.equal(await sound.evaluate((el) => el.getAttribute("aria-checked")), "true");
  await scan("main menu");
  await sound.evaluate((el) => el.click());
  await settle();
  assert.equal(await (await node("Sound", "switch")).evaluate((el) => el.getAttribute("aria-checked")), "false");
  assert.equal((await state(page)).store.sound, false, "the switch turned the sound off");
  await activate("Sound", 120, "switch");  // back on for the rest

  await activate("Options");
  await node("Options", "heading");
  await scan("options");
  await activate("Back");

  // The level list: every level a row, the locked ones saying what opens them.
  await activate("Play", 300);
  await node("Level 1: 0 of 40 solved, score 0");
  await node("Level 25, locked: get 720 correct or 500 coins");
  await scan("level menu");
  await activate("Level 1: 0 of 40 solved, score 0", 300);

  // The puzzle: its heading, the coins, the clue, the empty slots, the letters and the hints.
  let st = await state(page);
  assert.equal(st.scene, "gameplay");
  await node("Level 1, puzzle 1", "heading");
  assert.ok(await reads(`Clue: ${st.board.clue}`), "the clue is read");
  assert.ok(await reads("500 coins"), "the coins are read");
  const n = Array.from(st.board.answer).length;
  const answerList = await node("Answer", "list");
  assert.equal(await answerList.evaluate((ul) => ul.children.length), n, "a slot a letter of the answer");
  assert.ok(await reads(`Slot 1 of ${n}: empty`), "each slot says what it holds");
  assert.equal(await (await node("Letters", "list")).evaluate((ul) => ul.children.length), 12);
  for (const hint of ["Reorder, free", "Remove, 50 coins", "Reveal, 50 coins", "Solve, 150 coins"]) await node(hint);
  await scan("puzzle");
  await heard();

  // A wrong answer: the answer but for its last letter, which is one the answer does not have.
  const right = answerTiles(st.board);
  const stranger = st.board.tiles.find((t) => !Array.from(st.board.answer).includes(st.board.tileLetters[t.index - 1]));
  const wrong = [...shown(st.board, right.slice(0, -1)), st.board.tiles[stranger.index - 1].letter];
  for (const letter of wrong) await activate(letter);
  const placed = await heard();
  assert.deepEqual(placed.slice(0, 2), [`${wrong[0]}, slot 1 of ${n}`, `${wrong[1]}, slot 2 of ${n}`]);
  assert.equal(placed.at(-1), `${wrong.join("")} is not the answer`);
  assert.ok(await reads(`Slot ${n} of ${n}: ${wrong.at(-1)}`), "the last slot holds the stranger");
  await scan("wrong answer");

  // The stranger sent home, the right letter in its place: the win, said, and its prize.
  await activate(`${wrong.at(-1)}, in slot ${n}`);
  assert.deepEqual(await heard(), [`${wrong.at(-1)}, back with the letters`]);
  const last = shown(st.board, right).at(-1);
  await activate(last, 900);
  st = await state(page);
  assert.equal(st.board.solved, true);
  const word = shown(st.board, right).join("");
  const won = await heard();
  assert.ok(won.some((line) => line.endsWith(` ${word}. SCORE: 99`)), `the win is said: ${JSON.stringify(won)}`);
  assert.ok(won.includes("10 coins won: 510 coins"), `the prize is said: ${JSON.stringify(won)}`);
  assert.ok(await reads("+10 coins"), "the prize is shown");
  await scan("solved puzzle");
  await settle(400);
  if ((await state(page)).alert) await activate("No Thanks");
  await activate("Continue", 300);

  // A hint paid for: its alert, whose default is the button that spends nothing.
  await node("Level 1, puzzle 2", "heading");
  await heard();
  await activate("Reveal, 50 coins");
  const ask = (await state(page)).alert;
  assert.ok(ask && ask.buttons.includes("OK"), "the reveal asks first");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Cancel", "Enter would spend nothing");
  assert.deepEqual(await buttonNames(), ask.buttons);
  await scan("hint alert");
  await activate("OK");
  const spent = await heard();
  assert.equal(spent[0], "50 coins spent: 460 coins");
  assert.ok(spent[1].startsWith("Reveal: "), spent[1]);
  assert.ok(await reads("460 coins"), "the counter reads the balance");

  // Back, with a letter placed: the alert asking whether to lose it; its default keeps it.
  await activate("Back");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Cancel");
  await scan("back alert");
  await activate("Yes, Go back", 300);
  assert.equal((await state(page)).scene, "levelmenu");

  // A locked level: its alert, on the button that keeps the coins; kept, and the row still locked.
  await activate("Level 2, locked: get 30 correct or 500 coins");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Keep Playing");
  await scan("level locked alert");
  await activate("Keep Playing");
  assert.equal((await state(page)).scene, "levelmenu");
  await node("Level 2, locked: get 30 correct or 500 coins");
  await activate("Back", 300);
  assert.equal((await state(page)).scene, "mainmenu");
  assert.deepEqual(page.errors, []);
});

test("a hint the balance cannot pay for is unavailable and says why, in the tree and in the live region", async () => {
  // The player spends coins on solves until one more cannot be paid for (150).
  await intoPuzzle();
  while ((await state(page)).progress.coins >= 150) {
    await activate("Solve, 150 coins");
    await activate("OK", 1100);
    if ((await state(page)).alert) await activate("No Thanks");
    await activate("Continue", 300);
  }
  const solve = await node("Solve, 150 coins");
  assert.equal(await solve.evaluate((el) => el.getAttribute("aria-disabled")), "true");
  const description = await solve.evaluate((el) => document.getElementById(el.getAttribute("aria-describedby")).textContent);
  assert.equal(description, "Not enough coins: 150 needed");
  const tree = await page.accessibility.snapshot({ root: solve });
  assert.equal(tree.disabled, true);
  assert.equal(tree.description, "Not enough coins: 150 needed");
  await heard();
  await solve.evaluate((el) => el.click());
  await settle();
  assert.deepEqual(await heard(), ["Not enough coins: 150 needed"]);
  assert.equal((await state(page)).alert, null, "no alert where the game has none");
  await scan("puzzle, short of coins");
});

test("the keyboard ring and the page's focus are one, and a key acts once", async () => {
  // A screen reader's focus on a letter puts the game's ring there: Enter then places that letter,
  // once (the button's own click is not made as well).
  const st = await state(page);
  const first = st.board.tiles.find((t) => !t.isPlaced && !t.removed);
  const letter = await node(first.letter);
  const key = await letter.evaluate((el) => el.getAttribute("data-key"));
  await letter.focus();
  await settle();
  await page.keyboard.press("Enter");
  await settle(300);
  const after = await state(page);
  assert.equal(after.board.tiles.filter((t) => t.isPlaced && !t.locked).length, 1, "one letter placed");
  // The ring moved by Tab: the page's focus follows it.
  await page.keyboard.press("Tab");
  await settle();
  const focused = await page.evaluate(() => document.activeElement.getAttribute("data-key"));
  assert.ok(focused && focused !== key, `the focus moved on with the ring (${focused})`);
  await page.keyboard.press("Backspace");
  await settle();
});

test("the turn-your-phone screen and a second tab are modal, named and clean", async () => {
  // The phone on its side: the page's own screen, modal, and the game out of reach beneath it.
  await page.setViewport({ ...phone, width: 640, height: 360 });
  await page.waitForFunction(() => !document.getElementById("turn").hidden);
  assert.equal(await page.evaluate(() => document.getElementById("layer").inert), true);
  assert.deepEqual(await buttonNames(), [], "nothing of the game is reached under the cover");
  await node("TURN YOUR PHONE", "dialog");
  await scan("turn your phone");
  await page.setViewport(phone);
  await page.waitForFunction(() => document.getElementById("turn").hidden);

  // A second tab of the same game: told so, in a dialog.
  const other = await browser.newPage();
  await other.emulate({ viewport: phone, userAgent: phoneAgent });
  await other.goto(server.url, { waitUntil: "load" });
  await other.waitForSelector("#elsewhere.shown");
  await scan("already open in another tab", other);
  await other.close();
});

test("the reward video's stand-in says what it is, over a menu no one can reach", async () => {
  // A store whose reward videos play (the default target pays at once, with no video), in a
  // profile of its own; the way to Free Coins (a first win) is not what this test is about.
  const context = await browser.createBrowserContext();
  const video = await openPhone(browser, server.url + "?store=google&clock=1700000000", { page: await context.newPage() });
  await waitForEvent(video, (e) => e.event === "alert" && e.title === "Welcome!");
  for (const cmd of [{ cmd: "alert", button: 1 }, { cmd: "wait", ms: 300 }, { cmd: "key", name: "back" }, { cmd: "wait", ms: 300 },
    { cmd: "tap", target: "play" }, { cmd: "tap", target: "row:1" }, { cmd: "tap", target: "solve" }, { cmd: "alert", button: 1 },
    { cmd: "wait", ms: 1500 }, { cmd: "key", name: "back" }, { cmd: "wait", ms: 1500 }]) await command(video, cmd);
  assert.equal((await state(video)).scene, "mainmenu");
  (await video.waitForSelector('aria/Free Coins[role="button"]', { timeout: 5000 })).evaluate((el) => el.click());
  await command(video, { cmd: "wait", ms: 200 });
  (await video.waitForSelector('aria/Watch Video[role="button"]', { timeout: 5000 })).evaluate((el) => el.click());
  await command(video, { cmd: "wait", ms: 1300 });
  const names = (await tree(video)).map((n) => n.name);
  assert.ok(names.includes("REWARD VIDEO"), `the stand-in says what it is: ${JSON.stringify(names)}`);
  assert.ok(!names.includes("Play"), "the menu beneath it is not read");
  await scan("reward video stand-in", video);
  assert.deepEqual(video.errors, []);
  await context.close();
});

test("Lighthouse scores the page's accessibility at 95 or more, fresh and in a puzzle", async () => {
  const flags = { logLevel: "error", output: "json", onlyCategories: ["accessibility"], disableStorageReset: true,
                  formFactor: "mobile", screenEmulation: { mobile: true, width: 360, height: 640, deviceScaleFactor: 2, disabled: false } };
  // A fresh visit, in a profile of its own (the game is open in the other).
  const context = await browser.createBrowserContext();
  const fresh = await context.newPage();
  const visit = await lighthouse(server.url + "?clock=1700000000", flags, undefined, fresh);
  await context.close();
  // A puzzle, on the page that played the others.
  await intoPuzzle();
  const puzzle = await snapshot(page, { flags: { ...flags, screenEmulation: { disabled: true } } });
  const score = (r) => Math.round(r.lhr.categories.accessibility.score * 100);
  const failed = (r) => Object.values(r.lhr.audits).filter((a) => a.score === 0 && a.scoreDisplayMode === "binary").map((a) => a.id);
  console.log(`Lighthouse accessibility: first visit ${score(visit)} (failed: ${failed(visit).join(", ") || "none"}),`
    + ` a puzzle ${score(puzzle)} (failed: ${failed(puzzle).join(", ") || "none"})`);
  assert.ok(score(visit) >= 95, `first visit: ${score(visit)}`);
  assert.ok(score(puzzle) >= 95, `a puzzle: ${score(puzzle)}`);
});

test("a pinch zooms the page and plays no tile; a touch on the zoomed page lands where it is drawn", async () => {
  await intoPuzzle();
  let st = await state(page);
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  // One finger down on a tile and held still, a second one beside it moving away: a pinch.
  const tile = st.board.tiles.find((t) => !t.isPlaced && !t.removed);
  const at = await page.evaluate((x, y) => window.lexi.pagePoint(x, y), tile.x, tile.y);
  await touch("touchStart", [{ x: at.x, y: at.y, id: 1 }]);
  await settle(50);
  await touch("touchStart", [{ x: at.x, y: at.y, id: 1 }, { x: at.x + 40, y: at.y + 40, id: 2 }]);
  for (let i = 1; i <= 10; ++i) {
    await touch("touchMove", [{ x: at.x, y: at.y, id: 1 }, { x: at.x + 40 + 9 * i, y: at.y + 40 + 9 * i, id: 2 }]);
    await settle(16);
  }
  await touch("touchEnd", []);
  await settle(400);
  const zoom = await page.evaluate(() => ({ scale: visualViewport.scale, x: visualViewport.offsetLeft, y: visualViewport.offsetTop,
                                            width: visualViewport.width, height: visualViewport.height }));
  assert.ok(zoom.scale > 1.3, `the page zoomed (${zoom.scale})`);
  st = await state(page);
  assert.equal(st.board.tiles.filter((t) => t.isPlaced && !t.locked).length, 0, "the pinch placed no tile");

  // A tap on a tile where the zoomed page shows it: that tile, and no other, goes to the row. (The
  // DevTools protocol takes a touch's point in CSS pixels from the zoomed view's corner; the page
  // hears it where it is on the page, as a finger on the glass would be.)
  let target = null, point = null, best = 0;
  for (const t of st.board.tiles.filter((t) => !t.isPlaced && !t.removed)) {
    const p = await page.evaluate((x, y) => window.lexi.pagePoint(x, y), t.x, t.y);
    const inView = { x: p.x - zoom.x, y: p.y - zoom.y };
    const margin = Math.min(inView.x, zoom.width - inView.x, inView.y, zoom.height - inView.y);  // to the view's edge
    if (margin > best) [target, point, best] = [t, inView, margin];
  }
  assert.ok(target, "a tile is in sight on the zoomed page");
  await page.touchscreen.tap(point.x, point.y);
  await settle(300);
  st = await state(page);
  assert.deepEqual(st.board.tiles.filter((t) => t.isPlaced && !t.locked).map((t) => t.index), [target.index]);
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1 });
  assert.deepEqual(page.errors, []);
});
