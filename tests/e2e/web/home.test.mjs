// The home screen: the manifest names the app by an id of its own and lists icons a phone can use
// as they are and icons it may crop to its own shape (maskable), each the size it says; a maskable
// icon keeps its whole drawing inside the safe zone (the centred circle of 40% of its size, which
// every mask keeps), so that no mask cuts into it.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { root, buildDir, serveStatic, launchBrowser } from "./harness.mjs";

let server, browser, page;
before(async () => {
  server = await serveStatic(buildDir);
  browser = await launchBrowser();
  page = await browser.newPage();
  await page.goto(server.url + "manifest.webmanifest");
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const manifest = () => JSON.parse(fs.readFileSync(path.join(buildDir, "manifest.webmanifest"), "utf8"));

// An image's pixels, decoded by the browser at size x size.
const pixels = (url, size) => page.evaluate(async (url, size) => {
  const img = new Image();
  img.src = url;
  await img.decode();
  const c = document.createElement("canvas");
  c.width = c.height = size;
  const g = c.getContext("2d");
  g.drawImage(img, 0, 0, size, size);
  return { natural: [img.naturalWidth, img.naturalHeight], data: Array.from(g.getImageData(0, 0, size, size).data) };
}, url, size);

test("the manifest has an id and icons of 192 and 512 pixels for any use and maskable, each its size", async () => {
  const m = manifest();
  assert.equal(m.id, "/lexi-maestro");
  for (const purpose of ["any", "maskable"])
    for (const size of ["192x192", "512x512"])
      assert.ok(m.icons.some((i) => i.purpose === purpose && i.sizes === size), `a ${purpose} icon of ${size}`);
  for (const icon of m.icons) {
    const n = Number(icon.sizes.split("x")[0]);
    const { natural } = await pixels(new URL(icon.src, server.url).href, n);
    assert.deepEqual(natural, [n, n], icon.src);
  }
});

test("the maskable icon draws nothing outside the safe zone, and its drawing is inside it", async () => {
  const size = 512, safe = 0.4 * size;
  const icon = manifest().icons.find((i) => i.purpose === "maskable" && i.sizes === "512x512");
  const shipped = (await pixels(new URL(icon.src, server.url).href, size)).data;
  // The same icon without its drawing: the sky alone.
  const svg = fs.readFileSync(path.join(root, "tools", "art", "svg", "icon-maskable.svg"), "utf8");
  const sky = svg.replace(/<g id="drawing"[\s\S]*<\/g>(?=\s*<\/svg>)/, "");
  assert.notEqual(sky, svg, "the drawing is the group with the id \"drawing\"");
  const bare = (await pixels("data:image/svg+xml;base64," + Buffer.from(sky).toString("base64"), size)).data;
  let outside = 0, inside = 0;
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const i = 4 * (y * size + x);
      const d = Math.max(...[0, 1, 2].map((k) => Math.abs(shipped[i + k] - bare[i + k])));
      // Two renderers draw the same gradient a step or two apart.
      if (d > 8) Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > safe ? ++outside : ++inside;
    }
  assert.equal(outside, 0, `${outside} pixels of the drawing outside the safe zone`);
  assert.ok(inside > 0.2 * Math.PI * safe * safe, `the drawing covers ${inside} pixels of the safe zone`);
});
