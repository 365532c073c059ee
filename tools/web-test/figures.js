// The page's figures: the module's size, the time to the first frame against a blank page's, and
// steps per second at 1920x1080 (the engine's step alone, and with the copy to the canvas).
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

async function stepsPerSecond(browser, url) {
  const seconds = Number(options.seconds);
  for (const [name, address] of Object.entries(kFigures)) {
    const page = await openPage(browser, url, { width: 1920, height: 1080 }, `${address}&seed=1&steps=0`);
    const rates = await page.evaluate((milliseconds) => {
      const rate = (step) => {
        let count = 0;
        const end = performance.now() + milliseconds;
        while (performance.now() < end) { step(); ++count; }
        return count / (milliseconds / 1000);
      };
      const { module, pacer } = tidewisp;
      rate(() => pacer.stepAndShow());  // the module's code reaches its optimised tier
      const stepOnly = rate(() => { module.step(); module.takeChanged(64); });
      const withCopy = rate(() => pacer.stepAndShow());
      return { stepOnly, withCopy };
    }, seconds * 1000);
    await page.close();
    console.log(`${name} at 1920x1080: ${rates.stepOnly.toFixed(0)} steps per second (step and changed area), ${rates.withCopy.toFixed(0)} with the copy to the canvas`);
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
