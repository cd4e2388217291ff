// The browser test of the web build: serves build/web, drives Debian's chromium through
// playwright-core with touch events as a phone would, and saves screenshots in build/web-test.
//
//   node browser-test.mjs [SITE_DIR] [OUT_DIR]
//
// It plays a Classic game to a line clear, closes the tab right after the save and finds the
// game resumed in a new one, checks that a second tab waits for the first to close, switches
// language and theme, plays offline from the service worker's cache, checks the no-storage
// message, and follows the browser's back button through the screens to the quit dialog and
// out of the game. Figures (first frame and drag frame script time under a 4x CPU slowdown, by
// the wall clock and by the page thread's CPU time) go to OUT_DIR/figures.json.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { drag, findChromium, finger, firstFrame, firstVisit, frames, launchArgs, pageThread, phone, probe,
  quantile, serve, startTrace, waitProbe } from './lib.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const siteDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const outDir = path.resolve(process.argv[3] || path.join(here, '../../build/web-test'));
fs.mkdirSync(outDir, { recursive: true });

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
const browser = await chromium.launch({ executablePath, args: launchArgs });
const figures = {};

async function open(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`console: ${m.text()}`); });
  await page.goto(url);
  return page;
}
const shot = (page, name) => page.screenshot({ path: path.join(outDir, name) });
const filled = (state) => state.board.join('').replace(/\./g, '').length;

// The home screen greets with popups of its own (the daily reward, the rating question): a
// player taps them away. The reward's Continue button only answers a few seconds after the
// popup opens (on a slowed, loaded machine that can be several tries), so keep tapping until
// it has gone.
async function dismissPopups(page) {
  const told = new Set();
  const until = Date.now() + 15000;
  while (Date.now() < until) {
    let label = null, at = null;
    for (const l of ['Continue', 'Later']) {
      at = await waitProbe(page, `text ${l}`, 700);
      if (at) { label = l; break; }
    }
    if (!at) return;
    if (!told.has(label)) console.log(`  a popup offered "${label}": tapping it away`);
    told.add(label);
    await page.touchscreen.tap(at.x, at.y);
    await frames(page, 30);
    await page.waitForTimeout(300);
  }
  check(false, 'the home screen\'s popups went away');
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

try {
  // 1. First visit under a 4x CPU slowdown: time to the first frame.
  {
    const visit = await firstVisit(browser, base);
    Object.assign(figures, visit.figures);
    console.log(`first frame after ${figures.firstFrameMs4x} ms (4x CPU slowdown; ${figures.firstFrameThreadCpuMs4x} ms of the page thread's CPU), every sprite shown after ${figures.completeFrameMs4x} ms`);
    await visit.page.waitForTimeout(500);
    await shot(visit.page, '00-start.png');
    await visit.context.close();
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

  // 3. Two tabs: the second says so instead of overwriting the saves, and starts by itself
  // once the first one closes (with the saves the first one left).
  {
    const second = await open(context, base);
    const text = await second.waitForSelector('#fatal:not([hidden])', { timeout: 10000 })
      .then((el) => el.textContent()).catch(() => '');
    check(/another tab/.test(text), 'a second tab says the game is open elsewhere');
    check(!(await second.evaluate(() => OrvaneWeb.firstFrameAt)), 'the second tab waits');
    await shot(second, '05-second-tab.png');
    await page.close();
    const started = await firstFrame(second).then(() => true).catch(() => false);
    check(started && await second.$eval('#fatal', (el) => el.hidden),
      'closing the first tab starts the game in the second');
    page = second;
    await frames(page, 20);
  }

  // 4. Language and theme, through the home screen's option buttons and their lists.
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
  await language('日本語', '07-japanese.png');
  // The page wraps at the line starts the engine marks (U+001F); a full stop stays on the line
  // of the character before it, as on the desktop: "あい", "う。え", "お" in a 3-character width.
  const wrapped = await page.evaluate(() => {
    const ctx = document.createElement('canvas').getContext('2d');
    ctx.font = '20px ' + OrvaneWeb.fonts;
    const width = ctx.measureText('あいう').width + 0.5;
    return OrvaneWeb.layoutLines(ctx, 'あ\x1fい\x1fう。\x1fえ\x1fお', width).join('|');
  });
  check(wrapped === 'あい|う。え|お', `Japanese wraps with 。 kept off a line's start (${wrapped})`);
  await language('العربية', '08-arabic.png');
  await shot(page, '09-arabic-home.png');

  // 5. Offline, from the service worker's cache.
  // The real condition for playing offline: an active worker whose cache holds every file of
  // the site (the list the worker itself was built with).
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const files = JSON.parse((await (await fetch('sw.js')).text()).match(/const FILES = (\[.*\]);/)[1]);
    const missing = [];
    for (const f of files) if (!(await caches.match(new URL(f, location.href).href))) missing.push(f);
    return { files: files.length, missing };
  });
  check(cached.files > 0 && cached.missing.length === 0,
    `the service worker cached the site (${cached.files} files${cached.missing.length ? `, missing ${cached.missing.join(' ')}` : ''})`);
  await page.close();
  await context.setOffline(true);
  page = await open(context, `${base}?mode=Classic`);
  const offline = await firstFrame(page).then(() => true).catch(() => false);
  if (!offline) {
    // What the page shows instead, and whether the service worker answered it.
    console.log(`  offline page: ${JSON.stringify(await page.evaluate(() => ({
      fatal: document.getElementById('fatal').hidden ? '' : document.getElementById('fatal').textContent,
      loading: !document.getElementById('loading').hidden,
      controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      runtime: typeof OrvaneWeb === 'object',
    })).catch((e) => String(e)))}`);
  }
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
