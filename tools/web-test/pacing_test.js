// Every restart, stop or resume leaves exactly one chain of steps. After a series of restarts of one
// kind, the page steps as fast as a fresh page at the same speed: at speed 3 its steps per second
// equal a fresh page's within the timer's tolerance; at speed 5, where every chain takes each task
// it is given and a second chain would not change the rate, it takes one step per turn of a message
// loop of the test's own (a chain is one message in the queue, so n chains take n steps a turn).
// Pages measured at the same time have browser contexts (windows) of their own, so that each is shown.
import { changeSetting, countCopies, openPage, whenRestarted } from './page_driver.js';

const kViewport = { width: 320, height: 240 };
const kRateMs = 1000;  // steps counted at speed 3
const kTurnsMs = 300;  // a message loop's turns counted at speed 5
const kRestarts = 3;
const kRateTolerance = 0.2;  // display frames on a loaded machine

// A series: kRestarts restarts of one kind at `from`, then a change to `to` (none when the same).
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

// Runs the transition's series on `page`, from its speed `from` to `to`.
async function runSeries(page, transition) {
  for (let i = 0; i < kRestarts; ++i) await kSeries[transition.series](page, i);
  if (transition.to !== transition.from) await whenRestarted(page, () => changeSetting(page, 'Speed', transition.to));
}

const describe = ({ stepsPerSecond, stepsPerTurn }, speed) =>
  `${stepsPerSecond.toFixed(0)} steps/s${speed === 5 ? `, ${stepsPerTurn.toFixed(2)} steps a turn` : ''}`;

function judge(after, fresh, speed) {
  if (speed === 5) return Math.abs(after.stepsPerTurn - 1) < 0.1 ? '' : `${after.stepsPerTurn.toFixed(2)} steps a turn: more than one chain`;
  const ratio = after.stepsPerSecond / fresh.stepsPerSecond;
  return Math.abs(ratio - 1) <= kRateTolerance ? '' : `${ratio.toFixed(2)} times a fresh page's steps per second`;
}

// The engine's StepSchedule cases (core/step_schedule.h's test), through the page's StepSchedule.
const scheduleCases = [
  { name: 'speed 4 on a 60 Hz display', pause: 5, most: 20, wakes: [0, 17, 33, 50, 67], steps: [1, 3, 3, 4, 3], nextDue: 70 },
  { name: 'speed 3 woken at a 60 Hz display\'s ticks', pause: 20, most: 5, wakes: [0, 17, 33, 50, 67, 83, 100], steps: [1, 0, 1, 1, 1, 1, 1], nextDue: 120 },
  { name: 'speed 0: one step a second', pause: 1000, most: 1, wakes: [0, 999, 1000, 1999, 2000], steps: [1, 0, 1, 0, 1], nextDue: 3000 },
  { name: 'woken early: nothing due', pause: 20, most: 5, wakes: [0, 5, 10, 19], steps: [1, 0, 0, 0], nextDue: 20 },
  { name: 'a long gap is not caught up', pause: 5, most: 20, wakes: [0, 5, 3000, 3005], steps: [1, 1, 20, 1], nextDue: 3010 },
  { name: 'exactly as many as the most', pause: 5, most: 4, wakes: [0, 20], steps: [1, 4], nextDue: 25 },
];

async function scheduleTakesTheDueSteps(checks, page) {
  for (const row of scheduleCases) {
    await checks.run(`pacing: StepSchedule, ${row.name}`, async () => {
      const { steps, nextDue } = await page.evaluate(async ({ pause, most, wakes }) => {
        const { StepSchedule } = await import('./step_schedule.js');
        const schedule = new StepSchedule(pause, 0);
        return { steps: wakes.map((at) => schedule.takeDueAt(at, most)), nextDue: schedule.nextDue };
      }, row);
      if (steps.join() !== row.steps.join()) return `steps ${steps.join(', ')}`;
      return nextDue === row.nextDue ? '' : `the next step due at ${nextDue}`;
    });
  }
}

// The display frames are the test's: requestAnimationFrame is caught before the page loads, and
// the test runs the callbacks with times of its choosing; timers set are counted.
async function installHandFrames(page) {
  await page.evaluateOnNewDocument(() => {
    window.handFrames = new Map();
    window.timersSet = 0;
    let next = 1;
    window.requestAnimationFrame = (callback) => { window.handFrames.set(next, callback); return next++; };
    window.cancelAnimationFrame = (id) => window.handFrames.delete(id);
    const { setTimeout: realSetTimeout, setInterval: realSetInterval } = window;
    window.setTimeout = (...args) => { ++window.timersSet; return realSetTimeout(...args); };
    window.setInterval = (...args) => { ++window.timersSet; return realSetInterval(...args); };
  });
}

// A second of display frames at 60 Hz from a restart, and then one 3 s later: the steps each speed
// runs in them (its pace: 1000 / pause a second, and the first step at once; after the gap, no
// more than 100 ms of steps), the frames with a copy, and the timers set.
const paceCases = [
  { speed: 0, steps: 2, afterGap: 1 },
  { speed: 1, steps: 3, afterGap: 1 },
  { speed: 2, steps: 11, afterGap: 1 },
  { speed: 3, steps: 51, afterGap: 5 },
  { speed: 4, steps: 201, afterGap: 20 },
];

async function framesRunTheDueSteps(checks, page) {
  for (const row of paceCases) {
    await checks.run(`pacing: speed ${row.speed} takes ${row.steps} steps in a second of display frames, with a copy a frame and no timer`, async () => {
      await whenRestarted(page, () => changeSetting(page, 'Speed', row.speed));
      const seen = await page.evaluate(() => {
        const { pacer, canvas, module } = tidewisp;
        let copies = 0;
        const takeChanged = module.takeChanged.bind(module);
        module.takeChanged = (most) => { ++copies; return takeChanged(most); };
        const runFrame = (time) => {
          const callbacks = [...window.handFrames.values()];
          window.handFrames.clear();
          for (const callback of callbacks) callback(time);
        };
        pacer.restart(canvas.width, canvas.height);
        const start = performance.now();
        const timers = window.timersSet;
        for (let frame = 1; frame <= 60; ++frame) {
          const before = copies;
          runFrame(start + (frame * 1000) / 60);
          if (copies > before + 1) return { problem: `frame ${frame} copied ${copies - before} times` };
        }
        const steps = pacer.stepsDrawn;
        runFrame(start + 4000);
        delete module.takeChanged;
        return { steps, afterGap: pacer.stepsDrawn - steps, timers: window.timersSet - timers };
      });
      if (seen.problem) return seen.problem;
      if (seen.steps !== row.steps || seen.afterGap !== row.afterGap) return `${seen.steps} steps, ${seen.afterGap} after the gap`;
      return seen.timers ? `${seen.timers} timers set` : '';
    });
  }
}

// Hidden behind another tab, the page neither steps nor copies; in front again it goes on with the
// same figure. One page, at speed 4 (steps in display frames) and then 5 (steps in tasks).
async function hiddenPageRestsAndGoesOn(checks, browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, 'speed=4&points=21', countCopies);
    const counts = () => page.evaluate(() => ({ starts: tidewisp.pacer.starts, steps: tidewisp.pacer.stepsDrawn, copies: window.copies }));
    for (const speed of [4, 5]) {
      await checks.run(`pacing: hidden at speed ${speed}, no step and no copy; shown again, the figure goes on`, async () => {
        if (speed !== 4) await whenRestarted(page, () => changeSetting(page, 'Speed', speed));
        const other = await context.newPage();  // in front, in the same window
        await page.waitForFunction(() => document.hidden, { timeout: 5000 });
        const hidden = await counts();
        await new Promise((resolve) => { setTimeout(resolve, 500); });
        const later = await counts();
        await page.bringToFront();
        await other.close();
        await page.waitForFunction((steps) => !document.hidden && tidewisp.pacer.stepsDrawn > steps + 10, { timeout: 5000 }, later.steps);
        const shown = await counts();
        if (later.steps !== hidden.steps || later.copies !== hidden.copies) {
          return `hidden for 0.5 s: ${later.steps - hidden.steps} steps, ${later.copies - hidden.copies} copies`;
        }
        return shown.starts === hidden.starts && shown.copies > later.copies ? '' : `shown again: ${shown.starts - hidden.starts} restarts, ${shown.copies - later.copies} copies`;
      });
    }
  } finally {
    await context.close();
  }
}

// The rows that end at speed 5 one after the other on one page, which keeps a processor busy while
// it lives; the row that ends at speed 3 beside a fresh page, both measured at the same time so that
// they share the machine's load.
async function restartsLeaveOneChain(checks, browser, url) {
  const [context, freshContext] = await Promise.all([browser.createBrowserContext(), browser.createBrowserContext()]);
  try {
    const page = await openPage(context, url, kViewport, 'speed=5&points=21');
    const fresh5 = await measurePace(page, kTurnsMs);
    checks.note(`a fresh page at speed 5: ${describe(fresh5, 5)}`);
    for (const transition of transitions.filter(({ to }) => to === 5)) {
      await checks.run(`pacing: one chain after ${transition.name}`, async () => {
        if (transition.from !== 5) await whenRestarted(page, () => changeSetting(page, 'Speed', transition.from));
        await runSeries(page, transition);
        const after = await measurePace(page, kTurnsMs);
        checks.note(`${transition.name}: after the series ${describe(after, 5)}`);
        return judge(after, fresh5, 5);
      });
    }
    await page.close();
    for (const transition of transitions.filter(({ to }) => to !== 5)) {
      await checks.run(`pacing: one chain after ${transition.name}`, async () => {
        const [after, fresh] = await Promise.all([
          openPage(context, url, kViewport, `speed=${transition.from}&points=21`).then(async (made) => { await runSeries(made, transition); return made; }),
          openPage(freshContext, url, kViewport, `speed=${transition.to}&points=21`),
        ]);
        const [afterPace, freshPace] = await Promise.all([after, fresh].map((made) => measurePace(made, kRateMs)));
        await Promise.all([after.close(), fresh.close()]);
        checks.note(`${transition.name}: after the series ${describe(afterPace, transition.to)}, a fresh page ${describe(freshPace, transition.to)}`);
        return judge(afterPace, freshPace, transition.to);
      });
    }
  } finally {
    await Promise.all([context.close(), freshContext.close()]);
  }
}

export async function pacingTests(checks, { browser, url }) {
  await restartsLeaveOneChain(checks, browser, url);
  await hiddenPageRestsAndGoesOn(checks, browser, url);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, 'speed=4&points=21', installHandFrames);
    await scheduleTakesTheDueSteps(checks, page);
    await framesRunTheDueSteps(checks, page);
  } finally {
    await context.close();
  }
}
