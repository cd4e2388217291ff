// What the browser test and the browser benchmark share: the local server, the page's probe,
// a finger on the page, DevTools traces of the page thread, the drag a player makes, and the
// first visit's timing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const launchArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

export const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.pack': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.woff2': 'font/woff2', '.json': 'application/json' };

export function serve(dir) {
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

export const firstFrame = (page) => page.waitForFunction(() => window.OrvaneWeb && OrvaneWeb.firstFrameAt, null, { timeout: 30000 });

export const probe = (page, q) => page.evaluate((q) => OrvaneWeb.probe(q), q);

export const frames = (page, n = 1) => page.evaluate((n) => new Promise((r) => {
  const step = () => (n-- <= 0 ? r() : requestAnimationFrame(step));
  step();
}), n);

// Waits until `question` answers something other than null (a screen coming in, a list filling).
export async function waitProbe(page, question, ms = 8000) {
  const until = Date.now() + ms;
  for (;;) {
    const answer = await probe(page, question);
    if (answer !== null && answer !== false) return answer;
    if (Date.now() > until) return null;
    await page.waitForTimeout(50);
  }
}

// A finger on the page through the DevTools touch events (what a phone delivers).
export async function finger(page) {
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
export async function startTrace(cdp) {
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
export function pageThread(events) {
  const count = new Map();
  for (const e of events) if (e.name === 'FireAnimationFrame') count.set(`${e.pid}/${e.tid}`, (count.get(`${e.pid}/${e.tid}`) || 0) + 1);
  const best = [...count].sort((a, b) => b[1] - a[1])[0];
  return best ? best[0] : '';
}

export const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];

// Drags the piece in `slot` until its first block lies over cell (row, col), as a player aims:
// towards the cell, then by what the lifted piece shows, then lifts the finger.
export async function drag(page, touch, slot, row, col) {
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
// A first visit on a fresh context under a 4x CPU slowdown: the time from the navigation to
// the first frame by the wall clock and by the page thread's CPU, and until every sprite shows.
// Returns the figures and the page (the caller closes its context).
export async function firstVisit(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const stopTrace = await startTrace(cdp);
  // Waited for through DevTools alone: the automation's own page script (tens of ms of the
  // slowed page thread to compile) comes after the first frame, not inside it.
  await page.goto(url, { waitUntil: 'commit' });
  const { result } = await cdp.send('Runtime.evaluate', { awaitPromise: true, returnByValue: true, expression:
    `new Promise((done) => { const at = () => window.OrvaneWeb && OrvaneWeb.firstFrameAt;
       if (at()) done(at()); else window.addEventListener('orvane-first-frame', () => done(at()), { once: true }); })` });
  const at = result.value;
  const events = await stopTrace();
  const figures = { firstFrameMs4x: Math.round(at) };
  // The navigation that loaded the game's script (the last one before it ran), and the page
  // thread's tasks from there to the first frame.
  const script = events.find((e) => e.name === 'EvaluateScript' && /orvane\.js/.test((e.args && e.args.data && e.args.data.url) || ''));
  const nav = script && events.filter((e) => e.name === 'navigationStart' && e.pid === script.pid && e.ts < script.ts)
    .map((e) => e.ts).sort((a, b) => b - a)[0];
  if (nav !== undefined) {
    const tasks = events.filter((e) => e.ph === 'X' && e.pid === script.pid && e.tid === script.tid && e.name === 'ThreadControllerImpl::RunTask' &&
      e.ts >= nav && e.ts < nav + at * 1000);
    figures.firstFrameThreadCpuMs4x = Math.round(tasks.reduce((sum, e) => sum + (e.tdur || 0), 0) / 1000);
  }
  // The start's moments (the page's marks) and when each download arrived.
  figures.marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark')
    .filter((m) => m.name.startsWith('orvane ')).map((m) => [m.name.slice(7), Math.round(m.startTime)])));
  figures.firstFrameScriptMs4x = Math.round(await page.evaluate(() => OrvaneWeb.firstFrameMs || 0));
  figures.arrived = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
    .map((r) => [r.name.replace(/.*\//, ''), Math.round(r.responseEnd)])));
  await page.waitForFunction(() => OrvaneWeb.completeFrameAt, null, { timeout: 30000 }).catch(() => {});
  figures.completeFrameMs4x = Math.round(await page.evaluate(() => OrvaneWeb.completeFrameAt || 0));
  return { figures, context, page, cdp };
}
