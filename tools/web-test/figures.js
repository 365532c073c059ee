// The page's figures: the module's size, the time to the first frame against a blank page's, steps
// per second at 1920x1080 (the engine's step alone, and the page's own pacing at speed 5), and, at
// 1920x1080 with the default settings, the main thread's time per second of steady drawing (beside the
// browser's own floor for such a canvas) and what the page does while hidden behind another tab.
//   node figures.js --page DIR [--runs 7] [--seconds 2] [--steady-seconds 10]
import { readFileSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { launchChromium } from './chromium.js';
import { serveFolder } from './static_server.js';
import { countCopies, openPage } from './page_driver.js';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, runs: { type: 'string', default: '7' }, seconds: { type: 'string', default: '2' },
    'steady-seconds': { type: 'string', default: '10' },
  },
});
const kFirstFrame = 'tidewisp-first-frame';
const kBlankPage = `<!doctype html><title>blank</title><canvas></canvas>
<script>requestAnimationFrame(() => performance.mark('${kFirstFrame}'));</script>`;
// The browser's own cost of a 1920x1080 canvas that changes once a display frame: a 16x16 put.
const kFloorPage = `<!doctype html><title>floor</title>
<style>html, body { margin: 0; height: 100%; overflow: hidden; } canvas { display: block; width: 100%; height: 100%; }</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth;
canvas.height = innerHeight;
const context = canvas.getContext('2d', { alpha: false });
const square = new ImageData(16, 16);
let frame = 0;
const put = () => { context.putImageData(square, (frame++ * 7) % 1024, 100); requestAnimationFrame(put); };
requestAnimationFrame(put);
window.tidewisp = { pacer: { stepsDrawn: 0 } };
</script>`;
const kFigures = {
  Default: 'points=21&maxfrq1=20&maxfrq2=20&maxdistx=440&maxdisty=440&speedx1=400&speedx2=341&speedy1=298&speedy2=511&drawing=lines',
  Preset9: 'points=662&maxfrq1=29&maxfrq2=14&maxdistx=1000&maxdisty=1000&speedx1=220&speedx2=224&speedy1=554&speedy2=110&drawing=points',
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function moduleSizes() {
  const module = readFileSync(join(options.page, 'tidewisp.wasm'));
  const brotli = brotliCompressSync(module, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
  console.log(`module: ${kilobytes(module.length)}, gzip -9 ${kilobytes(gzipSync(module, { level: 9 }).length)}, brotli ${kilobytes(brotli.length)}`);
}

// Milliseconds from the navigation's start to the mark, in a fresh context (nothing cached).
async function timeToFirstFrame(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(address);
  const at = await page.waitForFunction((mark) => performance.getEntriesByName(mark)[0]?.startTime, { timeout: 20000 }, kFirstFrame);
  const milliseconds = await at.jsonValue();
  await context.close();
  return milliseconds;
}

async function firstFrames(browser, pageUrl, blankUrl) {
  const runs = Number(options.runs);
  const tidewisp = [];
  const blank = [];
  for (let run = 0; run < runs; ++run) {
    blank.push(await timeToFirstFrame(browser, blankUrl));
    tidewisp.push(await timeToFirstFrame(browser, `${pageUrl}index.html`));
  }
  console.log(`first frame (median of ${runs}, 1280x720): page ${median(tidewisp).toFixed(0)} ms, blank page ${median(blank).toFixed(0)} ms`);
}

// Steps per second of the engine alone (a loop of steps), and of the page itself at speed 5: its
// own pacing, a step per task and the changed parts put once per display frame.
async function stepsPerSecond(browser, url) {
  const milliseconds = Number(options.seconds) * 1000;
  for (const [name, address] of Object.entries(kFigures)) {
    const page = await openPage(browser, url, { width: 1920, height: 1080 }, `speed=5&${address}&seed=1&steps=0`);
    const engine = await page.evaluate((duration) => {
      const rate = () => {
        let count = 0;
        const end = performance.now() + duration;
        while (performance.now() < end) { tidewisp.module.step(); ++count; }
        return count / (duration / 1000);
      };
      rate();  // the module's code reaches its optimised tier
      return rate();
    }, milliseconds);
    const paced = await page.evaluate((duration) => new Promise((resolve) => {
      const { pacer } = tidewisp;
      const first = pacer.stepsDrawn;
      pacer.resume();
      setTimeout(() => { pacer.stop(); resolve((pacer.stepsDrawn - first) / (duration / 1000)); }, duration);
    }), milliseconds);
    await page.close();
    console.log(`${name} at 1920x1080: engine ${engine.toFixed(0)} steps per second, the page at speed 5 ${paced.toFixed(0)}`);
  }
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;
const seconds = (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); });

// The page's steps and copies so far, and the DevTools performance metrics of its main thread.
async function pageCounts(page, session) {
  const { metrics } = await session.send('Performance.getMetrics');
  const metric = Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  const { steps, copies } = await page.evaluate(() => ({ steps: tidewisp.pacer.stepsDrawn, copies: window.copies }));
  return {
    steps, copies, at: metric.Timestamp, task: metric.TaskDuration, script: metric.ScriptDuration,
    thread: metric.ThreadTime, process: metric.ProcessTime,
  };
}

// Rates per second between two pageCounts.
function rates(before, after) {
  const elapsed = after.at - before.at;
  return {
    steps: (after.steps - before.steps) / elapsed,
    copies: (after.copies - before.copies) / elapsed,
    busy: (after.task - before.task) / elapsed,
    script: (after.script - before.script) / elapsed,
    thread: (after.thread - before.thread) / elapsed,
    process: (after.process - before.process) / elapsed,
  };
}

const mainThread = (share) => `main thread busy ${percent(share.busy)} of a core (script ${percent(share.script)}; processor ${percent(share.thread)}, the renderer process ${percent(share.process)})`;

// Steady drawing at 1920x1080 with the default settings: the main thread's busy time (all its tasks,
// the DevTools metric TaskDuration, which on a loaded machine counts time the thread waited for a
// processor too) and script time per second, its processor time (ThreadTime) and the whole renderer
// process's (ProcessTime), steps and copies per second; then the same page hidden behind another
// tab, and shown again.
async function steadyDrawing(browser, url) {
  const milliseconds = Number(options['steady-seconds']) * 1000;
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, { width: 1920, height: 1080 }, `${kFigures.Default}&speed=4&seed=1`,
      countCopies);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    await seconds(1000);  // past the first frames and the module's warm-up
    const shown = await pageCounts(page, session);
    await seconds(milliseconds);
    const steady = rates(shown, await pageCounts(page, session));
        console.log(`steady drawing at 1920x1080, default settings (speed 4), ${milliseconds / 1000} s: ${mainThread(steady)}, ${steady.steps.toFixed(0)} steps/s, ${steady.copies.toFixed(0)} copies/s`);
    const other = await context.newPage();  // in front, in the same window: the page is hidden
    await seconds(1000);
    const hiddenFrom = await pageCounts(page, session);
    await seconds(milliseconds / 2);
    const hidden = rates(hiddenFrom, await pageCounts(page, session));
    const state = await page.evaluate(() => document.visibilityState);
    await page.bringToFront();
    await other.close();
    await seconds(1000);
    const again = await pageCounts(page, session);
    await seconds(milliseconds / 2);
    const shownAgain = rates(again, await pageCounts(page, session));
    console.log(`hidden behind another tab (${state}): ${hidden.steps.toFixed(0)} steps/s, ${hidden.copies.toFixed(0)} copies/s, main thread ${percent(hidden.busy)}; shown again: ${shownAgain.steps.toFixed(0)} steps/s`);
  } finally {
    await context.close();
  }
}

// The same figures for the floor page: what any page pays for such a canvas in this browser.
async function canvasFloor(browser, floorUrl) {
  const milliseconds = Number(options['steady-seconds']) * 1000;
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1920, height: 1080 });
    await page.goto(floorUrl);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    await seconds(1000);
    const before = await pageCounts(page, session);
    await seconds(milliseconds);
    console.log(`the floor, a blank 1920x1080 canvas with a 16x16 put every display frame: ${mainThread(rates(before, await pageCounts(page, session)))}`);
  } finally {
    await page.close();
  }
}

moduleSizes();
const blankFolder = mkdtempSync(join(tmpdir(), 'tidewisp-blank-'));
writeFileSync(join(blankFolder, 'index.html'), kBlankPage);
writeFileSync(join(blankFolder, 'floor.html'), kFloorPage);
const server = await serveFolder(options.page);
const blankServer = await serveFolder(blankFolder);
const browser = await launchChromium(puppeteer);
try {
  await firstFrames(browser, server.url, `${blankServer.url}index.html`);
  await stepsPerSecond(browser, server.url);
  await steadyDrawing(browser, server.url);
  await canvasFloor(browser, `${blankServer.url}floor.html`);
} finally {
  await browser.close();
  await server.close();
  await blankServer.close();
}
