// The page on a phone: 390x844 CSS pixels at a device pixel ratio of 3, touch and no mouse. The
// figure fills the screen in device pixels as the render tool draws it; the settings fit the screen's
// width, scroll within its height and work with taps; a tap ends full screen; turning the phone starts
// the figure again for the new size.
import { join } from 'node:path';
import { difference } from './checks.js';
import { canvasPixels, formValues, openPage, whenRestarted } from './page_driver.js';
import { pictureDifference, renderFrames } from './render_frames.js';

const kPhone = { width: 390, height: 844, scale: 3, mobile: true };
const kPhoneTurned = { width: 844, height: 390, scale: 3, mobile: true };
const kFixedStart = { seed: 41, factors: '0.3,0.7,1.1,0.2' };
const kAddress = `speed=4&points=21&maxdistx=440&maxdisty=440&maxfrq1=20&maxfrq2=20&speedx1=400&speedx2=341&speedy1=298&speedy2=511&drawing=lines&seed=${kFixedStart.seed}&factors=${kFixedStart.factors}&steps=0`;
const kFrame = 3;  // the frame compared

async function figureInDevicePixels(checks, page, renderTool, work) {
  await checks.run('phone: the canvas is 1170x2532 device pixels and shows the render tool\'s frame', async () => {
    const frames = renderFrames(renderTool, join(work, 'phone'), {
      width: kPhone.width * kPhone.scale, height: kPhone.height * kPhone.scale, frames: kFrame, every: kFrame, ...kFixedStart,
    });
    await page.evaluate((count) => { for (let i = 0; i < count; ++i) tidewisp.pacer.stepAndShow(); }, kFrame);
    const problem = pictureDifference(await canvasPixels(page), frames(kFrame));
    return problem ? `frame ${kFrame}: ${problem}` : '';
  });
}

// Where the open settings lie against the screen, in CSS pixels, and what they hold that is cut off.
function settingsLayout(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('settings-panel').getBoundingClientRect();
    const inside = (box) => box.left >= panel.left && box.right <= panel.right;
    const cut = [...document.querySelectorAll('#settings-panel input, #settings-panel select, #settings-panel output, #settings-panel label')]
      .filter((control) => !inside(control.getBoundingClientRect()))
      .map((control) => control.id || control.textContent || control.name);
    const scroller = document.getElementById('settings-panel');
    const button = document.getElementById('full-screen');
    const text = document.createRange();
    text.selectNodeContents(button);
    return {
      left: panel.left, right: panel.right, bottom: panel.bottom, cut,
      scrolls: scroller.scrollHeight > scroller.clientHeight && getComputedStyle(scroller).overflowY === 'auto',
      buttonLines: text.getClientRects().length,
    };
  });
}

async function settingsFitTheScreen(checks, page, viewport, mustScroll) {
  await checks.run(`phone: at ${viewport.width}x${viewport.height} the open settings fit the width and ${mustScroll ? 'scroll within' : 'keep inside'} the height; "Full screen" on one line`, async () => {
    await page.evaluate(() => { document.getElementById('settings').open = true; });
    const layout = await settingsLayout(page);
    await page.evaluate(() => { document.getElementById('settings').open = false; });
    if (layout.left < 0 || layout.right > viewport.width || layout.bottom > viewport.height) {
      return `the panel spans ${layout.left}..${layout.right} across and ends at ${layout.bottom} down`;
    }
    if (layout.cut.length) return `cut off: ${layout.cut.join(', ')}`;
    if (mustScroll && !layout.scrolls) return 'the panel does not scroll';
    return layout.buttonLines === 1 ? '' : `"Full screen" takes ${layout.buttonLines} lines`;
  });
}

async function settingsWorkWithTaps(checks, page) {
  await checks.run('phone: the settings open, change and close with taps', async () => {
    await page.tap('#settings summary');
    const opened = await page.evaluate(() => document.getElementById('settings').open);
    const slider = await (await page.$('#setting-Speed')).boundingBox();
    await whenRestarted(page, () => page.touchscreen.tap(slider.x + 2, slider.y + slider.height / 2));  // its slow end
    const shown = await formValues(page);
    const address = await page.evaluate(() => location.hash);
    await page.tap('#settings summary');
    const closed = await page.evaluate(() => !document.getElementById('settings').open);
    if (!opened || !closed) return `the panel did not ${opened ? 'close' : 'open'}`;
    if (!address.includes('speed=0&')) return `the address is ${address}`;
    return difference(shown, { Speed: 0 });
  });
}

async function touchInFullScreen(checks, page) {
  await checks.run('phone: touch on the canvas scrolls and zooms nothing (touch-action); a tap in full screen ends it', async () => {
    const touchAction = await page.evaluate(() => getComputedStyle(tidewisp.canvas).touchAction);
    await page.tap('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(resolve); }));  // the guard is armed
    await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
    const ended = await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 }).then(() => true, () => false);
    if (touchAction !== 'none') return `touch-action is ${touchAction}`;
    return ended ? '' : 'full screen went on after the tap';
  });
}

async function turningRestarts(checks, page) {
  await checks.run('phone: turned to landscape, the figure starts again on 2532x1170 device pixels', async () => {
    await whenRestarted(page, () => page.setViewport({ ...kPhoneTurned, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true }));
    const size = await page.evaluate(() => [tidewisp.canvas.width, tidewisp.canvas.height].join('x'));
    return size === '2532x1170' ? '' : `the canvas is ${size}`;
  });
}

export async function phoneTests(checks, { browser, url, renderTool, work }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kPhone, kAddress);
    await figureInDevicePixels(checks, page, renderTool, work);
    await settingsFitTheScreen(checks, page, kPhone, false);
    await settingsWorkWithTaps(checks, page);
    await touchInFullScreen(checks, page);
    await turningRestarts(checks, page);
    await settingsFitTheScreen(checks, page, kPhoneTurned, true);
  } finally {
    await context.close();
  }
}
