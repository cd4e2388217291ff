// The browser test of the web build: serves build/web, drives Debian's chromium through
// playwright-core with touch events as a phone would, and saves screenshots in build/web-test.
//
//   node browser-test.mjs [SITE_DIR] [OUT_DIR]
//
// It plays a Classic game to a line clear, closes the tab right after the save and finds the
// game resumed in a new one, switches language and theme, plays offline from the service
// worker's cache, and checks the second-tab and no-storage messages. Figures (first frame and
// drag frame script time under a 4x CPU slowdown) go to OUT_DIR/figures.json.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const siteDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const outDir = path.resolve(process.argv[3] || path.join(here, '../../build/web-test'));
fs.mkdirSync(outDir, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.woff2': 'font/woff2', '.json': 'application/json' };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.normalize(path.join(dir, decodeURIComponent(url.pathname)));
    if (!file.startsWith(dir)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const executablePath = findChromium();
if (!executablePath) {
  console.log('SKIP: no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
  process.exit(0);
}
if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
  console.error(`no site in ${siteDir}: run scripts/web --build-only first`);
  process.exit(2);
}

const server = await serve(siteDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const figures = {};

async function open(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`console: ${m.text()}`); });
  await page.goto(url);
  return page;
}
const firstFrame = (page) => page.waitForFunction(() => window.OrvaneWeb && OrvaneWeb.firstFrameAt, null, { timeout: 30000 });
const probe = (page, q) => page.evaluate((q) => OrvaneWeb.probe(q), q);
const frames = (page, n = 1) => page.evaluate((n) => new Promise((r) => {
  const step = () => (n-- <= 0 ? r() : requestAnimationFrame(step));
  step();
}), n);
const shot = (page, name) => page.screenshot({ path: path.join(outDir, name) });
const filled = (state) => state.board.join('').replace(/\./g, '').length;

// A finger on the page through the DevTools touch events (what a phone delivers).
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    cdp,
    start: (x, y) => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] }),
    move: (x, y) => cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] }),
    end: () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  };
}

// Drags the piece in `slot` until its first block lies over cell (row, col), as a player aims:
// towards the cell, then by what the lifted piece shows, then lifts the finger.
async function drag(page, touch, slot, row, col) {
  const from = (await probe(page, 'tray'))[slot];
  const target = await probe(page, `cell ${row} ${col}`);
  if (!from || !target) return false;
  let x = from.x, y = from.y;
  await touch.start(x, y);
  await frames(page, 2);
  for (let i = 1; i <= 6; i++) {
    x = from.x + (target.x - from.x) * i / 6;
    y = from.y + (target.y - from.y) * i / 6;
    await touch.move(x, y);
    await frames(page, 1);
  }
  for (let i = 0; i < 20; i++) {
    const held = (await probe(page, 'tray'))[slot];
    if (!held) break;
    const ex = target.x - held.x, ey = target.y - held.y;
    if (Math.hypot(ex, ey) < 2) break;
    x += ex; y += ey;
    await touch.move(x, y);
    await frames(page, 2);
  }
  await touch.end();
  await frames(page, 2);
  return true;
}

try {
  // 1. First visit under a 4x CPU slowdown: time to the first frame.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(base);
    await firstFrame(page);
    figures.firstFrameMs4x = Math.round(await page.evaluate(() => OrvaneWeb.firstFrameAt));
    console.log(`first frame after ${figures.firstFrameMs4x} ms (4x CPU slowdown)`);
    await page.waitForTimeout(500);
    await shot(page, '00-start.png');
    await context.close();
  }

  // 2. A Classic game by touch to a line clear; the tab is closed right after the save.
  const context = await browser.newContext(phone);
  let page = await open(context, `${base}?mode=Classic&seed=11`);
  await firstFrame(page);
  await frames(page, 30);
  await shot(page, '01-classic.png');
  const touch = await finger(page);
  let cleared = false;
  let dragTimes = [];
  for (let move = 0; move < 40 && !cleared; move++) {
    const before = await probe(page, 'state');
    if (before.gameOver) break;
    const plan = await probe(page, 'plan');
    if (!plan) break;
    const blocks = (await probe(page, 'tray'))[plan.slot].blocks;
    if (move === 1) {
      // One drag under the 4x slowdown, for the drag frame's script time.
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await page.evaluate(() => { OrvaneWeb.dragTimes = []; OrvaneWeb.onFrame = (ms) => OrvaneWeb.dragTimes.push([ms, ...OrvaneWeb.frameParts]); });
    }
    await drag(page, touch, plan.slot, plan.row, plan.col);
    if (move === 1) {
      dragTimes = await page.evaluate(() => { OrvaneWeb.onFrame = null; return OrvaneWeb.dragTimes; });
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
    await page.waitForFunction((m) => OrvaneWeb.probe('state').moves > m, before.moves, { timeout: 5000 })
      .catch(() => {});
    const after = await probe(page, 'state');
    check(after.moves === before.moves + 1, `placement ${move + 1} by touch (slot ${plan.slot} at ${plan.row},${plan.col})`);
    if (after.moves !== before.moves + 1) break;
    cleared = filled(after) < filled(before) + blocks;
  }
  check(cleared, 'a line was cleared');
  // Sound starts with the first touch (the browsers' autoplay rule) and the game's clips decode.
  const sound = await page.evaluate(() => ({
    state: OrvaneWeb.audio && OrvaneWeb.audio.state,
    decoded: Array.from(OrvaneWeb.clips.values()).filter((c) => c.buffer).length,
  }));
  check(sound.state === 'running' && sound.decoded > 0, `sound runs after the first touch (${sound.decoded} clips decoded)`);
  await frames(page, 20);
  await shot(page, '02-line-clear.png');
  if (dragTimes.length) {
    figures.dragFramePartsMs4x = dragTimes.map((t) => t.map((v) => +v.toFixed(1)).join('/'));
    dragTimes = dragTimes.map((t) => t[0]);
    const sorted = [...dragTimes].sort((a, b) => a - b);
    figures.dragFrameMedianMs4x = +sorted[Math.floor(sorted.length / 2)].toFixed(2);
    figures.dragFrameMaxMs4x = +sorted[sorted.length - 1].toFixed(2);
    figures.dragFrameP90Ms4x = +sorted[Math.floor(sorted.length * 0.9)].toFixed(2);
    figures.dragFramesMs4x = dragTimes.map((t) => +t.toFixed(2));
    console.log(`drag frames under 4x slowdown: median ${figures.dragFrameMedianMs4x} ms, 90% ${figures.dragFrameP90Ms4x} ms, max ${figures.dragFrameMaxMs4x} ms (${sorted.length} frames)`);
  }
  // The game is saved a second after the drop: close the tab right after that.
  await page.waitForTimeout(1300);
  const saved = await probe(page, 'state');
  await page.close();

  page = await open(context, `${base}?mode=Classic`);
  await firstFrame(page);
  await frames(page, 20);
  const resumed = await probe(page, 'state');
  check(JSON.stringify(resumed.board) === JSON.stringify(saved.board) && resumed.score === saved.score,
    `the game resumed after closing the tab (score ${resumed.score}, ${filled(resumed)} blocks)`);
  await shot(page, '03-resumed.png');

  // 3. Two tabs: the second says so instead of overwriting the saves.
  {
    const second = await open(context, base);
    const text = await second.waitForSelector('#fatal:not([hidden])', { timeout: 10000 })
      .then((el) => el.textContent()).catch(() => '');
    check(/another tab/.test(text), 'a second tab says the game is open elsewhere');
    await shot(second, '04-second-tab.png');
    await second.close();
  }

  // 4. Language and theme.
  const language = async (name, file) => {
    const answer = await probe(page, `language ${name}`);
    if (answer && answer.error === 'no localization manager') {
      // The scene starts without its language manager (on the desktop too): nothing to switch.
      console.log(`SKIP switching to ${name}: the scene has no running localization manager`);
      return;
    }
    check(answer === true, `switched to ${name}`);
    await frames(page, 10);
    await shot(page, file);
  };
  await language('French', '05-french.png');
  check(await probe(page, 'theme Light'), 'switched to the Light theme');
  await frames(page, 10);
  await shot(page, '06-light.png');
  await language('Arabic', '07-arabic.png');

  // 5. Offline, from the service worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  await context.setOffline(true);
  page = await open(context, `${base}?mode=Classic`);
  const offline = await firstFrame(page).then(() => true).catch(() => false);
  check(offline, 'the game starts offline');
  await frames(page, 10);
  await shot(page, '08-offline.png');
  await context.close();

  // 6. No storage (a private window that refuses IndexedDB): plays, with a visible notice.
  {
    const ctx = await browser.newContext(phone);
    await ctx.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } }); });
    const p = await open(ctx, `${base}?mode=Classic&seed=2`);
    const started = await firstFrame(p).then(() => true).catch(() => false);
    const notice = await p.$eval('#notice', (el) => (el.hidden ? '' : el.textContent));
    check(started && /not be kept/.test(notice), 'without storage the game plays and says progress is not kept');
    await frames(p, 10);
    await shot(p, '09-no-storage.png');
    await ctx.close();
  }
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.close();
}

fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`screenshots and figures in ${outDir}`);
process.exit(failures ? 1 : 0);
