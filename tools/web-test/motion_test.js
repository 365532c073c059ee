// Under reduced motion the page shows one still frame and a way to start the motion.
import { openPage } from './page_driver.js';

const kViewport = { width: 320, height: 240 };

const reduceMotion = (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);

async function stepsAfterTwoDisplayFrames(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(tidewisp.pacer.stepsDrawn), 50)));
  }));
}

export async function motionTests(checks, { browser, url }) {
  const context = await browser.createBrowserContext();
  try {
    await checks.run('motion: reduced motion shows one still frame, and the button starts the motion', async () => {
      const page = await openPage(context, url, kViewport, 'speed=5', reduceMotion);
      const still = await stepsAfterTwoDisplayFrames(page);
      const noteShown = await page.evaluate(() => !document.getElementById('still-note').hidden);
      const painted = await page.evaluate(() => {
        const { canvas } = tidewisp;
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        return bytes.some((value, at) => at % 4 !== 3 && value !== 0);
      });
      await page.click('#start-motion');
      await page.waitForFunction(() => tidewisp.pacer.stepsDrawn > 5, { timeout: 10000 });
      const noteHidden = await page.evaluate(() => document.getElementById('still-note').hidden);
      await page.close();
      if (still !== 1 || !painted) return `the still shows ${still} steps${painted ? '' : ', all black'}`;
      if (!noteShown) return 'no note says how to start the motion';
      return noteHidden ? '' : 'the note stays after the motion started';
    });
  } finally {
    await context.close();
  }
}
