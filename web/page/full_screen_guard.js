// In full screen the page behaves as the saver's window: a key or a mouse button pressed leaves
// full screen at once; mouse moves and button releases leave it only when more than six arrive
// between two ticks of a 2-second timer, so that a table knocked or a mouse settling does not.

const kMovesLetPass = 6;
const kGraceRefillMs = 2000;

export class FullScreenGuard {
  // `leave`: called for every event that ends full screen.
  constructor(leave) {
    this.leave = leave;
    this.movesLeft = kMovesLetPass;
    this.timer = null;
    this.listeners = {
      keydown: (event) => { event.preventDefault(); this.leave(); },
      mousedown: () => this.leave(),
      touchstart: () => this.leave(),
      mousemove: () => this.#countMove(),
      mouseup: () => this.#countMove(),
    };
  }

  arm() {
    if (this.timer !== null) return;
    this.movesLeft = kMovesLetPass;
    this.timer = setInterval(() => { this.movesLeft = kMovesLetPass; }, kGraceRefillMs);
    for (const [type, listener] of Object.entries(this.listeners)) document.addEventListener(type, listener, true);
  }

  disarm() {
    clearInterval(this.timer);
    this.timer = null;
    for (const [type, listener] of Object.entries(this.listeners)) document.removeEventListener(type, listener, true);
  }

  #countMove() {
    if (this.movesLeft <= 0) {
      this.leave();
    } else {
      --this.movesLeft;
    }
  }
}
