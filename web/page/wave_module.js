// The engine's WebAssembly module and the few calls the page makes to it. Texts and tables come out
// of the module's memory; every view of that memory is made afresh, since the memory may grow (and
// its old buffer detach) whenever the engine allocates.

export async function loadWaveModule(url) {
  let memory = null;
  const response = fetch(url);
  const { instance } = await WebAssembly.instantiateStreaming(response, hostCalls(() => memory));
  ({ memory } = instance.exports);
  instance.exports._initialize();
  return new WaveModule(instance.exports);
}

// What the module's start returns.
const kStarted = 0;
const kRefusedSize = 1;

const kWallClock = 0;
const kUnsupported = 58;  // ENOTSUP

// The one call the engine makes to its host: the time of day, in nanoseconds since 1970, from which
// it seeds a figure as the saver does when the address gives no seed.
function hostCalls(memory) {
  return {
    wasi_snapshot_preview1: {
      clock_time_get(clock, precision, timeAddress) {
        if (clock !== kWallClock) return kUnsupported;
        new DataView(memory().buffer).setBigUint64(timeAddress, BigInt(Date.now()) * 1000000n, true);
        return 0;
      },
    },
  };
}

export class WaveModule {
  constructor(exports) {
    this.exports = exports;
    this.settingsTable = this.#readSettingsTable();
    this.presetNames = this.#readPresetNames();
  }

  // { name, defaultValue, min, max, step } for each integer setting, in the store's order.
  #readSettingsTable() {
    const e = this.exports;
    const table = [];
    for (let i = 0; i < e.setting_count(); ++i) {
      table.push({
        name: this.#text(e.setting_name(i), e.setting_name_length(i)),
        defaultValue: e.setting_default(i),
        min: e.setting_min(i),
        max: e.setting_max(i),
        step: e.setting_step(i),
      });
    }
    return table;
  }

  #readPresetNames() {
    const e = this.exports;
    const names = [];
    for (let i = 0; i < e.preset_count(); ++i) names.push(this.#text(e.preset_name(i), e.preset_name_length(i)));
    return names;
  }

  #text(address, length) {
    return new TextDecoder().decode(new Uint8Array(this.exports.memory.buffer, address, length));
  }

  // The settings as { values: { Speed: 4, ... }, drawsPoints }.
  settings() {
    const values = {};
    this.settingsTable.forEach((setting, i) => { values[setting.name] = this.exports.setting_value(i); });
    return { values, drawsPoints: this.exports.draws_points() !== 0 };
  }

  setSettings({ values, drawsPoints }) {
    this.settingsTable.forEach((setting, i) => this.exports.set_setting_value(i, values[setting.name]));
    this.exports.set_draws_points(drawsPoints ? 1 : 0);
  }

  // The settings with the preset's values put in (the speed is in no preset).
  withPreset(settings, presetIndex) {
    this.setSettings(settings);
    this.exports.apply_preset(presetIndex);
    return this.settings();
  }

  frameDelay() { return this.exports.frame_delay(); }

  // `seed`: the generator's seed, or null for the clock's; `factors`: [FrqX1, FrqY1, FrqX2, FrqY2] in
  // place of the drawn start factors, or null.
  setStart(seed, factors) {
    const [x1, y1, x2, y2] = factors ?? [0, 0, 0, 0];
    this.exports.set_start(seed === null ? 0 : 1, (seed ?? 0) >>> 0, factors ? 1 : 0, x1, y1, x2, y2);
  }

  // [FrqX1, FrqY1, FrqX2, FrqY2] as the figure last started began.
  startFactors() { return [0, 1, 2, 3].map((index) => this.exports.start_factor(index)); }

  // Starts a figure on a picture of this size. Returns null, or why the module refused: then the
  // figure started before goes on as it was.
  start(width, height) {
    const refusal = this.exports.start(width, height);
    if (refusal === kStarted) return null;
    if (refusal === kRefusedSize) {
      const { largest_side: largestSide, most_pixels: mostPixels } = this.exports;
      return `the canvas would be ${width} x ${height} pixels; the figure takes 1 to ${largestSide()} pixels a side`
        + ` and ${mostPixels()} in all`;
    }
    return 'the start factors in the address are not all finite numbers';
  }
  step() { this.exports.step(); }
  // `count` steps, only the last drawn: the picture `count` calls of step() leave, for less work.
  steps(count) { this.exports.steps(count); }

  // What changed since the last call: [left, top, right, bottom] rectangles, at most `most`, whose
  // pixels are now in rgba().
  takeChanged(most) {
    const count = this.exports.take_changed(most);
    const corners = new Int32Array(this.exports.memory.buffer, this.exports.changed_rectangles(), count * 4);
    const rectangles = [];
    for (let i = 0; i < count * 4; i += 4) rectangles.push(corners.slice(i, i + 4));
    return rectangles;
  }

  // The whole picture as ImageData, over the module's memory.
  rgba(width, height) {
    const bytes = new Uint8ClampedArray(this.exports.memory.buffer, this.exports.rgba_pixels(), width * height * 4);
    return new ImageData(bytes, width, height);
  }
}
