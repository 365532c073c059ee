// The web page's tests in headless Chromium (Debian's chromium, driven over the DevTools protocol):
//   node run.js --page DIR --render PATH --work DIR [--only pixels|address|keyboard|motion|full-screen|pacing|start|app|phone]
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
import { phoneTests } from './phone_test.js';
import { launchChromium } from './chromium.js';

// The longest first. Suites run side by side, each in browser contexts (windows) of its own.
const suites = {
  pacing: pacingTests, pixels: pixelTests, address: addressTests, phone: phoneTests, start: startTests, app: appTests,
  'full-screen': fullScreenTests, keyboard: keyboardTests, motion: motionTests,
};
const kSuitesAtOnce = 3;

const { values: options } = parseArgs({
  options: { page: { type: 'string' }, render: { type: 'string' }, work: { type: 'string' }, only: { type: 'string' } },
});
const server = await serveFolder(options.page);
const browser = await launchChromium(puppeteer);
// Runs the suites, `kSuitesAtOnce` at a time; each one's lines come out together, in the suites' order.
async function runSuites(names, context) {
  const results = names.map(() => null);
  let printed = 0;
  let next = 0;
  const printReady = () => {
    for (; printed < names.length && results[printed]; ++printed) results[printed].lines.forEach((line) => console.log(line));
  };
  const worker = async () => {
    for (let at = next++; at < names.length; at = next++) {
      const lines = [];
      const checks = new Checks((line) => lines.push(line));
      try {
        await suites[names[at]](checks, context);
      } catch (error) {
        await checks.run(`${names[at]}: the suite ran to its end`, () => { throw error; });  // a failure outside its cases
      }
      results[at] = { lines, passed: checks.passed, failed: checks.failed };
      printReady();
    }
  };
  await Promise.all(Array.from({ length: kSuitesAtOnce }, worker));
  return results;
}

let results = [];
try {
  const names = Object.keys(suites).filter((name) => !options.only || options.only === name);
  results = await runSuites(names, { browser, url: server.url, page: options.page, renderTool: options.render, work: options.work });
} finally {
  await browser.close();
  await server.close();
}
const passed = results.reduce((sum, result) => sum + result.passed, 0);
const failed = results.reduce((sum, result) => sum + result.failed, 0);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
