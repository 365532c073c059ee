// Paces the figure at the speed's pace and puts what its steps changed on the canvas, only the parts
// that changed. At speeds 0 to 4 (a pause after each step) the page wakes once a display frame, runs
// the steps that fell due since the last (StepSchedule), drawing only the last of them (each step
// clears all the one before drew, so the others would never be seen), and puts the change once. At
// speed 5 (no pause) every task the page is given runs a step, each task asked for by a posted
// message, and the canvas takes what changed once a display frame. While hidden, nothing runs.
import { StepSchedule } from './step_schedule.js';

// Each rectangle is one putImageData; past this many the engine joins the cheapest neighbours. The
// Linux program's bound: joined into 64, the default figure's changed tiles covered four times the area.
const kMostPutsPerFrame = 256;
// A display frame this much later than the last runs no more steps than this time holds (the page
// was busy, or the machine asleep): the figure goes on from where it stopped, not racing to catch up.
const kLongestCatchUpMs = 100;

export class FramePacer {
  constructor(module, canvas) {
    this.module = module;
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.starts = 0;  // figures started, the first when the canvas got its size
    this.stepsDrawn = 0;
    this.stopAfter = Infinity;  // steps; the figure holds still after that many
    this.running = false;  // steps are wanted: fewer than stopAfter drawn, and not stopped
    this.hidden = false;
    this.delay = 0;
    this.schedule = null;
    this.frameRequest = null;
    this.showRequest = null;
    // The number of the one chain of steps that may run: ending a chain moves it on, so a step
    // already asked for by an earlier chain (a posted message cannot be taken back) finds it
    // changed and ends that chain instead of running beside the new one.
    this.chain = 0;
    // A pause of 0 goes through a message, not a 0 ms timer, which browsers stretch to 4 ms.
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = (event) => this.#stepByMessage(event.data);
  }

  // A new figure on a canvas of this size, from the module's settings and start; draws steps until
  // `stopAfter` of them (Infinity: until stopped). Returns null, or why the module refused the start:
  // then the canvas and the figure on it go on as they were.
  restart(width, height, stopAfter = Infinity) {
    const refusal = this.module.start(width, height);
    if (refusal !== null) return refusal;
    this.stop();
    this.canvas.width = width;
    this.canvas.height = height;
    this.context.fillStyle = '#000';
    this.context.fillRect(0, 0, width, height);
    ++this.starts;
    this.firstShown = false;
    this.stepsDrawn = 0;
    this.stopAfter = stopAfter;
    this.delay = this.module.frameDelay();
    this.running = stopAfter > 0;
    if (this.running && !this.hidden) {
      this.#drawStep();
      this.show();  // the first frame without waiting for a task or a display frame
    }
    this.#beginChain(this.stepsDrawn > 0 ? this.delay : 0);
    return null;
  }

  stop() {
    this.running = false;
    this.#endChain();
  }

  // Draws `count` more steps at the speed's pace, the first at once, and then holds still again.
  resume(count = Infinity) {
    this.stopAfter = this.stepsDrawn + count;
    this.running = count > 0;
    this.#beginChain(0);
  }

  // One step, put on the canvas at once, and no more until asked: for driving the figure step by step.
  stepAndShow() {
    this.stop();
    this.#drawStep();
    this.show();
  }

  // While hidden, no step and no copy; shown again, the figure goes on from where it stopped.
  setHidden(hidden) {
    if (hidden === this.hidden) return;
    this.hidden = hidden;
    if (hidden) this.#endChain(); else this.#beginChain(0);
  }

  // Puts what changed since the last call on the canvas.
  show() {
    cancelAnimationFrame(this.showRequest);
    this.showRequest = null;
    const { width, height } = this.canvas;
    const rectangles = this.module.takeChanged(kMostPutsPerFrame);
    if (rectangles.length === 0) return;
    const picture = this.module.rgba(width, height);
    for (const [left, top, right, bottom] of rectangles) {
      this.context.putImageData(picture, 0, 0, left, top, right - left, bottom - top);
    }
    if (this.firstShown) return;
    this.firstShown = true;
    performance.mark('tidewisp-first-frame');  // for measuring the time to the first frame
  }

  #drawStep() {
    this.module.step();
    ++this.stepsDrawn;
  }

  // Ends the chain there is and, when steps are wanted and the page is shown, starts one whose
  // first step falls due after `firstPause` milliseconds.
  #beginChain(firstPause) {
    this.#endChain();
    if (this.stepsDrawn >= this.stopAfter) this.running = false;
    if (!this.running || this.hidden) return;
    const { chain } = this;
    if (this.delay > 0) {
      this.schedule = new StepSchedule(this.delay, performance.now() + firstPause);
      this.#awaitFrame(chain);
    } else {
      this.channel.port2.postMessage(chain);
    }
  }

  #endChain() {
    ++this.chain;
    cancelAnimationFrame(this.frameRequest);
    this.frameRequest = null;
  }

  #awaitFrame(chain) {
    this.frameRequest = requestAnimationFrame((time) => this.#stepByFrame(chain, time));
  }

  #stepByFrame(chain, time) {
    if (chain !== this.chain) return;
    const most = Math.max(1, Math.ceil(kLongestCatchUpMs / this.delay));
    const due = Math.min(this.schedule.takeDueAt(time, most), this.stopAfter - this.stepsDrawn);
    if (due > 0) {
      this.module.steps(due);  // the steps before the last would be cleared unseen: not drawn
      this.stepsDrawn += due;
      this.show();
    }
    if (this.stepsDrawn >= this.stopAfter) {
      this.running = false;
      return;
    }
    this.#awaitFrame(chain);
  }

  #stepByMessage(chain) {
    if (chain !== this.chain) return;
    this.#drawStep();
    this.showRequest ??= requestAnimationFrame(() => this.show());
    if (this.stepsDrawn >= this.stopAfter) {
      this.running = false;
      return;
    }
    this.channel.port2.postMessage(chain);
  }
}
