// The browser build's screenshots for the README, taken in headless Chromium on a phone (360x640
// CSS pixels at device pixel ratio 2, touch): the welcome, the main menu, a fresh puzzle and the
// puzzle just solved with real touches, written at the phone's size in CSS pixels
// (docs/screenshots/web-<screen>-360x640.png) and, at its device pixels, beside them in OUT_DIR.
// Usage: node tools/screenshots/web.mjs [OUT_DIR]   (the build from scripts/web.sh, LM_WEB_BUILD)
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { root, buildDir, serveStatic, launchBrowser, openPhone, command, state, touchAt, control, answerTiles, waitForEvent } from "../../tests/e2e/web/harness.mjs";

const out = process.argv[2] || path.join(root, "docs", "screenshots");
fs.mkdirSync(out, { recursive: true });

const server = await serveStatic(buildDir);
const browser = await launchBrowser();
try {
  const page = await openPhone(browser, `${server.url}?clock=1700000000`);
  const shot = async (name) => {
    const big = path.join(out, `web-${name}-720x1280.png`);
    await page.screenshot({ path: big });
    // The page at the phone's own size (what a person sees), halved with ImageMagick.
    execFileSync("convert", [big, "-filter", "Lanczos", "-resize", "50%", "-strip", path.join(out, `web-${name}-360x640.png`)]);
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
  console.log(`written: ${out}/web-{welcome,mainmenu,puzzle,solved}-360x640.png`);
} finally {
  await browser.close();
  await server.close();
}
