// Keeps the screen on while the figure is in full screen, where the browser offers a screen wake lock:
// held while wanted and the page is shown. The browser releases the lock when the page is hidden;
// shown again, still wanted, it is taken again. Without the API (or when the browser refuses the
// lock) the screen goes off as the system decides, and nothing else changes.
export class ScreenWakeLock {
  constructor() {
    this.wanted = false;
    this.lock = null;  // the browser's WakeLockSentinel while held
    this.refusal = null;  // why the browser last refused the lock, if it did
    this.asking = null;
  }

  get held() { return this.lock !== null && !this.lock.released; }

  // Whether the screen should stay on; taken or released at once.
  want(wanted) {
    this.wanted = wanted;
    this.follow();
  }

  // Takes or releases the lock as wanted and as the page is seen; call when the page is shown again.
  async follow() {
    const needed = this.wanted && !document.hidden;
    if (!needed) {
      const { lock } = this;
      this.lock = null;
      await lock?.release();
      return;
    }
    if (this.held || this.asking || !navigator.wakeLock) return;
    this.asking = navigator.wakeLock.request('screen');
    try {
      this.lock = await this.asking;
      this.refusal = null;
    } catch (error) {
      this.refusal = `${error.name}: ${error.message}`;
    } finally {
      this.asking = null;
    }
    if (!this.wanted || document.hidden) await this.follow();  // no longer needed while it was asked for
  }
}
