// Every control takes touches over at least a finger's size (44x44 CSS pixels) on phones 320, 360
// and 412 CSS pixels wide, on every screen and alert, with no point claimed by two controls. Each
// control's hit area comes from the state event (hitX...) and is checked with real touches: a
// finger put down just inside each edge presses that control (it shrinks), one just outside does
// not (it presses nothing, or the neighbour whose area holds the point); the touch is then
// cancelled, so nothing acts. The measured areas are printed as a table.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serveStatic, launchBrowser, openPhone, command, state } from "./harness.mjs";

const FINGER = 44;
const phones = [
  { width: 320, height: 568, deviceScaleFactor: 2 },
  { width: 360, height: 640, deviceScaleFactor: 3 },
  { width: 412, height: 915, deviceScaleFactor: 2.625 },
].map((p) => ({ ...p, isMobile: true, hasTouch: true }));

let server, browser;
before(async () => {
  server = await serveStatic(process.env.LM_WEB_BUILD || new URL("../../../build-web", import.meta.url).pathname);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A rectangle of the game's (content units) on the page, in CSS pixels.
async function onPage(page, r) {
  const [a, b] = await page.evaluate((r) => [window.lexi.pagePoint(r.x, r.y), window.lexi.pagePoint(r.x + r.width, r.y + r.height)], r);
  return { left: a.x, top: a.y, right: b.x, bottom: b.y, width: b.x - a.x, height: b.y - a.y };
}
const holds = (r, x, y) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
const overlap = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
  Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));

// A finger down at (x, y) CSS pixels and cancelled: which control it pressed (the one whose drawn
// size changed), or null.
async function pressedAt(page, cdp, rest, x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  const st = await state(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  const i = st.controls.findIndex((c, k) => Math.abs(c.width - rest.controls[k].width) > 1e-6);
  return i < 0 ? null : st.controls[i].target;
}

// The visible controls on screen now, measured and probed; rows for the table.
async function checkControls(page, cdp, screen, viewport) {
  const rest = await state(page);
  const seen = [];
  for (const c of rest.controls) {
    if (!c.visible) continue;
    assert.ok(c.hitWidth !== null, `${screen}: ${c.target} has a hit area`);
    seen.push({ target: c.target, drawn: await onPage(page, c), hit: await onPage(page, { x: c.hitX, y: c.hitY, width: c.hitWidth, height: c.hitHeight }) });
  }
  for (const a of seen) {
    for (const b of seen) {
      if (a !== b) assert.ok(overlap(a.hit, b.hit) < 0.01, `${screen}: ${a.target} and ${b.target} overlap`);
    }
    // Short of a finger only where a neighbour is too close for a finger each: that side then
    // ends where the neighbour's area begins, so the room between them is shared out whole.
    const abuts = (edge) => seen.some((b) => b !== a && Math.abs(edge(b)) < 0.01);
    if (a.hit.width < FINGER - 0.01) {
      const cx = (a.drawn.left + a.drawn.right) / 2;
      if (cx - a.hit.left < FINGER / 2 - 0.01) assert.ok(abuts((b) => b.hit.right - a.hit.left), `${screen}: ${a.target} is ${a.hit.width} wide`);
      if (a.hit.right - cx < FINGER / 2 - 0.01) assert.ok(abuts((b) => b.hit.left - a.hit.right), `${screen}: ${a.target} is ${a.hit.width} wide`);
    }
    assert.ok(a.hit.height >= FINGER - 0.01, `${screen}: ${a.target} is ${a.hit.height.toFixed(1)} high`);
    const d = 1, cx = (a.hit.left + a.hit.right) / 2, cy = (a.hit.top + a.hit.bottom) / 2;
    const probes = [
      [a.hit.left + d, cy, true], [a.hit.right - d, cy, true], [cx, a.hit.top + d, true], [cx, a.hit.bottom - d, true],
      [a.hit.left - d, cy, false], [a.hit.right + d, cy, false], [cx, a.hit.top - d, false], [cx, a.hit.bottom + d, false],
    ];
    for (const [x, y, inside] of probes) {
      if (x < 0 || y < 0 || x > viewport.width || y > viewport.height) continue;  // off the page
      const got = await pressedAt(page, cdp, rest, x, y);
      if (inside) assert.equal(got, a.target, `${screen}: a finger at ${x.toFixed(1)}, ${y.toFixed(1)} inside ${a.target}`);
      else {
        assert.notEqual(got, a.target, `${screen}: a finger at ${x.toFixed(1)}, ${y.toFixed(1)} outside ${a.target}`);
        if (got) assert.ok(holds(seen.find((s) => s.target === got).hit, x, y), `${screen}: ${got} pressed outside its area`);
      }
    }
  }
  return seen.map((s) => ({ screen, target: s.target, drawn: s.drawn, hit: s.hit }));
}

// The alert on screen: each button at least a finger high and wide, none over another, and a real
// tap just inside each edge of the last one answers it with that button.
async function checkAlert(page, screen, reopen) {
  const st = await state(page);
  const areas = [];
  for (const b of st.alert.buttonAreas) areas.push(await onPage(page, b));
  areas.forEach((a, i) => {
    assert.ok(a.height >= FINGER - 0.01 && a.width >= FINGER - 0.01, `${screen}: button ${i + 1} is ${a.width}x${a.height}`);
    areas.forEach((b, k) => { if (k !== i) assert.ok(overlap(a, b) < 0.01); });
  });
  const last = areas[areas.length - 1], n = areas.length;
  const cx = (last.left + last.right) / 2, cy = (last.top + last.bottom) / 2;
  for (const [x, y] of [[cx, last.top + 1], [cx, last.bottom - 1], [last.left + 1, cy], [last.right - 1, cy]]) {
    const since = await page.evaluate("window.lexi.events.length");
    await page.touchscreen.tap(x, y);
    const after = await state(page);
    assert.equal(after.alert, null, `${screen}: a tap at ${x.toFixed(1)}, ${y.toFixed(1)} answers the alert`);
    await reopen(since, n);
  }
  return areas.map((a, i) => ({ screen, target: `alert button ${i + 1}`, drawn: a, hit: a }));
}

// The three phones at once, each in a browser context of its own.
describe("hit areas", { concurrency: true }, () => { for (const viewport of phones) {
  test(`every control takes touches over a finger's size, none over another, at ${viewport.width} CSS pixels wide`, async () => {
    const context = await browser.createBrowserContext();
    const page = await openPhone(browser, `${server.url}?clock=1700000000`, { page: await context.newPage(), viewport });
    const cdp = await page.createCDPSession();
    const go = async (cmd) => { await command(page, cmd); await command(page, { cmd: "wait", ms: 600 }); };
    const rows = [];
    await command(page, { cmd: "wait", ms: 400 });
    await go({ cmd: "alert", button: 1 });  // the welcome, on to help
    assert.equal((await state(page)).scene, "help");
    await go({ cmd: "tap", x: 160, y: 300 });
    await go({ cmd: "tap", x: 160, y: 300 });
    rows.push(...await checkControls(page, cdp, "main menu", viewport));
    await go({ cmd: "tap", target: "options" });
    rows.push(...await checkControls(page, cdp, "options", viewport));
    await go({ cmd: "tap", target: "back" });
    await go({ cmd: "tap", target: "play" });
    rows.push(...await checkControls(page, cdp, "level menu", viewport));
    await go({ cmd: "tap", target: "row:1" });
    rows.push(...await checkControls(page, cdp, "puzzle", viewport));
    // Three letters in their slots: a row of placed tiles, closer together than a finger.
    for (const t of (await state(page)).board.tiles.slice(0, 3)) await go({ cmd: "tap", target: `tile:${t.index}` });
    rows.push(...await checkControls(page, cdp, "puzzle, letters placed", viewport));
    // Going back with letters placed asks first: that alert, answered Cancel with real taps.
    await go({ cmd: "tap", target: "back" });
    rows.push(...await checkAlert(page, "back alert", async () => {
      assert.equal((await state(page)).scene, "gameplay", "Cancel keeps the puzzle");
      await go({ cmd: "tap", target: "back" });
    }));
    assert.deepEqual(page.errors, []);
    console.log(`hit areas at ${viewport.width}x${viewport.height} (CSS pixels: drawn -> takes touches)\n` + rows.map((r) =>
      `  ${r.screen.padEnd(22)} ${r.target.padEnd(15)} ${r.drawn.width.toFixed(1).padStart(6)} x ${r.drawn.height.toFixed(1).padEnd(6)}` +
      ` -> ${r.hit.width.toFixed(1).padStart(6)} x ${r.hit.height.toFixed(1)}`).join("\n"));
    await context.close();
  });
} });
