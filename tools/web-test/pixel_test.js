// The canvas after each of the first frames equals the render tool's frame of the same number, for
// the same settings, start and size, pixel for pixel.
import { join } from 'node:path';
import { afterNextDisplayFrame, canvasPixels, openPage } from './page_driver.js';
import { sideBySide } from './checks.js';
import { pictureDifference, renderFrames } from './render_frames.js';

const kPagesAtOnce = 2;
const kFixedStart = { seed: 41, factors: '0.3,0.7,1.1,0.2' };
const kDefaultSettings = 'speed=4&points=21&maxdistx=440&maxdisty=440&maxfrq1=20&maxfrq2=20&speedx1=400&speedx2=341&speedy1=298&speedy2=511&drawing=lines';

// `address`: the page's settings; `render`: the same settings as the render tool's options.
// `frames`: compared one by one, each drawn with a step from the test; `paced`: drawn by the page's
// own pacing (steps=N in the address), only the last compared. `start`: the seed and start factors
// (none: drawn from the seed), else kFixedStart.
const cases = [
  { name: 'lines, the defaults, seed 42 alone (start factors and colours drawn from it), 320x240',
    viewport: { width: 320, height: 240 }, frames: 8, start: { seed: 42 }, address: kDefaultSettings, render: [] },
  { name: 'lines, the defaults, 640x480', viewport: { width: 640, height: 480 }, frames: 24,
    address: kDefaultSettings,
    render: [] },
  { name: 'points, Preset3, odd size 333x217', viewport: { width: 333, height: 217 }, frames: 24,
    address: 'points=221&maxfrq1=24&maxfrq2=74&maxdistx=999&maxdisty=999&speedx1=400&speedx2=441&speedy1=222&speedy2=240&drawing=points',
    render: ['--preset', 'Preset3'] },
  { name: 'lines, Preset5, 161x117 CSS pixels at devicePixelRatio 2', viewport: { width: 161, height: 117, scale: 2 }, frames: 16,
    address: 'points=41&maxfrq1=99&maxfrq2=10&maxdistx=200&maxdisty=300&speedx1=200&speedx2=700&speedy1=200&speedy2=800&drawing=lines',
    render: ['--preset', 'Preset5'] },
  { name: 'points, many points, paced by the page at speed 5, frame 40 of 401x301', viewport: { width: 401, height: 301 }, paced: 40,
    address: 'speed=5&points=660&maxfrq1=29&maxfrq2=14&maxdistx=1000&maxdisty=1000&speedx1=220&speedx2=224&speedy1=554&speedy2=110&drawing=points',
    render: ['--preset', 'Preset9', '--num-points', '660'] },
  { name: 'lines, the defaults, paced by the page at speed 4 (the steps due in each display frame), frame 30 of 320x240',
    viewport: { width: 320, height: 240 }, paced: 30, address: kDefaultSettings, render: [] },
];

function framesFor(renderTool, folder, testCase) {
  const { width, height, scale = 1 } = testCase.viewport;
  return renderFrames(renderTool, folder, {
    width: width * scale, height: height * scale, frames: testCase.paced ?? testCase.frames,
    ...(testCase.start ?? kFixedStart), options: testCase.render,
  });
}

async function compareStepByStep(page, frame, testCase) {
  for (let number = 1; number <= testCase.frames; ++number) {
    await page.evaluate(() => tidewisp.pacer.stepAndShow());
    const problem = pictureDifference(await canvasPixels(page), frame(number));
    if (problem) return `frame ${number}: ${problem}`;
  }
  return '';
}

async function comparePaced(page, frame, testCase) {
  await page.waitForFunction((steps) => !tidewisp.pacer.running && tidewisp.pacer.stepsDrawn === steps,
    { timeout: 20000 }, testCase.paced);
  await afterNextDisplayFrame(page);
  const problem = pictureDifference(await canvasPixels(page), frame(testCase.paced));
  return problem ? `frame ${testCase.paced}: ${problem}` : '';
}

// Each case in a browser context of its own (a window: the paced ones need to be shown), two side by side.
async function pixelCases(checks, browser, url, renderTool, work) {
  const running = sideBySide(cases.map((testCase, index) => async () => {
    const frame = framesFor(renderTool, join(work, `pixels-${index}`), testCase);
    const steps = testCase.paced ?? 0;
    const { seed, factors } = testCase.start ?? kFixedStart;
    const start = `seed=${seed}${factors ? `&factors=${factors}` : ''}&steps=${steps}`;
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, url, testCase.viewport, `${testCase.address}&${start}`);
      return testCase.paced ? await comparePaced(page, frame, testCase) : await compareStepByStep(page, frame, testCase);
    } finally {
      await context.close();
    }
  }), kPagesAtOnce);
  for (const [index, testCase] of cases.entries()) await checks.run(`pixels: ${testCase.name}`, () => running[index]);
}

export async function pixelTests(checks, { browser, url, renderTool, work }) {
  await pixelCases(checks, browser, url, renderTool, work);
}
