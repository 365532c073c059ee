// Paces the figure as the saver does: a step, then the speed's pause, then the next step. The
// display gets the steps' work at most once per display frame, and only the parts that changed.

// Each rectangle is one putImageData; past this many the engine joins the cheapest neighbours.
const kMostPutsPerFrame = 64;

export class FramePacer {
  constructor(module, canvas) {
    this.module = module;
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.starts = 0;  // figures started, the first when the canvas got its size
    this.stepsDrawn = 0;
    this.stopAfter = Infinity;  // steps; the figure holds still after that many
    this.running = false;
    this.stepTimer = null;
    this.showRequest = null;
    // The number of the one chain of steps that may run: every stop moves it on, so a step already
    // asked for by an earlier chain (a posted message cannot be taken back) finds it changed and
    // ends that chain instead of running beside the new one.
    this.chain = 0;
    // A pause of 0 goes through a message, not a 0 ms timer, which browsers stretch to 4 ms.
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = (event) => this.#stepOnce(event.data);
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
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    ++this.starts;
    this.firstShown = false;
    this.stepsDrawn = 0;
    this.stopAfter = stopAfter;
    this.delay = this.module.frameDelay();
    this.running = true;
    if (this.stopAfter > 0) {
      this.#drawAndShow();  // the first frame without waiting for a task or a display frame
      this.#scheduleStep(this.delay);
    } else {
      this.running = false;
    }
    return null;
  }

  stop() {
    this.running = false;
    ++this.chain;
    clearTimeout(this.stepTimer);
  }

  // Draws `count` more steps at the speed's pace and then holds still again.
  resume(count = Infinity) {
    this.stop();
    this.stopAfter = this.stepsDrawn + count;
    this.running = true;
    this.#scheduleStep(0);
  }

  // One step, put on the canvas at once, and no more until asked: for driving the figure step by step.
  stepAndShow() {
    this.stop();
    this.#drawAndShow();
  }

  #drawAndShow() {
    this.module.step();
    ++this.stepsDrawn;
    this.show();
  }

  // Puts what changed since the last call on the canvas.
  show() {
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

  #scheduleStep(pause) {
    if (!this.running) return;
    if (this.stepsDrawn >= this.stopAfter) {
      this.running = false;
      return;
    }
    const { chain } = this;
    if (pause > 0) {
      this.stepTimer = setTimeout(() => this.#stepOnce(chain), pause);
    } else {
      this.channel.port2.postMessage(chain);
    }
  }

  #stepOnce(chain) {
    if (!this.running || chain !== this.chain) return;
    this.module.step();
    ++this.stepsDrawn;
    this.showRequest ??= requestAnimationFrame(() => this.show());
    this.#scheduleStep(this.delay);
  }
}
