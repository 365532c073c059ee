// When an animation's steps fall due: one every `pause` milliseconds, counted from the start, so the
// figure keeps the speed's pace however often the page wakes. The page wakes once a display frame,
// runs the steps that fell due since its last wake and shows them with one copy.
//
// A wake that comes much later than the schedule (the page was hidden, the machine busy or asleep)
// does not run what was missed: at most `most` steps are taken, and the schedule starts again from
// that wake, so the figure goes on from where it stopped. The same rule as the engine's hosts'
// (core/step_schedule.h), with times in milliseconds.
export class StepSchedule {
  #pause;
  #nextDue;

  // The first step falls due at `start`; `pause` above 0.
  constructor(pause, start) {
    this.#pause = pause;
    this.#nextDue = start;
  }

  // How many steps are due at `now` (at most `most`, at least 1 of them when any is), counted as run.
  takeDueAt(now, most) {
    if (now < this.#nextDue) return 0;
    const due = Math.floor((now - this.#nextDue) / this.#pause) + 1;
    if (due > most) {
      this.#nextDue = now + this.#pause;
      return most;
    }
    this.#nextDue += due * this.#pause;
    return due;
  }

  // When the next step falls due.
  get nextDue() { return this.#nextDue; }

  // The schedule starts again: the next step falls due at `now`.
  restartAt(now) { this.#nextDue = now; }
}
