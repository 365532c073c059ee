// Opens the page in the browser and reads what it shows.

// Loads the page at this viewport (`mobile`: a phone's, with touch) with this address fragment and
// waits until its first figure has started on a canvas of the viewport's size in device pixels.
// `prepare(page)` runs before the page loads.
export async function openPage(browserOrContext, url, { width, height, scale = 1, mobile = false }, fragment, prepare = async () => {}) {
  const page = await browserOrContext.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await prepare(page);
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile });
  await page.goto(`${url}index.html#${fragment}`);
  await page.waitForFunction((w, h) => {
    const started = window.tidewisp?.pacer.starts > 0;
    return started && tidewisp.canvas.width === w && tidewisp.canvas.height === h;
  }, { timeout: 20000 }, Math.round(width * scale), Math.round(height * scale));
  return page;
}

// The canvas's pixels as RGBA bytes.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const { canvas } = tidewisp;
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Waits until the page has put everything it drew on the canvas: a display frame after its last step.
export async function afterNextDisplayFrame(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The settings the form shows, by value name (Drawing as its text).
export async function formValues(page) {
  return page.evaluate(() => {
    const values = {};
    for (const field of document.querySelectorAll('#settings-form [name]')) {
      values[field.name] = field.name === 'Drawing' ? field.value : Number(field.value);
    }
    return values;
  });
}

// Runs `action` (which restarts the figure) and waits until the figure has started again.
export async function whenRestarted(page, action) {
  const starts = await page.evaluate(() => tidewisp.pacer.starts);
  await action();
  await page.waitForFunction((before) => tidewisp.pacer.starts > before, { timeout: 10000 }, starts);
}

// Sets a setting's field in the settings form, as a user's change does (the form applies it at once).
export async function changeSetting(page, name, value) {
  await page.evaluate((field, text) => {
    const input = document.getElementById(`setting-${field}`);
    input.value = text;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }, name, String(value));
}

// Counts the copies to canvases (putImageData calls) in `window.copies`; for openPage's `prepare`.
export async function countCopies(page) {
  await page.evaluateOnNewDocument(() => {
    window.copies = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function countedPut(...args) {
      ++window.copies;
      return put.apply(this, args);
    };
  });
}
