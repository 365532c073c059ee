// The web page's tests in headless Chromium (Debian's chromium, driven over the DevTools protocol):
//   node run.js --page DIR --render PATH --work DIR [--only pixels|address|keyboard|motion|full-screen|pacing|start|app]
// DIR is the built page (build/web/page), PATH the render tool. Prints a line per case and last
// "web: N passed, M failed"; exits 1 when a case failed.
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { Checks } from './checks.js';
import { serveFolder } from './static_server.js';
import { pixelTests } from './pixel_test.js';
import { addressTests } from './address_test.js';
import { fullScreenTests } from './full_screen_test.js';
import { keyboardTests } from './keyboard_test.js';
import { motionTests } from './motion_test.js';
import { pacingTests } from './pacing_test.js';
import { startTests } from './start_test.js';
import { appTests } from './app_test.js';
import { launchChromium } from './chromium.js';

const suites = { pixels: pixelTests, address: addressTests, keyboard: keyboardTests, motion: motionTests, 'full-screen': fullScreenTests,
  pacing: pacingTests, start: startTests, app: appTests };

const { values: options } = parseArgs({
  options: { page: { type: 'string' }, render: { type: 'string' }, work: { type: 'string' }, only: { type: 'string' } },
});
const server = await serveFolder(options.page);
const browser = await launchChromium(puppeteer);
const checks = new Checks();
try {
  for (const [name, suite] of Object.entries(suites)) {
    if (options.only && options.only !== name) continue;
    await suite(checks, { browser, url: server.url, page: options.page, renderTool: options.render, work: options.work });
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`web: ${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed === 0 ? 0 : 1);
