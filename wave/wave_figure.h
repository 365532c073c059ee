#pragma once

#include <cstdint>
#include <string>

#include "core/program_random.h"
#include "core/saver_settings.h"
#include "core/canvas.h"

// Where a frame's figure lies in an area of the given size: its centre (integer halves, truncated)
// and the amplitude of each sine, half the distance from the centre less one pixel.
struct WaveArea {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  double ampX = 0;
  double ampY = 0;
};
WaveArea WaveAreaOf(std::int32_t width, std::int32_t height);

// Degrees to radians as the figure has always been drawn: exactly this, not pi / 180.
inline constexpr double kDegreesToRadians = 0.0174532;

// The wave: two chains of points, a main one and its reflection through the centre, whose
// coordinates are sums of two sines each, drawn frame by frame on any canvas. It holds the
// parameters taken from the settings and the state that moves from frame to frame; it runs no
// thread and draws only when asked, so it can be driven directly.
class WaveFigure {
 public:
  // Scales the stored settings into the parameters. The state gets its start values in Start.
  explicit WaveFigure(const TSaverSettings& settings);

  // Sets the start state: phases 1.0, start colours by style, rising colour channels, rising
  // frequency factors; then seeds the generator from the clock and draws the four start factors
  // in the order FrqX1, FrqY1, FrqX2, FrqY2.
  void Start(const RandomSource& random);

  // One frame: clears (0, 0, width, height) to black, moves the state on and draws both chains.
  void DrawStep(TCanvas& canvas, std::int32_t width, std::int32_t height);
  // Moves the state on by `steps` steps (1 or more) and draws only the last: the frame that `steps`
  // DrawStep calls leave, since every frame clears all the one before drew. For a host that shows
  // one picture for several steps.
  void DrawLastOf(std::int64_t steps, TCanvas& canvas, std::int32_t width, std::int32_t height);

  // The next colour: each channel moves one unit by its step, which turns at 255 and at 5 (the call
  // that sees the bound already moves away from it). The steps are shared by both colours.
  TColor StepColor(TColor color);

  double PhaseX1 = 1.0;  // degrees, never wrapped
  double PhaseY1 = 1.0;
  double PhaseX2 = 1.0;
  double PhaseY2 = 1.0;
  std::int32_t NumPoints;
  double MaxDistX;
  double MaxDistY;
  double MaxFrq1;
  double MaxFrq2;
  double SpeedX1;
  double SpeedX2;
  double SpeedY1;
  double SpeedY2;
  std::string Drawing;  // exactly "Points" draws pixels; any other text draws lines
  TColor Color1 = 0;
  TColor Color2 = 0;
  std::int32_t BlueStep = 0x10000;
  std::int32_t GreenStep = 0x100;
  std::int32_t RedStep = 1;
  double FrqX1 = 0;
  double FrqX2 = 0;
  double FrqY1 = 0;
  double FrqY2 = 0;
  double FrqStepX1 = 0.002;
  double FrqStepX2 = 0.002;
  double FrqStepY1 = 0.002;
  double FrqStepY2 = 0.002;

 private:
  struct Advances {
    double x1, y1, x2, y2;
  };
  Advances MoveOn();
  void DrawChains(TCanvas& canvas, const WaveArea& area, const Advances& advances) const;
};
