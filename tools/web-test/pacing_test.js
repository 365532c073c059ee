// Every restart, stop or resume leaves exactly one chain of steps. After a series of restarts of one
// kind, the page steps as fast as a fresh page at the same speed: at speed 3 its steps per second
// equal a fresh page's within the timer's tolerance; at speed 5, where every chain takes each task
// it is given and a second chain would not change the rate, it takes one step per turn of a message
// loop of the test's own (a chain is one message in the queue, so n chains take n steps a turn).
// The rows that end at one speed run side by side, each page in a browser context (a window) of its
// own, so that each is shown; the speeds one after the other, so that pages stepping as fast as they
// can at speed 5 do not take the processor from the timers of speed 3.
import { changeSetting, openPage, whenRestarted } from './page_driver.js';

const kViewport = { width: 320, height: 240 };
const kMeasureMs = 1000;
const kRateTolerance = 0.2;  // timers and display frames on a loaded machine

// A series: five restarts of one kind at `from`, then a change to `to` (none when the same).
const transitions = [
  { name: '5 to 5, new settings', from: 5, to: 5, series: 'settings' },
  { name: '5 to 3, new settings', from: 5, to: 3, series: 'settings' },
  { name: '3 to 5, new settings', from: 3, to: 5, series: 'settings' },
  { name: 'resizes at speed 5', from: 5, to: 5, series: 'resize' },
  { name: 'address changes at speed 5', from: 5, to: 5, series: 'address' },
  { name: 'full screen and back at speed 5', from: 5, to: 5, series: 'full screen' },
  { name: 'stop and resume at speed 5', from: 5, to: 5, series: 'stop and resume' },
];

const kSeries = {
  settings: (page, i) => whenRestarted(page, () => changeSetting(page, 'NumPoints', 22 + i)),
  resize: (page, i) => whenRestarted(page, () => page.setViewport({ width: 300 + 10 * i, height: 240 })),
  address: (page, i) => whenRestarted(page, () => page.evaluate((points) => { location.hash = `speed=5&points=${points}`; }, 22 + i)),
  // Headless Chromium keeps the window's size in full screen, so the test resizes it as a screen would.
  'full screen': async (page) => {
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await whenRestarted(page, () => page.setViewport({ width: 400, height: 300 }));
    await page.evaluate(() => document.exitFullscreen());
    await whenRestarted(page, () => page.setViewport(kViewport));
  },
  'stop and resume': (page) => page.evaluate(() => { tidewisp.pacer.stop(); tidewisp.pacer.resume(); }),
};

// Steps per second over `milliseconds`, and steps per turn of a message loop run meanwhile.
function measurePace(page, milliseconds) {
  return page.evaluate((duration) => new Promise((resolve) => {
    const { pacer } = tidewisp;
    const channel = new MessageChannel();
    const firstStep = pacer.stepsDrawn;
    const start = performance.now();
    let turns = 0;
    channel.port1.onmessage = () => {
      ++turns;
      const elapsed = performance.now() - start;
      if (elapsed < duration) {
        channel.port2.postMessage(null);
        return;
      }
      const steps = pacer.stepsDrawn - firstStep;
      resolve({ stepsPerSecond: steps / (elapsed / 1000), stepsPerTurn: steps / turns });
    };
    channel.port2.postMessage(null);
  }), milliseconds);
}

// A page in a browser context of its own at `speed`, after `series` (nothing when not given).
async function pageAfter(browser, url, speed, transition) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, `speed=${transition?.from ?? speed}&points=21`);
    if (transition) {
      for (let i = 0; i < 5; ++i) await kSeries[transition.series](page, i);
      if (transition.to !== transition.from) await whenRestarted(page, () => changeSetting(page, 'Speed', transition.to));
    }
    return { context, page };
  } catch (error) {
    await context.close();
    throw error;
  }
}

const describe = ({ stepsPerSecond, stepsPerTurn }, speed) =>
  `${stepsPerSecond.toFixed(0)} steps/s${speed === 5 ? `, ${stepsPerTurn.toFixed(2)} steps a turn` : ''}`;

function judge(after, fresh, speed) {
  if (speed === 5) return Math.abs(after.stepsPerTurn - 1) < 0.1 ? '' : `${after.stepsPerTurn.toFixed(2)} steps a turn: more than one chain`;
  const ratio = after.stepsPerSecond / fresh.stepsPerSecond;
  return Math.abs(ratio - 1) <= kRateTolerance ? '' : `${ratio.toFixed(2)} times a fresh page's steps per second`;
}

// Each speed's rows: their series side by side, then every page measured at the same time as a
// fresh page, so that all share the machine's load.
export async function pacingTests(checks, { browser, url }) {
  for (const speed of [...new Set(transitions.map((transition) => transition.to))]) {
    const rows = transitions.filter((transition) => transition.to === speed);
    const opened = await Promise.allSettled([undefined, ...rows].map((row) => pageAfter(browser, url, speed, row)));
    const measured = await Promise.allSettled(opened.map(async (made) => {
      if (made.status === 'rejected') throw made.reason;
      return measurePace(made.value.page, kMeasureMs);
    }));
    await Promise.all(opened.filter((made) => made.status === 'fulfilled').map((made) => made.value.context.close()));
    const [fresh, ...after] = measured;
    for (const [i, transition] of rows.entries()) {
      await checks.run(`pacing: one chain after ${transition.name}`, () => {
        if (fresh.status === 'rejected') throw fresh.reason;
        if (after[i].status === 'rejected') throw after[i].reason;
        console.log(`     ${transition.name}: after the series ${describe(after[i].value, speed)}, a fresh page ${describe(fresh.value, speed)}`);
        return judge(after[i].value, fresh.value, speed);
      });
    }
  }
}
