// The settings form: the dialog's eleven values under the dialog's own labels, in its two groups,
// and its list of preset combinations. Every change is reported at once through `onChange`.

const kLabels = {
  Speed: 'Speed',
  NumPoints: 'No. of points',
  MaxFrq1: 'Max Frequency 1',
  MaxFrq2: 'Max Frequency 2',
  MaxDistX: 'Attraction X',
  MaxDistY: 'Attraction Y',
  SpeedX1: 'Speed X 1',
  SpeedX2: 'Speed X 2',
  SpeedY1: 'Speed Y 1',
  SpeedY2: 'Speed Y 2',
};
const kDrawingGroup = { caption: 'Drawing type and speed ', names: ['Speed', 'NumPoints'] };
const kCalculationGroup = {
  caption: 'Calculation parameters ',
  names: ['MaxFrq1', 'MaxFrq2', 'MaxDistX', 'MaxDistY', 'SpeedX1', 'SpeedX2', 'SpeedY1', 'SpeedY2'],
};

function element(tag, properties = {}, children = []) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

export class SettingsForm {
  // `form`: an empty <form>; `valueFromText(setting, text)` brings a typed value into range.
  constructor(form, module, valueFromText, onChange) {
    this.form = form;
    this.module = module;
    this.valueFromText = valueFromText;
    this.onChange = onChange;
    this.inputs = {};
    this.#build();
  }

  show({ values, drawsPoints }) {
    for (const [name, input] of Object.entries(this.inputs)) input.value = values[name];
    this.drawing.value = drawsPoints ? 'points' : 'lines';
    this.speedShown.value = values.Speed;
  }

  read() {
    const values = {};
    for (const setting of this.module.settingsTable) {
      values[setting.name] = this.valueFromText(setting, this.inputs[setting.name].value);
    }
    return { values, drawsPoints: this.drawing.value === 'points' };
  }

  #build() {
    this.form.append(this.#presetList(), this.#group(kDrawingGroup, [this.#drawingField()]),
      this.#group(kCalculationGroup, []));
    this.form.addEventListener('change', (event) => {
      if (event.target === this.presets) return;
      const settings = this.read();
      this.show(settings);  // a typed value outside the range shows as the value used
      this.onChange(settings);
    });
    this.form.addEventListener('submit', (event) => event.preventDefault());
  }

  #presetList() {
    this.presets = element('select', { id: 'preset' }, [
      element('option', { value: '', textContent: '(choose one)' }),
      ...this.module.presetNames.map((name, i) => element('option', { value: String(i), textContent: name })),
    ]);
    this.presets.addEventListener('change', () => {
      if (this.presets.value === '') return;
      const settings = this.module.withPreset(this.read(), Number(this.presets.value));
      this.show(settings);
      this.onChange(settings);
    });
    return element('p', {}, [element('label', { htmlFor: 'preset', textContent: 'Preset combinations' }), this.presets]);
  }

  #group({ caption, names }, extra) {
    const fields = names.map((name) => this.#field(this.module.settingsTable.find((s) => s.name === name)));
    return element('fieldset', {}, [element('legend', { textContent: caption }), ...fields, ...extra]);
  }

  #field(setting) {
    const id = `setting-${setting.name}`;
    const isSpeed = setting.name === 'Speed';
    const input = element('input', {
      id, name: setting.name, type: isSpeed ? 'range' : 'number',
      min: setting.min, max: setting.max, step: setting.step, required: true,
    });
    this.inputs[setting.name] = input;
    const label = element('label', { htmlFor: id, textContent: kLabels[setting.name] });
    if (!isSpeed) return element('p', {}, [label, input]);
    this.speedShown = element('output', { htmlFor: id });
    input.addEventListener('input', () => { this.speedShown.value = input.value; });
    return element('p', {}, [label, element('span', { className: 'speed' }, [
      element('span', { textContent: 'Slow', ariaHidden: 'true' }), input,
      element('span', { textContent: 'Fast', ariaHidden: 'true' }), this.speedShown])]);
  }

  #drawingField() {
    this.drawing = element('select', { id: 'setting-Drawing', name: 'Drawing' }, [
      element('option', { value: 'points', textContent: 'Points' }),
      element('option', { value: 'lines', textContent: 'Lines' }),
    ]);
    return element('p', {}, [element('label', { htmlFor: 'setting-Drawing', textContent: 'Drawing type' }), this.drawing]);
  }
}
