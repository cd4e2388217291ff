// The browser test of the web build: serves build/web, drives Debian's chromium through
// playwright-core with touch events as a phone would, and saves screenshots in build/web-test.
//
//   node browser-test.mjs [SITE_DIR] [OUT_DIR]
//
// It plays a Classic game to a line clear, closes the tab right after the save and finds the
// game resumed in a new one, switches language and theme, plays offline from the service
// worker's cache, checks the second-tab and no-storage messages, and follows the browser's back
// button through the screens to the quit dialog and out of the game. Figures (first frame and
// drag frame script time under a 4x CPU slowdown, by the wall clock and by the page thread's
// CPU time) go to OUT_DIR/figures.json.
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
  '.pack': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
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

// Waits until `question` answers something other than null (a screen coming in, a list filling).
async function waitProbe(page, question, ms = 8000) {
  const until = Date.now() + ms;
  for (;;) {
    const answer = await probe(page, question);
    if (answer !== null && answer !== false) return answer;
    if (Date.now() > until) return null;
    await page.waitForTimeout(50);
  }
}
// The home screen greets with popups of its own (the daily reward): a player taps them away.
// The reward's Continue button only answers a few seconds after the popup opens (on a slowed,
// loaded machine that can be several tries), so keep tapping until it has gone.
async function dismissPopups(page) {
  let told = false;
  const until = Date.now() + 15000;
  while (Date.now() < until) {
    const at = await waitProbe(page, 'text Continue', 1500);
    if (!at) return;
    if (!told) console.log('  a popup offered "Continue": tapping it away');
    told = true;
    await page.touchscreen.tap(at.x, at.y);
    await frames(page, 30);
    await page.waitForTimeout(300);
  }
  check(false, 'the popup offering "Continue" went away');
}
// True once the tray holds a piece (the game screen is up and dealt).
const dealt = async (page) => (await waitProbe(page, 'tray').then(async () => {
  const until = Date.now() + 8000;
  while (Date.now() < until) {
    if ((await probe(page, 'tray')).some(Boolean)) return true;
    await page.waitForTimeout(50);
  }
  return false;
}));
// Taps what a player sees: an object by name, or a text by its label.
async function tap(page, question, what) {
  const at = await waitProbe(page, question);
  check(at !== null, `tap ${what}`);
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  await frames(page, 30);  // past the screens' input gate and their tweens
  await page.waitForTimeout(300);
  return true;
}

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

// A DevTools trace of the page's own thread, for figures that a loaded machine does not
// distort: a thread's CPU time leaves out the time other programs held the core (the wall
// clock's 90th percentile on a busy machine was mostly that), the slowdown's share stays in.
async function startTrace(cdp) {
  const events = [];
  const onData = (d) => events.push(...d.value);
  cdp.on('Tracing.dataCollected', onData);
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents',
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline', 'blink.user_timing'] } });
  return async () => {
    const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
    await cdp.send('Tracing.end');
    await done;
    cdp.off('Tracing.dataCollected', onData);
    return events;
  };
}
// The page's thread: the one that runs its animation frames.
function pageThread(events) {
  const count = new Map();
  for (const e of events) if (e.name === 'FireAnimationFrame') count.set(`${e.pid}/${e.tid}`, (count.get(`${e.pid}/${e.tid}`) || 0) + 1);
  const best = [...count].sort((a, b) => b[1] - a[1])[0];
  return best ? best[0] : '';
}
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];

// Drags the piece in `slot` until its first block lies over cell (row, col), as a player aims:
// towards the cell, then by what the lifted piece shows, then lifts the finger.
async function drag(page, touch, slot, row, col) {
  // A freshly dealt piece waits beside the screen, then slides into its slot: press it once
  // it rests there (still beside the screen, a press reaches nothing, and the slide that
  // follows looked like a lift).
  let from = null;
  for (let i = 0; i < 60; i++) {
    const a = (await probe(page, 'tray'))[slot];
    await page.waitForTimeout(80);
    const b = (await probe(page, 'tray'))[slot];
    if (a && b && b.resting && Math.hypot(a.x - b.x, a.y - b.y) < 0.1) { from = b; break; }
  }
  const target = await probe(page, `cell ${row} ${col}`);
  if (!from || !target) return false;
  let x = from.press.x, y = from.press.y;
  for (let attempt = 0; ; attempt++) {
    await touch.start(x, y);
    await frames(page, 2);
    await touch.move(x, y - 30);
    await frames(page, 3);
    const lifted = (await probe(page, 'tray'))[slot];
    if (lifted && Math.hypot(lifted.x - from.x, lifted.y - from.y) > 5) break;
    // Not picked up: lift the finger and press again, as a player would.
    console.log(`  the piece in slot ${slot} did not lift (touch reaches ${JSON.stringify(await probe(page, `hit ${x} ${y}`))})`);
    await touch.end();
    if (attempt === 3) return false;
    await page.waitForTimeout(400);
  }
  for (let i = 1; i <= 6; i++) {
    x = from.press.x + (target.x - from.x) * i / 6;
    y = from.press.y + (target.y - from.y) * i / 6;
    await touch.move(x, y);
    await frames(page, 1);
  }
  // The lifted piece follows the finger with a little lag: correct by part of the error and
  // let it settle, so the finger does not overshoot.
  let last = null;
  for (let i = 0; i < 40; i++) {
    await frames(page, 3);
    const held = (await probe(page, 'tray'))[slot];
    if (!held) break;
    const ex = target.x - held.x, ey = target.y - held.y;
    const still = last && Math.hypot(held.x - last.x, held.y - last.y) < 0.5;
    last = held;
    if (process.env.DRAG_TRACE) console.log(`  finger ${x.toFixed(1)},${y.toFixed(1)} piece ${held.x.toFixed(1)},${held.y.toFixed(1)} target ${target.x.toFixed(1)},${target.y.toFixed(1)}`);
    if (Math.hypot(ex, ey) < 3 && still) break;
    if (!still) continue;
    x += ex * 0.8; y += ey * 0.8;
    await touch.move(x, y);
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
    const stopTrace = await startTrace(cdp);
    await page.goto(base);
    await firstFrame(page);
    const at = await page.evaluate(() => OrvaneWeb.firstFrameAt);
    const events = await stopTrace();
    figures.firstFrameMs4x = Math.round(at);
    // The page thread's CPU time from the navigation to the first frame.
    // The navigation that loaded the game's script (the last one before it ran).
    const script = events.find((e) => e.name === 'EvaluateScript' && /orvane\.js/.test((e.args && e.args.data && e.args.data.url) || ''));
    const nav = script && events.filter((e) => e.name === 'navigationStart' && e.pid === script.pid && e.ts < script.ts)
      .map((e) => e.ts).sort((a, b) => b - a)[0];
    if (nav !== undefined) {
      const tasks = events.filter((e) => e.ph === 'X' && e.pid === script.pid && e.tid === script.tid && e.name === 'ThreadControllerImpl::RunTask' &&
        e.ts >= nav && e.ts < nav + at * 1000);
      figures.firstFrameThreadCpuMs4x = Math.round(tasks.reduce((sum, e) => sum + (e.tdur || 0), 0) / 1000);
    }
    await page.waitForFunction(() => OrvaneWeb.completeFrameAt, null, { timeout: 30000 }).catch(() => {});
    figures.completeFrameMs4x = Math.round(await page.evaluate(() => OrvaneWeb.completeFrameAt || 0));
    console.log(`first frame after ${figures.firstFrameMs4x} ms (4x CPU slowdown; ${figures.firstFrameThreadCpuMs4x} ms of the page thread's CPU), every sprite shown after ${figures.completeFrameMs4x} ms`);
    await page.waitForTimeout(500);
    await shot(page, '00-start.png');
    await context.close();
  }

  // 2. From the home screen, a Classic game by touch to a line clear; the tab is closed right
  // after the save.
  const context = await browser.newContext(phone);
  let page = await open(context, `${base}?seed=11`);
  await firstFrame(page);
  await frames(page, 30);
  // A new player's first start: the consent question over the tutorial's first board, then its
  // three steps by touch (each piece in the middle slot), which end in a Classic game.
  await shot(page, '01-tutorial-consent.png');
  await tap(page, 'text Not Now', 'Not Now on the consent question');
  {
    const touch = await finger(page);
    for (const [step, row, col] of [[1, 4, 4], [2, 6, 6], [3, 4, 5]]) {
      const shown = await page.waitForFunction(
        (s) => { const t = OrvaneWeb.probe('state').tutorial; return t && t.step === s; }, step,
        { timeout: 8000 }).then(() => true, () => false);
      check(shown, `tutorial step ${step} shown`);
      // The step's piece waits a moment before it slides in: let it arrive.
      await frames(page, 60);
      if (step === 2) await shot(page, '01-tutorial-step-2.png');
      check(await drag(page, touch, 1, row, col), `tutorial step ${step} played`);
    }
  }
  const ended = await page.waitForFunction(() => {
    const s = OrvaneWeb.probe('state');
    return s.tutorial === null && s.screens.includes('GamePlay');
  }, null, { timeout: 8000 }).then(() => true, () => false);
  check(ended && await dealt(page) && (await probe(page, 'state')).mode === 'Classic',
        'the tutorial ended in a Classic game');
  await shot(page, '01-tutorial-done.png');
  const granted = (await probe(page, 'state')).stock;
  check(granted.rotate === 4 && granted.bomb === 4 && granted.singleBlock === 4,
        `the tutorial gave 4 + 4 + 4 power-ups (${JSON.stringify(granted)})`);
  await tap(page, 'object btnBack', 'back from the first Classic game');
  await frames(page, 30);
  await shot(page, '01-home.png');
  await dismissPopups(page);
  // A new player is sent into level 1 first; Classic opens once the campaign has been offered.
  await tap(page, 'text Levels', 'Levels on the home screen');
  check(await dealt(page) && (await probe(page, 'state')).mode === 'Level', 'level 1 started');
  await shot(page, '01-level-1.png');
  await tap(page, 'object btnBack', 'back in the level');
  await tap(page, 'object btnQuitYes', 'quitting the level');
  if (await waitProbe(page, 'object btnLevelMapBack', 2000)) await tap(page, 'object btnLevelMapBack', 'back from the level map');
  await dismissPopups(page);
  await tap(page, 'text Classic', 'Classic on the home screen');
  check(await dealt(page) && (await probe(page, 'state')).mode === 'Classic', 'a Classic game started');
  await frames(page, 30);
  await shot(page, '02-classic.png');
  const touch = await finger(page);
  let cleared = false;
  let dragTimes = [], dragCpu = [], stopDragTrace = null;
  let missed = 0, placed = 0;
  for (let move = 0; move < 40 && !cleared; move++) {
    const before = await probe(page, 'state');
    if (before.gameOver) break;
    let plan = await probe(page, 'plan');
    if (!plan && !before.gameOver) {
      // Between the last drop of a tray and the next deal the slots are empty: wait for the
      // pieces instead of giving up the game (this ended the test before any line now and then).
      await dealt(page);
      await frames(page, 30);
      plan = await probe(page, 'plan');
    }
    if (!plan) break;
    const blocks = (await probe(page, 'tray'))[plan.slot].blocks;
    if (move === 1) {
      // One drag under the 4x slowdown, for the drag frame's script time.
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      stopDragTrace = await startTrace(touch.cdp);
      await page.evaluate(() => { OrvaneWeb.dragTimes = []; OrvaneWeb.onFrame = (ms) => OrvaneWeb.dragTimes.push([ms, ...OrvaneWeb.frameParts]); });
    }
    await drag(page, touch, plan.slot, plan.row, plan.col);
    if (move === 1) {
      dragTimes = await page.evaluate(() => { OrvaneWeb.onFrame = null; return OrvaneWeb.dragTimes; });
      const events = await stopDragTrace();
      const thread = pageThread(events);
      dragCpu = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X' && `${e.pid}/${e.tid}` === thread)
        .map((e) => (e.tdur || 0) / 1000).sort((a, b) => a - b);
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
    await page.waitForFunction((m) => OrvaneWeb.probe('state').moves > m, before.moves, { timeout: 5000 })
      .catch(() => {});
    const after = await probe(page, 'state');
    if (after.moves !== before.moves + 1) {
      // The piece slid back (a drop a player would simply try again): three in a row is a fault.
      missed++;
      console.log(`  drop ${move + 1} (slot ${plan.slot} at ${plan.row},${plan.col}) slid back; trying again`);
      await shot(page, `missed-drop-${missed}.png`);
      if (missed < 3) continue;
      check(false, `placements by touch (three drops in a row slid back)`);
      break;
    }
    missed = 0;
    placed++;
    cleared = filled(after) < filled(before) + blocks;
  }
  check(placed > 0, `${placed} pieces placed by touch`);
  check(cleared, 'a line was cleared');
  // Sound starts with the first touch (the browsers' autoplay rule) and the game's clips decode.
  const sound = await page.evaluate(() => ({
    state: OrvaneWeb.audio && OrvaneWeb.audio.state,
    decoded: Array.from(OrvaneWeb.clips.values()).filter((c) => c.buffer).length,
  }));
  check(sound.state === 'running' && sound.decoded > 0, `sound runs after the first touch (${sound.decoded} clips decoded)`);
  await frames(page, 20);
  await shot(page, '03-line-clear.png');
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
  if (dragCpu.length) {
    figures.dragFrameThreadCpuMedianMs4x = +quantile(dragCpu, 0.5).toFixed(2);
    figures.dragFrameThreadCpuP90Ms4x = +quantile(dragCpu, 0.9).toFixed(2);
    figures.dragFrameThreadCpuMaxMs4x = +dragCpu[dragCpu.length - 1].toFixed(2);
    console.log(`drag frames' thread CPU under 4x slowdown: median ${figures.dragFrameThreadCpuMedianMs4x} ms, 90% ${figures.dragFrameThreadCpuP90Ms4x} ms, max ${figures.dragFrameThreadCpuMaxMs4x} ms (${dragCpu.length} animation frames)`);
  }
  // The game is saved a second after the drop: close the tab right after that.
  await page.waitForTimeout(1300);
  const saved = await probe(page, 'state');
  await page.close();

  page = await open(context, base);
  await firstFrame(page);
  await frames(page, 20);
  await dismissPopups(page);
  await tap(page, 'text Classic', 'Classic on the home screen again');
  await dealt(page);
  await frames(page, 20);
  const resumed = await probe(page, 'state');
  check(JSON.stringify(resumed.board) === JSON.stringify(saved.board) && resumed.score === saved.score,
    `the game resumed after closing the tab (score ${resumed.score}, ${filled(resumed)} blocks)`);
  await shot(page, '04-resumed.png');

  // 3. Two tabs: the second says so instead of overwriting the saves.
  {
    const second = await open(context, base);
    const text = await second.waitForSelector('#fatal:not([hidden])', { timeout: 10000 })
      .then((el) => el.textContent()).catch(() => '');
    check(/another tab/.test(text), 'a second tab says the game is open elsewhere');
    await shot(second, '05-second-tab.png');
    await second.close();
  }

  // 4. Language and theme, through the home screen's option buttons and their lists.
  await tap(page, 'object btnBack', 'back to the home screen');
  await dismissPopups(page);
  const language = async (label, file) => {
    await dismissPopups(page);
    await tap(page, 'object btnOptionLanguage', 'the language button');
    await tap(page, `text ${label}`, label);
    await frames(page, 20);
    await shot(page, file);
    await tap(page, 'object btnLanguageClose', 'closing the language list');
  };
  await language('Français', '06-french.png');
  check(await probe(page, 'text Classique') !== null || await probe(page, 'text Niveaux') !== null,
    'the home screen speaks French');
  await dismissPopups(page);
  await tap(page, 'object btnOptionTheme', 'the theme button');
  await tap(page, 'text Light', 'the Light theme');
  await frames(page, 20);
  await shot(page, '07-light.png');
  await tap(page, 'object btnThemeClose', 'closing the theme list');
  await language('العربية', '08-arabic.png');
  await shot(page, '09-arabic-home.png');

  // 5. Offline, from the service worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  await context.setOffline(true);
  page = await open(context, `${base}?mode=Classic`);
  const offline = await firstFrame(page).then(() => true).catch(() => false);
  check(offline, 'the game starts offline');
  await frames(page, 10);
  await shot(page, '10-offline.png');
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
    await shot(p, '11-no-storage.png');
    await ctx.close();
  }

  // 7. The browser's back button is the game's back key (the screen stack's table), and only
  // the home screen's quit dialog leaves the game, back to the page it was opened from.
  {
    const ctx = await browser.newContext(phone);
    // A returning player (tutorial and consent done): the home screen comes first.
    const first = await open(ctx, base);
    await firstFrame(first);
    await first.evaluate(() => new Promise((done) => {
      const tx = OrvaneWeb.db.transaction('kv', 'readwrite');
      tx.objectStore('kv').put(1, 'tutorialShown');
      tx.objectStore('kv').put(1, 'consentVerified');
      tx.oncomplete = done;
    }));
    await first.close();
    const p = await ctx.newPage();
    p.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    await p.goto('data:text/html,<title>before</title><p>the page before the game');
    await p.goto(`${base}?seed=3`);
    await firstFrame(p);
    await frames(p, 30);
    await dismissPopups(p);
    const top = async () => (await probe(p, 'state')).screens.slice(-1)[0];
    const back = async () => {
      await p.goBack({ waitUntil: 'commit' });
      await frames(p, 30);
      await p.waitForTimeout(400);  // past the screens' input gate
    };
    const onGame = () => p.url().startsWith(base);
    await tap(p, 'object btnOptionSettings', 'the settings button');
    check(await top() === 'Settings', 'the settings screen is open');
    await back();
    check(onGame() && await top() === 'HomeScreen', 'back closes the settings screen');
    await back();
    check(onGame() && await top() === 'CommonMessageScreen' && await probe(p, 'text Quit Game') !== null,
      'back on the home screen asks whether to quit');
    await shot(p, '12-back-quit-dialog.png');
    await back();
    check(onGame() && await top() === 'HomeScreen', 'back closes the quit dialog and the game stays');
    await back();
    check(onGame() && await top() === 'CommonMessageScreen', 'back asks again');
    // (the page goes away under the tap: no waiting for frames after it)
    const yes = await waitProbe(p, 'text Yes');
    check(yes !== null, 'tap Yes in the quit dialog');
    if (yes) await p.touchscreen.tap(yes.x, yes.y);
    const left = await p.waitForURL(/^data:/, { timeout: 5000 }).then(() => true).catch(() => false);
    check(left, 'quitting leaves the game for the page it was opened from');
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
