// What a first visit fetches, and when: the bytes before the first frame under the cap, the image
// scale each kind of screen draws fetched first and alone, another scale fetched when a change of
// screen asks for it, and the sounds fetched after the first frame and decoded whole.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { root, buildDir, serveStatic, launchBrowser, openPhone, command, phone } from "./harness.mjs";

// At most this much on the wire (compressed as a host sends it) before the first frame.
export const firstFrameCap = 1.2 * 1024 * 1024;

let server, browser;
before(async () => {
  server = await serveStatic(buildDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function freshPage(viewport = phone, userAgent) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await openPhone(browser, server.url + "?clock=1700000000", { page, viewport, ...(userAgent ? { userAgent } : {}) });
  await page.waitForFunction("window.lexi.firstFrameAt !== null");
  page.context_ = context;
  return page;
}

// Every response of the page so far (the page itself first), with its compressed size and when
// it ended, on the page's clock.
const responses = (page) => page.evaluate(() => [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")]
  .map((e) => ({ path: new URL(e.name).pathname, bytes: e.encodedBodySize, end: e.responseEnd, start: e.startTime })));

const imagePacks = (list) => list.map((r) => /\/data\/images-(\w+)\./.exec(r.path)?.[1]).filter(Boolean);

test("a first visit fetches at most 1.2 MiB before the first frame, and the sounds only after it", async () => {
  const page = await freshPage();
  await command(page, { cmd: "wait", ms: 1500 });
  const first = await page.evaluate("window.lexi.firstFrameAt");
  const list = await responses(page);
  const before = list.filter((r) => r.end <= first);
  const bytes = before.reduce((a, r) => a + r.bytes, 0);
  console.log(`first visit before the first frame: ${(bytes / 1048576).toFixed(2)} MiB in ${before.length} responses: ` +
    before.map((r) => `${r.path} ${r.bytes}`).join(", "));
  assert.ok(bytes > 0 && bytes <= firstFrameCap, `${bytes} bytes before the first frame`);
  const sounds = list.filter((r) => r.path.includes("/data/sounds."));
  assert.equal(sounds.length > 0, true, "the sounds are fetched");
  assert.ok(sounds.every((r) => r.start >= first), "the sounds are asked for after the first frame");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

// The screens and the scale the game draws at on each: content size fitted into the canvas's
// pixels (320x570 into 720x1280 is 2.25).
const screens = [
  { name: "a phone at 2x", viewport: phone, scale: "2x" },
  { name: "a tall phone at 2.625x", viewport: { ...phone, width: 412, height: 915, deviceScaleFactor: 2.625 }, scale: "2x" },
  { name: "a tablet at 2x", viewport: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, scale: "4x",
    userAgent: "Mozilla/5.0 (Linux; Android 14; Tablet) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Safari/537.36" },
  { name: "an iPhone at 3x", viewport: { ...phone, width: 390, height: 844, deviceScaleFactor: 3 }, scale: "2x",
    userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1" },
  { name: "a desktop window at 1x", viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, scale: "1x" },
];
for (const s of screens) {
  test(`${s.name} fetches the ${s.scale} images before the first frame and no others`, async () => {
    const page = await freshPage(s.viewport, s.userAgent);
    // The main menu with the welcome, then the help pages: every picture of them has been drawn.
    await command(page, { cmd: "wait", ms: 800 });
    await command(page, { cmd: "alert", button: 1 });
    await command(page, { cmd: "wait", ms: 1200 });
    const first = await page.evaluate("window.lexi.firstFrameAt");
    const list = await responses(page);
    assert.deepEqual(imagePacks(list), [s.scale], "the one scale the game draws at");
    assert.ok(list.find((r) => r.path.includes(`/data/images-${s.scale}.`)).end <= first, "fetched before the first frame");
    assert.deepEqual(page.errors, []);
    await page.context_.close();
  });
}

test("a window made sharper (the page zoomed) fetches the larger images and draws with them", async () => {
  const window = { width: 1280, height: 800, deviceScaleFactor: 1 };
  const page = await freshPage(window);
  await command(page, { cmd: "wait", ms: 500 });
  assert.deepEqual(imagePacks(await responses(page)), ["1x"]);
  // A slow answer: the new size is drawn (with the 1x images) and the page is still before they come.
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 2500, downloadThroughput: -1, uploadThroughput: -1 });
  await page.setViewport({ ...window, deviceScaleFactor: 2 });
  await page.waitForFunction(() => document.getElementById("canvas").width === 2560);
  // The new size drawn, then no frame for half a second: the page sits still.
  let frames = -1;
  for (let now; (now = await page.evaluate("window.lexi.frames")) !== frames;) frames = now, await new Promise((r) => setTimeout(r, 500));
  assert.equal(await page.evaluate(() => Module.lexiImages.loaded["@2x"]), undefined, "not there yet");
  await page.waitForFunction(() => Module.lexiImages.loaded["@2x"], { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 300));  // no command: one would have the page draw anyway
  assert.deepEqual(imagePacks(await responses(page)), ["1x", "2x"]);
  assert.ok((await page.evaluate("window.lexi.frames")) > frames, "drawn again once they are there");
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});

// The length of a PCM WAV file's sound, in seconds.
function wavSeconds(file) {
  const b = fs.readFileSync(file);
  let at = 12, rate = 0, frameBytes = 0;
  while (at + 8 <= b.length) {
    const id = b.toString("ascii", at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === "fmt ") rate = b.readUInt32LE(at + 12), frameBytes = b.readUInt16LE(at + 20);
    if (id === "data") return size / frameBytes / rate;
    at += 8 + size + (size & 1);
  }
  throw new Error(`no sound data in ${file}`);
}

test("every sound decodes in the browser as long as the desktop's WAV, with no silence added", async () => {
  const page = await freshPage();
  await page.waitForFunction(() => Module.lexiAudio.buffers.filter(Boolean).length === 13, { timeout: 10000 });
  const decoded = await page.evaluate(() => Object.fromEntries(Module.lexiAudio.files.map((f, i) => [f, Module.lexiAudio.buffers[i].duration]).filter(Boolean)));
  const wavs = fs.readdirSync(path.join(root, "sounds")).filter((f) => f.endsWith(".wav")).sort();
  assert.equal(wavs.length, 13);
  for (const wav of wavs) {
    const want = wavSeconds(path.join(root, "sounds", wav)), got = decoded[`sounds/${wav.replace(/\.wav$/, ".mp3")}`];
    // An MP3 encoder's delay is 25 ms of silence before the sound, which a click would be late by.
    assert.ok(Math.abs(got - want) < 0.005, `${wav}: ${want.toFixed(3)} s, decoded ${got}`);
  }
  assert.deepEqual(page.errors, []);
  await page.context_.close();
});
