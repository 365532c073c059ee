// How a figure starts: a seed in the address gives the start factors it gives in every other
// program (the native tests check the same table); sizes and start factors the module cannot take are
// refused with a message, and the figure before goes on whole.
import { join } from 'node:path';
import { canvasPixels, openPage, whenRestarted } from './page_driver.js';
import { pictureDifference, renderFrames } from './render_frames.js';

const kViewport = { width: 160, height: 120 };
const kFixedStart = { seed: 41, factors: '0.3,0.7,1.1,0.2' };
const kHugeNumber = `1${'0'.repeat(400)}`;  // Infinity as a JavaScript number

// Sizes the module refuses: a side outside 1 to 16384, or more than 2^26 pixels.
const refusedSizes = [[0, 120], [160, 0], [-1, 120], [16385, 1], [1, 16385], [8193, 8193], [16384, 4097]];
const largestSizes = [[16384, 1], [1, 16384], [16384, 4096]];

// Worked out apart from the code, from the Mersenne twister's published definition.
const seededStarts = [
  { address: 'seed=0', factors: [0.93, 1.00, 1.21, 1.43] },
  { address: 'seed=1', factors: [0.70, 1.69, 1.22, 1.58] },
  { address: 'seed=7', factors: [0.12, 0.38, 1.32, 0.54] },
  { address: 'seed=42', factors: [0.63, 1.35, 1.61, 0.31] },
  { address: 'seed=86399999', factors: [0.07, 1.33, 0.65, 0.34] },
  { address: 'seed=4294967295', factors: [0.16, 0.18, 1.55, 0.95] },
  { address: 'seed=7&maxfrq1=10&maxfrq2=30', factors: [0.05, 0.15, 2.10, 0.86] },
];
const kDefaultFrequencies = 'maxfrq1=20&maxfrq2=20';

async function seedsGiveTheTablesStartFactors(checks, page) {
  for (const row of seededStarts) {
    await checks.run(`start: #${row.address} starts with ${row.factors.join(', ')}`, async () => {
      await whenRestarted(page, () => page.evaluate((hash) => { location.hash = hash; }, `${kDefaultFrequencies}&${row.address}&steps=0`));
      const factors = await page.evaluate(() => tidewisp.module.startFactors());
      const wrong = factors.some((factor, i) => Math.abs(factor - row.factors[i]) > 1e-9);
      return wrong ? `the page starts with ${factors.join(', ')}` : '';
    });
  }
}

const refusalShown = (page) => page.evaluate(() => {
  const message = document.getElementById('start-refused');
  return message.hidden ? '' : message.textContent;
});

// Steps the page's figure `count` times, then '' when the canvas shows the render tool's frame
// `frame` of the fixed start, else how it differs.
async function stepsMatch(page, frames, count, frame) {
  await page.evaluate((n) => { for (let i = 0; i < n; ++i) tidewisp.pacer.stepAndShow(); }, count);
  const problem = pictureDifference(await canvasPixels(page), frames(frame));
  return problem ? `frame ${frame}: ${problem}` : '';
}

async function infiniteStartFactorsAreRefused(checks, context, url) {
  await checks.run('start: a start factor of 400 digits (Infinity) is refused with a message', async () => {
    const page = await context.newPage();
    await page.setViewport(kViewport);
    await page.goto(`${url}index.html#seed=1&factors=${kHugeNumber},1,1,1`);
    await page.waitForFunction(() => !document.getElementById('start-refused').hidden, { timeout: 20000 });
    const message = await refusalShown(page);
    const starts = await page.evaluate(() => tidewisp.pacer.starts);
    await page.close();
    if (starts !== 0) return `${starts} figures started`;
    return message.includes('finite') ? '' : `the message says "${message}"`;
  });
}

// One page through the rows, its figure from the fixed start, compared with the render tool's frames.
async function refusedStartsKeepTheFigure(checks, context, url, frames) {
  const address = `seed=${kFixedStart.seed}&factors=${kFixedStart.factors}&steps=0`;
  const page = await openPage(context, url, kViewport, address);
  await page.evaluate(() => { for (let i = 0; i < 3; ++i) tidewisp.pacer.stepAndShow(); });
  await checks.run('start: a window wider than 16384 pixels is refused with a message; the figure goes on whole', async () => {
    await page.setViewport({ width: 16385, height: 10 });
    await page.waitForFunction(() => !document.getElementById('start-refused').hidden, { timeout: 10000 });
    const { starts, width } = await page.evaluate(() => ({ starts: tidewisp.pacer.starts, width: tidewisp.canvas.width }));
    if (starts !== 1 || width !== kViewport.width) return `${starts} starts, the canvas ${width} pixels wide`;
    return stepsMatch(page, frames, 3, 6);
  });
  await checks.run('start: the module refuses sides outside 1 to 16384 and more than 2^26 pixels; the figure goes on whole', async () => {
    const taken = await page.evaluate((sizes) => sizes.filter(([w, h]) => typeof tidewisp.module.start(w, h) !== 'string'), refusedSizes);
    if (taken.length) return `started on ${taken.map((size) => size.join(' x ')).join(', ')}`;
    return stepsMatch(page, frames, 3, 9);
  });
  await checks.run('start: a start that fails in the module (a trap) leaves the figure whole, with a message', async () => {
    await page.evaluate(() => { tidewisp.module.start = () => { throw new WebAssembly.RuntimeError('unreachable'); }; });
    await page.evaluate(() => { location.hash += '&points=22'; });
    await page.waitForFunction(() => document.getElementById('start-refused').textContent.includes('memory'), { timeout: 10000 });
    return stepsMatch(page, frames, 3, 12);
  });
  await checks.run('start: back at a size it can take, the page starts a figure and the message goes', async () => {
    await page.evaluate(() => { delete tidewisp.module.start; });  // the module's own start again
    await whenRestarted(page, () => page.setViewport(kViewport));
    const message = await refusalShown(page);
    return message ? `the page still says "${message}"` : '';
  });
  await checks.run('start: the module takes the largest sizes (16384 on a side, 2^26 pixels)', async () => {
    const refused = await page.evaluate((sizes) => sizes.filter(([w, h]) => tidewisp.module.start(w, h) !== null), largestSizes);
    return refused.length ? `refused ${refused.map((size) => size.join(' x ')).join(', ')}` : '';
  });
  await page.close();
}

export async function startTests(checks, { browser, url, renderTool, work }) {
  const frames = renderFrames(renderTool, join(work, 'start'), { ...kViewport, frames: 12, ...kFixedStart });
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, 'steps=0');
    await seedsGiveTheTablesStartFactors(checks, page);
    await page.close();
    await infiniteStartFactorsAreRefused(checks, context, url);
    await refusedStartsKeepTheFigure(checks, context, url, frames);
  } finally {
    await context.close();
  }
}
