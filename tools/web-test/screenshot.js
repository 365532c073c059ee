// A picture of the page in headless Chromium: the figure after some steps, at a fixed start, with
// the settings open. --scale is the device pixel ratio; --phone emulates a phone (touch, no mouse).
//   node screenshot.js --page DIR --out FILE.png [--size 1280x720] [--scale 1] [--phone] [--steps 400] [--settings open|closed]
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { launchChromium } from './chromium.js';
import { serveFolder } from './static_server.js';
import { openPage } from './page_driver.js';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, out: { type: 'string' }, size: { type: 'string', default: '1280x720' },
    scale: { type: 'string', default: '1' }, phone: { type: 'boolean', default: false },
    steps: { type: 'string', default: '400' }, settings: { type: 'string', default: 'open' },
  },
});
const [width, height] = options.size.split('x').map(Number);
const server = await serveFolder(options.page);
const browser = await launchChromium(puppeteer);
try {
  const viewport = { width, height, scale: Number(options.scale), mobile: options.phone };
  const page = await openPage(browser, server.url, viewport, `speed=5&seed=2718&steps=${options.steps}`);
  await page.waitForFunction((steps) => tidewisp.pacer.stepsDrawn === steps, { timeout: 60000 }, Number(options.steps));
  if (options.settings === 'open') await page.evaluate(() => { document.getElementById('settings').open = true; });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({ path: options.out });
  console.log(`Screenshot: ${options.out}`);
} finally {
  await browser.close();
  await server.close();
}
