// The page's figures: the module's size, the time to the first frame against a blank page's, and
// steps per second at 1920x1080 (the engine's step alone, and the page's own pacing at speed 5).
//   node figures.js --page DIR [--runs 7] [--seconds 2]
import { readFileSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { launchChromium } from './chromium.js';
import { serveFolder } from './static_server.js';
import { openPage } from './page_driver.js';

const { values: options } = parseArgs({
  options: { page: { type: 'string' }, runs: { type: 'string', default: '7' }, seconds: { type: 'string', default: '2' } },
});
const kFirstFrame = 'tidewisp-first-frame';
const kBlankPage = `<!doctype html><title>blank</title><canvas></canvas>
<script>requestAnimationFrame(() => performance.mark('${kFirstFrame}'));</script>`;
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

moduleSizes();
const blankFolder = mkdtempSync(join(tmpdir(), 'tidewisp-blank-'));
writeFileSync(join(blankFolder, 'index.html'), kBlankPage);
const server = await serveFolder(options.page);
const blankServer = await serveFolder(blankFolder);
const browser = await launchChromium(puppeteer);
try {
  await firstFrames(browser, server.url, `${blankServer.url}index.html`);
  await stepsPerSecond(browser, server.url);
} finally {
  await browser.close();
  await server.close();
  await blankServer.close();
}
