#pragma once

// The screen's logical resolution in dots per inch, as the system reports it to this program.
int ScreenDpi();

// Converts lengths laid out for one resolution into another, rounding to the nearest pixel.
class DpiScale {
 public:
  DpiScale(int designDpi, int actualDpi) : designDpi_(designDpi), actualDpi_(actualDpi) {}

  int operator()(int length) const;
  int ActualDpi() const { return actualDpi_; }

 private:
  int designDpi_;
  int actualDpi_;
};
