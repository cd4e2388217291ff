// The browser benchmark: the first visit and drag frames under a 4x CPU slowdown, over several
// runs, in Debian's headless chromium. It reports figures and never fails on them (a loaded
// machine moves the wall clock; the page thread's CPU time is the steadier figure).
//
//   node bench.mjs [SITE_DIR] [--runs N] [--drags N] [--out FILE]
//
// Each run is a first visit on a fresh context (wall and page-thread CPU time to the first
// frame), then a Classic game (?mode=Classic&seed=run) whose drags are traced: every animation
// frame's page-thread CPU time while a finger moves a piece.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { drag, findChromium, finger, firstFrame, firstVisit, frames, launchArgs, pageThread, phone, probe,
  quantile, serve, startTrace, waitProbe } from './lib.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const v = args[i + 1];
  args.splice(i, 2);
  return v;
};
const runs = Number(option('--runs', 5));
const drags = Number(option('--drags', 4));
const outFile = option('--out', '');
const siteDir = path.resolve(args[0] || path.join(here, '../../build/web'));
const executablePath = findChromium();
if (!executablePath) {
  console.log('SKIP: no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
  process.exit(0);
}

const server = await serve(siteDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath, args: launchArgs });
const load = () => os.loadavg()[0].toFixed(1);
const stats = (values) => {
  const s = [...values].sort((a, b) => a - b);
  if (!s.length) return { median: null, p90: null, min: null, max: null, n: 0 };
  return { median: +quantile(s, 0.5).toFixed(2), p90: +quantile(s, 0.9).toFixed(2), min: s[0], max: s[s.length - 1], n: s.length };
};
const result = { runs: [], load: [] };

try {
  for (let run = 0; run < runs; run++) {
    const startLoad = load();
    const visit = await firstVisit(browser, base);
    await visit.context.close();

    // A Classic game straight from the address; the consent question goes first.
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    await page.goto(`${base}?mode=Classic&seed=${run + 1}`);
    await firstFrame(page);
    const notNow = await waitProbe(page, 'text Not Now', 8000);
    if (notNow) await page.touchscreen.tap(notNow.x, notNow.y);
    await frames(page, 60);
    const touch = await finger(page);
    const cpu = [];
    for (let move = 0; move < drags; move++) {
      const before = await probe(page, 'state');
      const plan = await probe(page, 'plan');
      if (!plan || before.gameOver) break;
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const stop = await startTrace(touch.cdp);
      await drag(page, touch, plan.slot, plan.row, plan.col);
      const events = await stop();
      await touch.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      const thread = pageThread(events);
      for (const e of events)
        if (e.name === 'FireAnimationFrame' && e.ph === 'X' && `${e.pid}/${e.tid}` === thread) cpu.push((e.tdur || 0) / 1000);
      await page.waitForFunction((m) => OrvaneWeb.probe('state').moves > m, before.moves, { timeout: 5000 }).catch(() => {});
      await frames(page, 30);
    }
    await context.close();
    const r = { ...visit.figures, drag: cpu.length ? stats(cpu) : null, load: `${startLoad}-${load()}` };
    result.runs.push(r);
    console.log(`run ${run + 1}: first frame ${r.firstFrameMs4x} ms wall, ${r.firstFrameThreadCpuMs4x} ms CPU, sprites ${r.completeFrameMs4x} ms;` +
      ` [${Object.entries(r.marks).map(([k, v]) => `${k} ${v}`).join(', ')}; first frame's own ${r.firstFrameScriptMs4x} ms;` +
      ` arrived ${Object.entries(r.arrived).map(([k, v]) => `${k} ${v}`).join(', ')}]\n       drag CPU median ${r.drag && r.drag.median} p90 ${r.drag && r.drag.p90} max ${r.drag && r.drag.max.toFixed(2)} (${r.drag && r.drag.n} frames); load ${r.load}`);
  }
  const all = (f) => result.runs.map(f).filter((v) => v !== undefined && v !== null);
  result.firstFrameWall = stats(all((r) => r.firstFrameMs4x));
  result.firstFrameCpu = stats(all((r) => r.firstFrameThreadCpuMs4x));
  result.dragP90 = stats(all((r) => r.drag && r.drag.p90));
  result.dragMedian = stats(all((r) => r.drag && r.drag.median));
  console.log(`first frame wall: median ${result.firstFrameWall.median} ms (${result.firstFrameWall.min}-${result.firstFrameWall.max}); ` +
    `CPU median ${result.firstFrameCpu.median} ms (${result.firstFrameCpu.min}-${result.firstFrameCpu.max})`);
  if (result.dragP90.n) console.log(`drag frame CPU: p90 median ${result.dragP90.median} ms (${result.dragP90.min}-${result.dragP90.max}); ` +
    `median of medians ${result.dragMedian.median} ms`);
} finally {
  await browser.close();
  server.close();
}
if (outFile) fs.writeFileSync(outFile, JSON.stringify(result, null, 2) + '\n');
