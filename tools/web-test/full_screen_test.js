// Full screen follows the saver's rules: a key or a button pressed leaves it; mouse moves and
// button releases leave it only past six between two ticks of the 2-second timer. The timer is the
// test's: the page's 2-second interval is caught before the page loads and ticked by hand, so no
// case depends on how fast the browser runs.
import { openPage } from './page_driver.js';

const kViewport = { width: 320, height: 240 };

// Events, in order: m a mouse move, u a button release, d a button press, k a key, t a tick.
const cases = [
  { events: 'mmmmmm', leaves: false, name: 'six moves pass' },
  { events: 'mmmmmmm', leaves: true, name: 'the seventh move ends' },
  { events: 'k', leaves: true, name: 'a key ends' },
  { events: 'd', leaves: true, name: 'a button press ends' },
  { events: 'mmmmmmd', leaves: true, name: 'a button press ends when moves are left' },
  { events: 'uuuuuu', leaves: false, name: 'six button releases pass' },
  { events: 'mmmuuum', leaves: true, name: 'releases count with moves' },
  { events: 'mmmmmtmmmmmm', leaves: false, name: 'five moves, a tick, six moves pass' },
  { events: 'mmmmmtmmmmmmm', leaves: true, name: 'five moves, a tick, the seventh move ends' },
];

async function installHandTimer(page) {
  await page.evaluateOnNewDocument(() => {
    const realSetInterval = window.setInterval;
    window.handTicks = [];
    window.setInterval = (callback, ms, ...rest) => {
      if (ms !== 2000) return realSetInterval(callback, ms, ...rest);
      window.handTicks.push(callback);
      return -window.handTicks.length;
    };
  });
}

const isFullScreen = (page) => page.evaluate(() => document.fullscreenElement !== null);

async function enterFullScreen(page) {
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));  // the guard is armed
}

// Each event waits for a display frame, so that the browser cannot merge two moves into one.
async function send(page, session, event, index) {
  const x = 100 + index * 3;
  const y = 100 + (index % 2) * 5;
  if (event === 'm') await page.mouse.move(x, y);
  if (event === 'u') await session.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
  if (event === 'd') await session.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
  if (event === 'k') await page.keyboard.press('KeyA');
  if (event === 't') await page.evaluate(() => window.handTicks.at(-1)());
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
}

async function leaveFullScreen(page) {
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
}

const wakeLockState = (page) => page.evaluate(() => ({
  held: tidewisp.wakeLock.held, refusal: tidewisp.wakeLock.refusal, offered: 'wakeLock' in navigator,
}));

// The page told it is hidden or shown, as the browser tells it, while it stays in front: headless
// Chromium leaves full screen when another tab hides the page, so the lock's return to a page shown
// again in full screen can be seen only so.
function tellVisibility(page, hidden) {
  return page.evaluate((isHidden) => {
    if (isHidden) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const untilHeld = (page, held) => page.waitForFunction((wanted) => tidewisp.wakeLock.held === wanted, { timeout: 5000 }, held)
  .then(() => true, () => false);

// The screen wake lock: held in full screen; dropped while the page is hidden and taken again when it
// is shown; released on leaving full screen. Where the browser offers no lock or refuses it, the
// cases say so and are skipped.
async function wakeLockFollowsFullScreen(checks, context, url) {
  const names = [
    'full screen: the screen wake lock is held in full screen and released on leaving it',
    'full screen: the wake lock is dropped behind another tab',
    'full screen: the wake lock is dropped when the page is told it is hidden, and taken again when shown (told by the test)',
  ];
  const page = await openPage(context, url, kViewport, '');
  let first;
  try {
    await enterFullScreen(page);
    await page.waitForFunction(() => tidewisp.wakeLock.held || tidewisp.wakeLock.refusal !== null || !('wakeLock' in navigator), { timeout: 5000 });
    first = await wakeLockState(page);
  } catch (error) {
    for (const name of names) await checks.run(name, () => { throw error; });
    await page.close();
    return;
  }
  if (!first.held) {
    const reason = first.offered ? `headless chromium refused the lock (${first.refusal})` : 'this chromium offers no navigator.wakeLock';
    for (const name of names) checks.skip(name, reason);
    await page.close();
    return;
  }
  await checks.run(names[0], async () => {
    await leaveFullScreen(page);
    return await untilHeld(page, false) ? '' : 'the lock is still held out of full screen';
  });
  await checks.run(names[1], async () => {
    await enterFullScreen(page);
    const held = await untilHeld(page, true);
    const other = await context.newPage();  // in front, in the same window: the page is hidden
    const dropped = await page.waitForFunction(() => document.hidden, { timeout: 5000 }).then(() => untilHeld(page, false));
    await page.bringToFront();
    await other.close();
    if (!held) return 'no lock in full screen the second time';
    return dropped ? '' : 'the lock is still held behind another tab';
  });
  await checks.run(names[2], async () => {
    if (!await isFullScreen(page)) await enterFullScreen(page);
    const held = await untilHeld(page, true);
    await tellVisibility(page, true);
    const dropped = await untilHeld(page, false);
    await tellVisibility(page, false);
    const again = await untilHeld(page, true);
    await leaveFullScreen(page);
    if (!held) return 'no lock in full screen';
    if (!dropped) return 'the lock is still held while hidden';
    return again ? '' : 'the lock is not taken again when shown';
  });
  await page.close();
}

// One page for every case: each enters full screen afresh, as a user would.
export async function fullScreenTests(checks, { browser, url }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, '', installHandTimer);
    const session = await page.createCDPSession();
    for (const testCase of cases) {
      await checks.run(`full screen: ${testCase.name} (${testCase.events})`, async () => {
        await enterFullScreen(page);
        const cursor = await page.evaluate(() => getComputedStyle(document.getElementById('figure')).cursor);
        await page.evaluate(() => window.handTicks.at(-1)());  // the count starts full
        for (const [index, event] of [...testCase.events].entries()) await send(page, session, event, index);
        const left = !(await isFullScreen(page));
        await leaveFullScreen(page);
        if (cursor !== 'none') return `the cursor shows in full screen (${cursor})`;
        return left === testCase.leaves ? '' : `full screen ${left ? 'ended' : 'went on'}`;
      });
    }
    await page.close();
    await wakeLockFollowsFullScreen(checks, context, url);
  } finally {
    await context.close();
  }
}
