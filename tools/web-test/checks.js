// The runner's bookkeeping: each case passes or fails under its own name, and a case that throws
// fails with the reason instead of ending the run. Lines go to `write`.
export class Checks {
  constructor(write = console.log) {
    this.write = write;
    this.passed = 0;
    this.failed = 0;
  }

  async run(name, body) {
    try {
      const problem = await body();
      if (problem) throw new Error(problem);
      ++this.passed;
      this.write(`ok   ${name}`);
    } catch (error) {
      ++this.failed;
      this.write(`FAIL ${name}: ${error.message}`);
    }
  }

  // A case this browser cannot run, said so: it counts neither as passed nor as failed.
  skip(name, reason) {
    this.write(`skip ${name}: ${reason}`);
  }

  // A line of figures under the cases.
  note(text) {
    this.write(`     ${text}`);
  }
}

// Starts the `bodies` (functions that return promises), at most `atOnce` running at a time, and
// returns their promises in order, for Checks.run to say one by one; a failure waits there.
export function sideBySide(bodies, atOnce) {
  const finished = [];
  return bodies.map((body, i) => {
    const promise = (finished[i - atOnce] ?? Promise.resolve()).then(body);
    finished.push(promise.catch(() => {}));
    return promise;
  });
}

// Describes how `actual` differs from `expected` (objects of plain values), or '' when it does not.
export function difference(actual, expected) {
  const wrong = Object.keys(expected).filter((key) => actual[key] !== expected[key]);
  return wrong.map((key) => `${key} is ${JSON.stringify(actual[key])}, expected ${JSON.stringify(expected[key])}`).join('; ');
}
