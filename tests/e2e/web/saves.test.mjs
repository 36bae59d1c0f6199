// Saving in the browser when the browser will not keep the saves: its storage full, a private
// window, the site's data cleared while the page is open, a storage that never answers. The player
// is told once and why, touches are never held for long, and once the browser keeps saves again
// everything played meanwhile is stored. And two tabs of the game: the second says the game is open
// in the other, saves nothing over it, and plays once the first has closed.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  serveStatic, launchBrowser, openPhone, command, state, touchAt, control, waitForEvent, started, phone, phoneAgent,
} from "./harness.mjs";

let server, browser, origin;
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || new URL("../../../build-web", import.meta.url).pathname);
  origin = new URL(server.url).origin;
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const notSaved = (e) => e.event === "alert" && e.title === "Progress Not Saved";
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
// How long the page may hold a touch for a save the browser does not answer, and some slack for a
// slow machine's frames.
const holdBound = 5000 + 3000;
// A page that holds input for ever fails its test rather than hanging the run.
const bounded = { timeout: 90000 };

// Real touches anywhere on the help pages until the main menu is back.
async function touchThroughHelp(page) {
  for (let i = 0; i < 10 && (await state(page)).scene === "help"; ++i) {
    await touchAt(page, 160, 300);
    await command(page, { cmd: "wait", ms: 700 });
  }
  assert.equal((await state(page)).scene, "mainmenu");
}

// Scripts put in the page before the game's, standing in for what a browser does of itself.
// Firefox in a private window (before version 115) refuses to open any database: InvalidStateError.
function privateWindow() {
  const open = IDBFactory.prototype.open;
  window.lmRefuse = true;
  IDBFactory.prototype.open = function (...args) {
    if (!window.lmRefuse) return open.apply(this, args);
    const req = { error: new DOMException("A mutation operation was attempted on a database that did not allow mutations.", "InvalidStateError") };
    setTimeout(() => req.onerror?.({ target: req, preventDefault() {} }), 0);
    return req;
  };
}
// A storage that takes a change and never says whether it kept it.
function storageThatNeverAnswers() {
  const transaction = IDBDatabase.prototype.transaction;
  window.lmRefuse = true;
  IDBDatabase.prototype.transaction = function (names, mode) {
    if (!window.lmRefuse || mode !== "readwrite") return transaction.call(this, names, mode);
    const request = () => ({});
    const store = { index: () => ({ openKeyCursor: request }), put: request, delete: request };
    return { objectStore: () => store, abort() {} };
  };
}

const refusals = [
  {
    name: "the browser's storage is full",
    says: /\(this browser has no more room for it\)\. Free some space on this device\./,
    // Chromium's own quota for the site, a byte: every write fails with QuotaExceededError.
    beforeLoad: (cdp) => cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 }),
    restore: (cdp) => cdp.send("Storage.overrideQuotaForOrigin", { origin }),
  },
  {
    name: "a private window keeps nothing",
    says: /\(this browser keeps nothing for this site, as in a private window\)\. To keep your progress, play in a normal window\./,
    script: privateWindow,
  },
  {
    name: "the site's data is cleared while the page is open",
    says: /\(this site's data was cleared in the browser\)\. You can play on/,
    // Storage is there again at once: the save after the one that failed stores everything.
    backAtOnce: true,
    whenStarted: (cdp) => cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" }),
  },
  {
    name: "the browser's storage never answers",
    says: /\(the browser's storage does not answer\)\. You can play on/,
    script: storageThatNeverAnswers,
  },
];

for (const c of refusals) {
  test(`when ${c.name}, the player is told once, touches are not held, and the progress is stored once it can be`, bounded, async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    if (c.beforeLoad) await c.beforeLoad(cdp);
    const script = c.script ? await page.evaluateOnNewDocument(c.script) : null;
    await openPhone(browser, server.url + "?clock=1700000000", { page });
    await waitForEvent(page, (e) => e.event === "alert");
    if (c.whenStarted) {
      assert.equal(await page.evaluate(() => window.lexi.whenSaved()), true, "stored before the data is cleared");
      await c.whenStarted(cdp);
    }

    // The alerts as they come: the welcome (answered at once, whatever its save does) and the
    // notice, before it or after it.
    const titles = [];
    const since = Date.now();
    while (titles.length < 2) {
      assert.ok(Date.now() - since < 2 * holdBound, `only ${titles.join(", ")} came`);
      const st = await state(page);
      if (!st.alert) {
        await command(page, { cmd: "wait", ms: 200 });
        continue;
      }
      titles.push(st.alert.title);
      if (st.alert.title === "Progress Not Saved") assert.match(st.alert.message, c.says);
      const answered = Date.now();
      await command(page, { cmd: "alert", button: 1 });
      assert.ok(Date.now() - answered < holdBound, `an answer waited ${Date.now() - answered} ms`);
    }
    assert.deepEqual(titles.sort(), ["Progress Not Saved", "Welcome!"]);

    // The game answers real touches at once, and a change that cannot be stored is not told again.
    const held = Date.now();
    await touchThroughHelp(page);
    const menu = await state(page);
    await touchAt(page, ...Object.values(control(menu, "sound")));
    await command(page, { cmd: "wait", ms: 300 });
    assert.equal((await state(page)).store.sound, false, "the touch was taken");
    assert.ok(Date.now() - held < holdBound, `the touches took ${Date.now() - held} ms`);
    assert.equal(await page.evaluate(() => window.lexi.whenSaved()), !!c.backAtOnce, "whether the browser stored it");
    await command(page, { cmd: "wait", ms: 500 });
    assert.equal(await page.evaluate((fn) => window.lexi.events.filter(eval(fn)).length, `(${notSaved})`), 1, "told once");

    // The browser keeps saves again: the next save stores all that was played meanwhile.
    if (c.restore) await c.restore(cdp);
    if (script) {
      await page.removeScriptToEvaluateOnNewDocument(script.identifier);
      await page.evaluate(() => { window.lmRefuse = false; });
    }
    await command(page, { cmd: "suspend" });
    await command(page, { cmd: "resume" });
    assert.equal(await page.evaluate(() => window.lexi.whenSaved()), true, "stored once the browser keeps it");
    const played = (await state(page)).store;
    await page.reload({ waitUntil: "load" });
    await started(page);
    await command(page, { cmd: "wait", ms: 500 });
    const back = await state(page);
    assert.equal(back.store.sound, false);
    assert.equal(back.store.showedTutorial, true);
    assert.equal(back.store.numOpens, played.numOpens + 1);
    assert.equal(back.alert, null, `shown after the reload: ${JSON.stringify(back.alert)}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

// A storage that does not answer while the page reads it, as it opens.
function storageThatNeverAnswersAReader() {
  const transaction = IDBDatabase.prototype.transaction;
  window.lmRefuse = true;
  IDBDatabase.prototype.transaction = function (names, mode) {
    if (!window.lmRefuse || mode === "readwrite") return transaction.call(this, names, mode);
    return { objectStore: () => ({ openCursor: () => ({}) }), abort() {} };
  };
}

test("a saved game the page could not read as it opened is never written over, and a reload plays on from it", bounded, async () => {
  const context = await browser.createBrowserContext();
  const page = await openPhone(browser, server.url + "?clock=1700000000", { page: await context.newPage() });
  await waitForEvent(page, (e) => e.event === "alert" && e.title === "Welcome!");
  await command(page, { cmd: "alert", button: 1 });
  assert.equal(await page.evaluate(() => window.lexi.whenSaved()), true);
  const saved = (await state(page)).store;

  const script = await page.evaluateOnNewDocument(storageThatNeverAnswersAReader);
  await page.reload({ waitUntil: "load" });
  await started(page);
  // Played from the start, and told so on the main menu before the welcome.
  const told = await waitForEvent(page, (e) => e.event === "alert");
  assert.equal(told.title, "Progress Not Saved");
  assert.match(told.message, /\(the browser's storage does not answer\)/);
  await command(page, { cmd: "alert", button: 1 });
  assert.equal((await state(page)).store.showedTutorial, false);

  // The browser answers again: the saves still leave what it holds alone.
  await page.removeScriptToEvaluateOnNewDocument(script.identifier);
  await page.evaluate(() => { window.lmRefuse = false; });
  await command(page, { cmd: "suspend" });
  await command(page, { cmd: "resume" });
  assert.equal(await page.evaluate(() => window.lexi.whenSaved()), false);
  assert.equal(await page.evaluate((fn) => window.lexi.events.filter(eval(fn)).length, `(${notSaved})`), 1, "told once");
  await page.reload({ waitUntil: "load" });
  await started(page);
  await command(page, { cmd: "wait", ms: 500 });
  const back = await state(page);
  assert.equal(back.store.showedTutorial, true);
  assert.equal(back.store.numOpens, saved.numOpens + 1);
  assert.equal(back.alert, null);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A tab of the game that finds it open in another: the page's message, and the game not started.
async function openAnother(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.emulate({ viewport: phone, userAgent: phoneAgent });
  await page.goto(server.url + "?clock=1700000000", { waitUntil: "load" });
  await told(page);
  return page;
}

async function told(page) {
  await page.waitForFunction(() => document.getElementById("elsewhere").className === "shown", { polling: 200, timeout: 15000 });
  assert.match(await page.$eval("#elsewhere", (e) => e.innerText), /Already Open[\s\S]*open in another tab/);
  const waiting = await page.evaluate(() => Promise.race([window.lexi.ready.then(() => "started"), new Promise((r) => setTimeout(() => r("waiting"), 300))]));
  assert.equal(waiting, "waiting", "the game did not start");
}

async function playHere(page) {
  const r = await page.$eval("#elsewhere button", (b) => { const r = b.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.touchscreen.tap(r.x, r.y);
}

// What the site's database holds: each saved file's text.
function stored(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open("/save");
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, out = {};
      const cursor = db.transaction(["FILE_DATA"]).objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        if (c.value.contents) out[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }));
}

async function solvePuzzleOne(page) {
  await command(page, { cmd: "alert", button: 1 });
  await touchThroughHelp(page);
  await command(page, { cmd: "tap", target: "play" });
  await command(page, { cmd: "wait", ms: 800 });
  if ((await state(page)).scene === "levelmenu") await command(page, { cmd: "tap", target: "row:1" }), await command(page, { cmd: "wait", ms: 800 });
  await command(page, { cmd: "tap", target: "solve" });
  await command(page, { cmd: "alert", button: 1 });
  await command(page, { cmd: "wait", ms: 1500 });
  const st = await state(page);
  assert.equal(st.progress.puzzlesCompleted, 1);
  return st;
}

test("a second tab says the game is open in another, saves nothing over it, and plays once that one has closed", bounded, async () => {
  const context = await browser.createBrowserContext();
  const first = await openPhone(browser, server.url + "?clock=1700000000", { page: await context.newPage() });
  const second = await openAnother(context);

  // The first tab plays on and saves; the second one has neither read nor written the database.
  await first.bringToFront();
  const played = await solvePuzzleOne(first);
  await first.evaluate(() => window.lexi.whenSaved());
  const kept = await stored(first);
  assert.deepEqual(await second.evaluate(() => [Module.lexiSaves.db, Module.lexiSaves.read]), [null, false]);
  const third = await openAnother(context);

  // Closed (a reload would take the lock back), the first tab lets the others offer to play here.
  await first.close({ runBeforeUnload: true });
  // Polled by time: a tab in the background draws no frames.
  for (const page of [second, third])
    await page.waitForFunction(() => document.getElementById("elsewhere").className === "shown free", { polling: 200, timeout: 5000 });
  await second.bringToFront();
  await playHere(second);
  await started(second);
  await command(second, { cmd: "wait", ms: 500 });
  const taken = await state(second);
  assert.equal(taken.progress.coins, played.progress.coins, "the first tab's progress");
  assert.equal(taken.progress.puzzlesCompleted, 1);
  // The last tab is too late: the game is open in the second now.
  await third.bringToFront();
  await playHere(third);
  await told(third);

  // The second tab plays and saves; closed, it lets a reload of the third play on from there.
  await second.bringToFront();
  await touchAt(second, ...Object.values(control(taken, "sound")));
  await command(second, { cmd: "wait", ms: 300 });
  assert.equal(await second.evaluate(() => window.lexi.whenSaved()), true);
  assert.notDeepEqual(await stored(second), kept);
  // Closing with its unload handlers run does not wait for the tab to be gone, and the browser
  // lets the game go a moment after that: until the third tab sees it free, a reload there would
  // find it still open elsewhere.
  await second.close({ runBeforeUnload: true });
  await third.waitForFunction(() => document.getElementById("elsewhere").className === "shown free", { polling: 200, timeout: 5000 });
  await third.bringToFront();
  await third.reload({ waitUntil: "load" });
  await started(third);
  await command(third, { cmd: "wait", ms: 500 });
  const last = await state(third);
  assert.equal(last.store.sound, false, "the second tab's save");
  assert.equal(last.progress.puzzlesCompleted, 1);
  assert.equal(await third.evaluate(() => document.getElementById("elsewhere").className), "");
  for (const page of [second, third]) assert.deepEqual(page.errors, []);
  await context.close();
});
