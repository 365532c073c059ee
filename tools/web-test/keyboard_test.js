// Every control can be reached with the keyboard and has a name, and the settings work without a
// mouse: open, change, close, and the focus comes back to where the user was.
import { difference } from './checks.js';
import { formValues, openPage } from './page_driver.js';

const kViewport = { width: 800, height: 600 };

async function focusedName(page) {
  return page.evaluate(() => document.activeElement?.id || document.activeElement?.textContent.trim() || '');
}

async function unnamedControls(page) {
  return page.evaluate(() => [...document.querySelectorAll('button, select, input, summary')]
    .filter((control) => !control.hidden)
    .filter((control) => (control.labels?.length ?? 0) === 0 && control.textContent.trim() === '')
    .map((control) => control.id || control.outerHTML));
}

export async function keyboardTests(checks, { browser, url }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, 'speed=4&points=21&drawing=lines');
    await checks.run('keyboard: every control has a name', async () => {
      await page.evaluate(() => { document.getElementById('settings').open = true; });
      const unnamed = await unnamedControls(page);
      await page.evaluate(() => { document.getElementById('settings').open = false; });
      return unnamed.length ? `no label: ${unnamed.join(', ')}` : '';
    });
    await checks.run('keyboard: the settings open, change and close without a mouse', async () => {
      const visited = [];
      for (let press = 0; press < 2; ++press) {
        await page.keyboard.press('Tab');
        visited.push(await focusedName(page));
      }
      if (visited.join('|') !== 'full-screen|Settings') return `Tab visits ${visited.join(', ')}`;
      await page.keyboard.press('Enter');
      await page.keyboard.press('Tab');
      if (await focusedName(page) !== 'preset') return `the first field is ${await focusedName(page)}`;
      await page.keyboard.type('Preset1');  // the list's type-ahead picks it
      await page.keyboard.press('Tab');
      await page.keyboard.press('ArrowLeft');  // speed 4 to 3
      await page.keyboard.press('Escape');
      const closed = await page.evaluate(() => !document.getElementById('settings').open);
      const focus = await focusedName(page);
      const shown = await formValues(page);
      const address = await page.evaluate(() => location.hash);
      if (!closed || focus !== 'Settings') return `after Escape the panel is ${closed ? 'closed' : 'open'} and the focus on ${focus}`;
      if (!address.includes('speed=3&points=50&')) return `the address is ${address}`;
      return difference(shown, { Speed: 3, NumPoints: 50, MaxFrq1: 29, MaxDistY: 1000, SpeedY2: 10, Drawing: 'lines' });
    });
  } finally {
    await context.close();
  }
}
