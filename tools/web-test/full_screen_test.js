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
  } finally {
    await context.close();
  }
}
