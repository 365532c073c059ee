// The settings as text, for the page's address (#speed=4&points=21&...) and for local storage, which
// keeps the same text. Every value read is brought into the range the settings dialog offers, so a
// hand-edited or damaged link still gives a figure the dialog could have made.

const kDrawingKey = 'drawing';
const kSeedKey = 'seed';
const kFactorsKey = 'factors';
const kStepsKey = 'steps';

// A setting's key in the address: its value name in lower case, without "Num" ("NumPoints" is
// "points").
export function addressKey(name) {
  return name.toLowerCase().replace(/^num/, '');
}

// The value `text` gives `setting`: a whole number is brought into the dialog's range; anything
// else gives the default.
export function valueFromText(setting, text) {
  if (!/^\s*[+-]?\d+\s*$/.test(text)) return setting.defaultValue;
  return Math.min(setting.max, Math.max(setting.min, Number(text)));
}

export function defaultSettings(table) {
  const values = {};
  for (const setting of table) values[setting.name] = setting.defaultValue;
  return { values, drawsPoints: false };
}

// `settings` with the values that `text` (an address fragment, with or without its "#") gives;
// unknown keys are ignored.
export function settingsFromText(table, text, settings) {
  const pairs = new URLSearchParams(text.replace(/^#/, ''));
  const values = { ...settings.values };
  let { drawsPoints } = settings;
  for (const [key, value] of pairs) {
    const lowerKey = key.toLowerCase();
    const setting = table.find((entry) => addressKey(entry.name) === lowerKey);
    if (setting) values[setting.name] = valueFromText(setting, value);
    if (lowerKey === kDrawingKey) drawsPoints = value.trim().toLowerCase() === 'points';
  }
  return { values, drawsPoints };
}

export function settingsToText(table, { values, drawsPoints }) {
  const pairs = table.map((setting) => `${addressKey(setting.name)}=${values[setting.name]}`);
  pairs.push(`${kDrawingKey}=${drawsPoints ? 'points' : 'lines'}`);
  return pairs.join('&');
}

// How the figure starts, when the address fixes it: { seed, factors, steps }, each null when not
// given or not understood. `steps` makes the figure hold still after that many steps.
export function startFromText(text) {
  const pairs = new URLSearchParams(text.replace(/^#/, ''));
  const whole = (value) => (/^\d+$/.test(value ?? '') ? Number(value) : null);
  const factorTexts = (pairs.get(kFactorsKey) ?? '').split(',');
  const factors = factorTexts.every((factor) => /^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$/.test(factor)) ? factorTexts.map(Number) : [];
  return {
    seed: whole(pairs.get(kSeedKey)),
    factors: factors.length === 4 ? factors : null,
    steps: whole(pairs.get(kStepsKey)),
  };
}

export function startToText({ seed, factors, steps }) {
  const pairs = [];
  if (seed !== null) pairs.push(`${kSeedKey}=${seed}`);
  if (factors !== null) pairs.push(`${kFactorsKey}=${factors.join(',')}`);
  if (steps !== null) pairs.push(`${kStepsKey}=${steps}`);
  return pairs.join('&');
}
