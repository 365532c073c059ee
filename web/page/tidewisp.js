// The page: loads the engine, sizes the canvas to the screen's pixels, keeps the settings in the
// address and in local storage, and wires the settings form, full screen and reduced motion.
import { loadWaveModule } from './wave_module.js';
import { FramePacer } from './frame_pacer.js';
import { FullScreenGuard } from './full_screen_guard.js';
import { ScreenWakeLock } from './screen_wake_lock.js';
import { SettingsForm } from './settings_form.js';
import {
  defaultSettings, settingsFromText, settingsToText, startFromText, startToText, valueFromText,
} from './settings_address.js';

const kStorageKey = 'tidewisp.settings';
const kStillSteps = 1;  // under reduced motion: one frame, then the figure holds still

function storedText() {
  try {
    return localStorage.getItem(kStorageKey) ?? '';
  } catch {
    return '';  // storage refused (a private window, a file: page): the address alone holds them
  }
}

function store(text) {
  try {
    localStorage.setItem(kStorageKey, text);
  } catch {
    // as above: nothing to keep them in
  }
}

// The canvas's size in the screen's pixels, not CSS pixels. (devicePixelContentBoxSize would be
// exact for fractional ratios, but Chromium's emulated ratios, which the tests use, do not reach it.)
function devicePixelSize(canvas) {
  const box = canvas.getBoundingClientRect();
  return [Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio)];
}

// Calls `changed` whenever the ratio of screen pixels to CSS pixels changes (zoom, another screen).
function watchPixelRatio(changed) {
  const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
  query.addEventListener('change', () => {
    changed();
    watchPixelRatio(changed);
  }, { once: true });
}

class Page {
  constructor(module) {
    this.module = module;
    this.canvas = document.getElementById('figure');
    this.pacer = new FramePacer(module, this.canvas);
    this.guard = new FullScreenGuard(() => document.exitFullscreen().catch(() => {}));
    this.wakeLock = new ScreenWakeLock();  // the screen stays on in full screen
    this.form = new SettingsForm(document.getElementById('settings-form'), module, valueFromText,
      (settings) => this.#use(settings));
    this.reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
    this.writtenHash = null;
    this.refusal = null;  // why the last start was refused, else null
  }

  begin() {
    const table = this.module.settingsTable;
    const settings = settingsFromText(table, location.hash, settingsFromText(table, storedText(), defaultSettings(table)));
    this.start = startFromText(location.hash);
    this.form.show(settings);
    this.#keep(settings);
    this.module.setSettings(settings);
    this.pacer.setHidden(document.hidden);  // opened in a tab behind another: nothing drawn yet
    document.addEventListener('visibilitychange', () => {
      this.pacer.setHidden(document.hidden);
      this.wakeLock.follow();
    });
    const fit = () => this.#fit();
    fit();  // now, not a display frame later when the observer first reports
    new ResizeObserver(fit).observe(this.canvas);
    watchPixelRatio(fit);
    screen.orientation?.addEventListener('change', fit);  // some browsers turn before they resize
    addEventListener('hashchange', () => this.#readAddress());
    this.#wireFullScreen();
    this.#wireSettingsPanel();
    document.getElementById('start-motion').addEventListener('click', () => this.#startMotion());
  }

  // A new figure when the canvas's size in screen pixels has changed, or the last start was refused.
  #fit() {
    const [width, height] = devicePixelSize(this.canvas);
    const sameSize = width === this.canvas.width && height === this.canvas.height;
    if (this.pacer.starts > 0 && sameSize && this.refusal === null) return;
    this.#restart();
  }

  // A new figure for the canvas's size in screen pixels, as the address's start says, else seeded
  // from the clock. A start the module refuses leaves the figure before it going on, with a message.
  #restart() {
    const { seed, factors, steps } = this.start;
    this.module.setStart(seed, factors);
    const still = steps === null && this.reducedMotion.matches;
    let refusal;
    try {
      const stopAfter = still ? kStillSteps : (steps ?? Infinity);
      refusal = this.pacer.restart(...devicePixelSize(this.canvas), stopAfter);
    } catch (error) {
      refusal = `it ran out of memory (${error.message})`;  // a trap in the module's start
    }
    this.refusal = refusal;
    const message = document.getElementById('start-refused');
    message.hidden = refusal === null;
    message.textContent = refusal === null ? '' : `Tidewisp cannot start a figure here: ${refusal}.`;
    if (refusal === null) document.getElementById('still-note').hidden = !still;
  }

  #use(settings) {
    this.#keep(settings);
    this.module.setSettings(settings);
    this.#restart();
  }

  // Writes the settings to the address (with the start, if the address fixed one) and to storage.
  #keep(settings) {
    const text = settingsToText(this.module.settingsTable, settings);
    const start = startToText(this.start);
    store(text);
    this.writtenHash = `#${text}${start ? `&${start}` : ''}`;
    history.replaceState(null, '', this.writtenHash);
  }

  // A link pasted into this tab: its settings and start in place of the present ones.
  #readAddress() {
    if (location.hash === this.writtenHash) return;
    const table = this.module.settingsTable;
    const settings = settingsFromText(table, location.hash, this.module.settings());
    this.start = startFromText(location.hash);
    this.form.show(settings);
    this.#use(settings);
  }

  #startMotion() {
    document.getElementById('still-note').hidden = true;
    this.pacer.resume();
  }

  #wireFullScreen() {
    const stage = document.getElementById('stage');
    const button = document.getElementById('full-screen');
    if (!document.fullscreenEnabled) {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', () => stage.requestFullscreen().catch(() => {}));
    document.addEventListener('fullscreenchange', () => {
      const full = document.fullscreenElement !== null;
      if (full) this.guard.arm(); else this.guard.disarm();
      this.wakeLock.want(full);
    });
  }

  // Esc closes the settings and gives the focus back to their button.
  #wireSettingsPanel() {
    const panel = document.getElementById('settings');
    panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || !panel.open) return;
      panel.open = false;
      panel.querySelector('summary').focus();
    });
  }
}

// The service worker keeps the page's files for the next visit without the network. Registered after
// the first frame, so that it takes nothing from it; where there is none (a page not served over
// https or from this machine), the page works as before, online.
function keepForOffline() {
  navigator.serviceWorker?.register('service_worker.js').catch(() => {});
}

async function main() {
  try {
    const page = new Page(await loadWaveModule('tidewisp.wasm'));
    window.tidewisp = page;  // for the console and the page's tests
    page.begin();
    keepForOffline();
  } catch (error) {
    const message = document.getElementById('load-error');
    message.textContent = `Tidewisp could not start: ${error.message}`;
    message.hidden = false;
    throw error;
  }
}

main();
