// The page as an app: its manifest and icons load and Chromium finds it installable; after one visit
// it opens and draws without the network; a build with another version replaces the cached files,
// while a page already open goes on with its own. The page is served from a folder of the site, not
// its top, as a static host may.
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { canvasPixels, openPage } from './page_driver.js';
import { pictureDifference, renderFrames } from './render_frames.js';
import { serveFolder } from './static_server.js';

const kViewport = { width: 200, height: 150 };
const kFolder = '/apps/tidewisp/';
const kFixedStart = { seed: 41, factors: '0.3,0.7,1.1,0.2' };
const kAddress = `speed=4&points=21&seed=${kFixedStart.seed}&factors=${kFixedStart.factors}&steps=0`;
const kWriteServiceWorker = fileURLToPath(new URL('../../web/app/write_service_worker.cmake', import.meta.url));
const kSecondBuildMark = '/* the second build */';

const icons = [
  { src: 'icon-192.png', size: 192, purpose: 'any' },
  { src: 'icon-512.png', size: 512, purpose: 'any' },
  { src: 'icon-maskable-512.png', size: 512, purpose: 'maskable' },
];

const cacheNames = (page) => page.evaluate(() => caches.keys());
const fileText = (page, file) => page.evaluate((name) => fetch(name).then((response) => response.text()), file);

// Until the service worker has filled its cache and serves the page.
async function untilKeptOffline(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
}

async function manifestAndIconsLoad(checks, browser, url) {
  await checks.run('app: the manifest and its icons load, and Chromium finds the page installable', async () => {
    const page = await openPage(browser, url, kViewport, kAddress);
    await untilKeptOffline(page);
    const session = await page.createCDPSession();
    const { errors, data } = await session.send('Page.getAppManifest');
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    const manifest = JSON.parse(data);
    const loaded = await page.evaluate((files) => Promise.all(files.map((file) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
      image.onerror = () => resolve(null);
      image.src = file;
    }))), manifest.icons.map((icon) => icon.src));
    await page.close();
    if (errors.length) return `manifest: ${errors.map((error) => error.message).join('; ')}`;
    if (installabilityErrors.length) return `not installable: ${installabilityErrors.map((error) => error.errorId).join(', ')}`;
    const shown = manifest.icons.map((icon, i) => ({ src: icon.src, size: loaded[i]?.[0] === loaded[i]?.[1] ? loaded[i]?.[0] : null, purpose: icon.purpose }));
    if (JSON.stringify(shown) !== JSON.stringify(icons)) return `icons: ${JSON.stringify(shown)}`;
    const { display, start_url: startUrl, scope, background_color: background } = manifest;
    return display === 'fullscreen' && startUrl === 'index.html' && scope === './' && background === '#000000'
      ? '' : `display ${display}, start_url ${startUrl}, scope ${scope}, background ${background}`;
  });
}

// After one visit, the network off (the server gone too) and the HTTP cache off: the page draws.
async function opensOffline(context, folder, frames) {
  const server = await serveFolder(folder, kFolder);
  try {
    const page = await openPage(context, server.url, kViewport, kAddress);
    await untilKeptOffline(page);
    await server.close();
    await page.setOfflineMode(true);
    await page.setCacheEnabled(false);  // else the HTTP cache alone could answer the reload
    await page.reload();
    await page.waitForFunction(() => window.tidewisp?.pacer.starts > 0, { timeout: 20000 });
    await page.evaluate(() => { for (let i = 0; i < 5; ++i) tidewisp.pacer.stepAndShow(); });
    const problem = pictureDifference(await canvasPixels(page), frames(5));
    await page.close();
    return problem ? `frame 5: ${problem}` : '';
  } finally {
    await server.close();
  }
}

// The built page again with another version and a changed file, as a deployment of a new build.
function secondBuild(folder, work) {
  const second = join(work, 'app-second-build');
  rmSync(second, { recursive: true, force: true });
  cpSync(folder, second, { recursive: true });
  appendFileSync(join(second, 'style.css'), `\n${kSecondBuildMark}\n`);
  execFileSync('cmake', ['-D', `PAGE_DIR=${second}`, '-D', 'VERSION=9.9', '-P', kWriteServiceWorker]);
  return second;
}

// A second build deployed while a page of the first is open: both caches until that page closes,
// then only the new one.
async function newVersionReplacesTheCache(context, folder, work) {
  const server = await serveFolder(folder, kFolder);
  try {
    const open = await openPage(context, server.url, kViewport, kAddress);
    await untilKeptOffline(open);
    const [first] = await cacheNames(open);
    server.serve(secondBuild(folder, work));
    const another = await openPage(context, server.url, kViewport, kAddress);
    await another.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await another.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null, { timeout: 20000 });
    const both = await cacheNames(open);
    const openStyle = await fileText(open, 'style.css');
    await open.close();
    await another.close();
    // Watched from outside the page's folder, so that no page of the old worker holds it.
    const watcher = await context.newPage();
    await watcher.goto(`${server.origin}/`);
    await watcher.waitForFunction((old) => caches.keys().then((names) => !names.includes(old)), { timeout: 20000 }, first);
    await watcher.close();
    const reopened = await openPage(context, server.url, kViewport, kAddress);
    const last = await cacheNames(reopened);
    const reopenedStyle = await fileText(reopened, 'style.css');
    await reopened.close();
    if (!/^tidewisp-\d+\.\d+-[0-9a-f]{12}$/.test(first ?? '')) return `the first cache is ${first}`;
    if (both.length !== 2 || !both.includes(first)) return `while the old page was open: ${both.join(', ')}`;
    if (openStyle.includes(kSecondBuildMark)) return 'the page already open got the second build\'s style.css';
    if (last.length !== 1 || !last[0].startsWith('tidewisp-9.9-')) return `after the old page closed: ${last.join(', ')}`;
    return reopenedStyle.includes(kSecondBuildMark) ? '' : 'the page opened again has the first build\'s style.css';
  } finally {
    await server.close();
  }
}

export async function appTests(checks, { browser, url, page: folder, renderTool, work }) {
  const frames = renderFrames(renderTool, join(work, 'app'), { ...kViewport, frames: 5, ...kFixedStart });
  await manifestAndIconsLoad(checks, browser, url);  // Chromium installs nothing from incognito contexts
  const contexts = await Promise.all([0, 1].map(() => browser.createBrowserContext()));
  try {
    // Side by side, each with a server of its own; said in order.
    const running = [opensOffline(contexts[0], folder, frames), newVersionReplacesTheCache(contexts[1], folder, work)];
    running.forEach((check) => check.catch(() => {}));  // failures are said below
    await checks.run('app: after one visit, with the network off and the HTTP cache off, the page opens and draws the figure', () => running[0]);
    await checks.run('app: a build with another version replaces the cache; a page already open goes on with its own files', () => running[1]);
  } finally {
    await Promise.all(contexts.map((context) => context.close()));
  }
}
