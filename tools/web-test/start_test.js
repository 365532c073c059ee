// How a figure starts: a seed in the address gives the start factors it gives in every other
// program (the native tests check the same table).
import { openPage, whenRestarted } from './page_driver.js';

const kViewport = { width: 160, height: 120 };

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

export async function startTests(checks, { browser, url }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, url, kViewport, 'steps=0');
    await seedsGiveTheTablesStartFactors(checks, page);
  } finally {
    await context.close();
  }
}
