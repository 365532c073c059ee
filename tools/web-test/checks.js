// The runner's bookkeeping: each case passes or fails under its own name, and a case that throws
// fails with the reason instead of ending the run.
export class Checks {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  async run(name, body) {
    try {
      const problem = await body();
      if (problem) throw new Error(problem);
      ++this.passed;
      console.log(`ok   ${name}`);
    } catch (error) {
      ++this.failed;
      console.log(`FAIL ${name}: ${error.message}`);
    }
  }
}

// Describes how `actual` differs from `expected` (objects of plain values), or '' when it does not.
export function difference(actual, expected) {
  const wrong = Object.keys(expected).filter((key) => actual[key] !== expected[key]);
  return wrong.map((key) => `${key} is ${JSON.stringify(actual[key])}, expected ${JSON.stringify(expected[key])}`).join('; ');
}
