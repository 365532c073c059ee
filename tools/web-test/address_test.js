// The settings in the address: what the form writes reads back the same, bad values come back in
// the dialog's ranges, unknown keys are ignored, and a link opened elsewhere gives the same settings
// and the same figure.
import { difference, sideBySide } from "./checks.js";
import { canvasPixels, formValues, openPage } from "./page_driver.js";

const kViewport = { width: 320, height: 240 };
const kPagesAtOnce = 4;
const kDefaults = {
  Speed: 4, NumPoints: 21, MaxDistX: 440, MaxDistY: 440, MaxFrq1: 20, MaxFrq2: 20,
  SpeedX1: 400, SpeedX2: 341, SpeedY1: 298, SpeedY2: 511, Drawing: 'lines',
};

// Values typed into the form's fields (by their labels' fields), then read back from a new page
// opened at the address the form wrote.
const formCases = [
  { name: 'every number field changed', typed: { NumPoints: 130, MaxDistX: 7, MaxDistY: 999, MaxFrq1: 11, MaxFrq2: 1000, SpeedX1: 10, SpeedX2: 55, SpeedY1: 999, SpeedY2: 12 } },
  { name: 'the extremes of the ranges', typed: { NumPoints: 3000, MaxDistX: 1, MaxDistY: 1000, MaxFrq1: 10, MaxFrq2: 10 } },
  { name: 'a typed value outside its range is brought in', typed: { NumPoints: 5000, MaxDistX: -3 }, expected: { NumPoints: 3000, MaxDistX: 1 } },
];

// An address and the settings it must give; the rest stay at the defaults.
const addressCases = [
  { address: 'points=5000', expected: { NumPoints: 3000 } },
  { address: 'speed=9', expected: { Speed: 5 } },
  { address: 'speed=-2', expected: { Speed: 0 } },
  { address: 'maxdistx=0&maxdisty=-40', expected: { MaxDistX: 1, MaxDistY: 1 } },
  { address: 'speedx1=99999999999999999999', expected: { SpeedX1: 1000 } },
  { address: 'maxfrq1=7', expected: { MaxFrq1: 10 } },
  { address: 'points=abc&speedy2=12.5&maxfrq2=&speedx2=1e3', expected: { NumPoints: 21, SpeedY2: 511, MaxFrq2: 20, SpeedX2: 341 } },
  { address: 'drawing=POINTS', expected: { Drawing: 'points' } },
  { address: 'drawing=dots', expected: { Drawing: 'lines' } },
  { address: 'colour=red&points=40&Points=50', expected: { NumPoints: 50 } },
  { address: 'SPEED=2&MaxFrq1=300', expected: { Speed: 2, MaxFrq1: 300 } },
];

async function typeInto(page, name, value) {
  const field = `#setting-${name}`;
  await page.click(field, { clickCount: 3 });
  await page.keyboard.type(String(value));
  await page.keyboard.press('Tab');  // leaving the field commits it, as a spin field does
}

async function openSettings(page) {
  await page.evaluate(() => { document.getElementById('settings').open = true; });
}

// Runs `body(context)` in a browser context of its own: nothing stored by an earlier case.
async function inFreshContext(browser, body) {
  const context = await browser.createBrowserContext();
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

async function formWritesTheAddress(checks, browser, url) {
  for (const formCase of formCases) {
    await checks.run(`address: the form writes, a new page reads back: ${formCase.name}`, () => inFreshContext(browser, async (context) => {
      const page = await openPage(context, url, kViewport, '');
      await openSettings(page);
      for (const [name, value] of Object.entries(formCase.typed)) await typeInto(page, name, value);
      const address = await page.evaluate(() => location.hash.slice(1));
      await page.close();
      const again = await openPage(context, url, kViewport, address);
      const shown = await formValues(again);
      await again.close();
      return difference(shown, { ...kDefaults, ...formCase.typed, ...formCase.expected });
    }));
  }
}

// Each in a browser context of its own, a few side by side.
async function addressesComeInRange(checks, browser, url) {
  const running = sideBySide(addressCases.map((addressCase) => () => inFreshContext(browser, async (context) => {
    const page = await openPage(context, url, kViewport, addressCase.address);
    const shown = await formValues(page);
    const used = await page.evaluate(() => tidewisp.module.settings());
    await page.close();
    const expected = { ...kDefaults, ...addressCase.expected };
    const usedValues = { ...used.values, Drawing: used.drawsPoints ? 'points' : 'lines' };
    return difference(shown, expected) || difference(usedValues, expected);
  })), kPagesAtOnce);
  for (const [i, addressCase] of addressCases.entries()) await checks.run(`address: #${addressCase.address}`, () => running[i]);
}

// A preset and a speed chosen in one browser; the link opened in another with nothing stored.
async function sharedLinkReproduces(checks, browser, url) {
  await checks.run('address: a shared link gives the same settings and the same figure', async () => {
    const first = await browser.createBrowserContext();  // each with storage of its own
    const page = await openPage(first, url, kViewport, 'seed=5&factors=0.5,0.25,1,2&steps=0');
    await openSettings(page);
    await page.select('#preset', String(4));  // Preset3
    await page.select('#setting-Drawing', 'lines');
    const link = await page.url();
    const steps = () => { for (let i = 0; i < 9; ++i) tidewisp.pacer.stepAndShow(); };
    await page.evaluate(steps);
    const settings = await formValues(page);
    const pixels = await canvasPixels(page);
    const fragment = link.slice(link.indexOf('#') + 1);
    const second = await browser.createBrowserContext();
    const opened = await openPage(second, url, kViewport, fragment);
    await opened.evaluate(steps);
    const openedSettings = await formValues(opened);
    const samePixels = pixels.equals(await canvasPixels(opened));
    await first.close();
    await second.close();
    const expected = { ...settings, NumPoints: 221, MaxFrq2: 74, Drawing: 'lines' };
    return difference(openedSettings, expected) || (samePixels ? '' : 'the figures differ after 9 steps');
  });
}

// Settings chosen and the page opened again with no address: local storage gives them back.
async function storageKeepsSettings(checks, browser, url) {
  await checks.run('address: the page opened without an address shows the settings last used', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url, kViewport, 'points=70&speed=1&drawing=points');
    await page.close();
    const again = await openPage(context, url, kViewport, '');
    const shown = await formValues(again);
    await context.close();
    return difference(shown, { ...kDefaults, NumPoints: 70, Speed: 1, Drawing: 'points' });
  });
}

export async function addressTests(checks, { browser, url }) {
  await formWritesTheAddress(checks, browser, url);
  await addressesComeInRange(checks, browser, url);
  await sharedLinkReproduces(checks, browser, url);
  await storageKeepsSettings(checks, browser, url);
}
