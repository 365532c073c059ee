/*
 * Computes and draws the wave from four phases, two for each axis. Start sets the state and has to
 * run before the first frame. Each frame then clears the area, lets MoveOn change factors, colours
 * and phases, and hands the advances of that move to DrawChains, which spaces the points by them.
 * Moving on is kept apart from drawing, so steps can be skipped without painting them.
 */
#include "wave/wave_figure.h"

#include <algorithm>
#include <cmath>

#include "core/attraction_rules.h"
#include "wave/bounce.h"
#include "wave/real_mod.h"
#include "wave/random_frq.h"

namespace {

constexpr TColor kPointsColor1 = 0x5566BB;
constexpr TColor kPointsColor2 = 0xCC5566;
constexpr TColor kLinesColor1 = 0x5577DD;
constexpr TColor kLinesColor2 = 0xAA5577;

double ScaledMaxDist(std::int32_t stored) { return AttractionDrawnByEngine(stored) * 0.001; }

// A frame draws every point before the main thread can serve input again, so a stored count in
// the billions would keep the saver from ever seeing the key that ends it. Counts are drawn as
// stored up to a bound far above anything the dialog stores (3000), at which a frame still takes
// only a fraction of a second.
constexpr std::int32_t kMostPointsDrawn = 100000;

// Only the upper end is bounded; a count of 0 or less passes through, and the loop in DrawChains
// then draws nothing.
std::int32_t DrawnPoints(std::int32_t stored) { return std::min(stored, kMostPointsDrawn); }

double Tenth(std::int32_t stored) { return stored * 0.1; }

bool IsPointsStyle(const std::string& drawing) { return drawing == kPointsDrawing; }

// The offset of a point from the centre along one axis: the sum of the axis' two sines.
std::int32_t Offset(double amplitude, double angle1, double angle2) {
  const double sum = std::sin(kDegreesToRadians * RealMod(angle1, 360)) +
                     std::sin(kDegreesToRadians * RealMod(angle2, 360));
  // The cast drops the fraction towards zero. Both chains use this one whole number, so they
  // mirror each other exactly.
  return static_cast<std::int32_t>(amplitude * sum);
}

}  // namespace

WaveArea WaveAreaOf(std::int32_t width, std::int32_t height) {
  WaveArea area;
  area.cx = width / 2;
  area.cy = height / 2;
  // Two sines add up to at most 2, so the figure stays inside the area: a width of 1920 gives cx =
  // 960 and ampX = 479, offsets up to 958 and x from 2 to 1918.
  area.ampX = area.cx * 0.5 - 1.0;
  area.ampY = area.cy * 0.5 - 1.0;
  return area;
}

WaveFigure::WaveFigure(const TSaverSettings& settings)
    : NumPoints(DrawnPoints(settings.NumPoints)),
      MaxDistX(ScaledMaxDist(settings.MaxDistX)),
      MaxDistY(ScaledMaxDist(settings.MaxDistY)),
      MaxFrq1(Tenth(settings.MaxFrq1)),
      MaxFrq2(Tenth(settings.MaxFrq2)),
      SpeedX1(Tenth(settings.SpeedX1)),
      SpeedX2(Tenth(settings.SpeedX2)),
      SpeedY1(Tenth(settings.SpeedY1)),
      SpeedY2(Tenth(settings.SpeedY2)),
      Drawing(settings.Drawing) {}

void WaveFigure::Start(const RandomSource& random) {
  PhaseX1 = PhaseY1 = PhaseX2 = PhaseY2 = 1.0;
  const bool points = IsPointsStyle(Drawing);
  Color1 = points ? kPointsColor1 : kLinesColor1;
  Color2 = points ? kPointsColor2 : kLinesColor2;
  BlueStep = 0x10000;
  GreenStep = 0x100;
  RedStep = 1;
  FrqStepX1 = FrqStepX2 = FrqStepY1 = FrqStepY2 = 0.002;
  random.SeedFromClock();
  // The order of these four calls decides which draw each factor gets, so changing it changes the
  // picture a given seed produces.
  FrqX1 = RandomFrq(MaxFrq1, *random.generator);
  FrqY1 = RandomFrq(MaxFrq1, *random.generator);
  FrqX2 = RandomFrq(MaxFrq2, *random.generator);
  FrqY2 = RandomFrq(MaxFrq2, *random.generator);
}

TColor WaveFigure::StepColor(TColor color) {
  const TColor blue = color & 0xFF0000;
  const TColor green = color & 0xFF00;
  const TColor red = color & 0xFF;
  // Testing for equality is enough, because a channel moves one unit per call and cannot jump over
  // a bound. The turn comes before the sum below: red at 0xFF goes to 0xFE in this same call.
  if (red == 0xFF) RedStep = -1;
  if (red == 5) RedStep = 1;
  if (green == 0xFF00) GreenStep = -0x100;
  if (green == 0x500) GreenStep = 0x100;
  if (blue == 0xFF0000) BlueStep = -0x10000;
  if (blue == 0x50000) BlueStep = 0x10000;
  // Two's complement wrap-around, as on the packed 32-bit value; from the start colours no channel
  // ever leaves 5 .. 255.
  return (blue + static_cast<TColor>(BlueStep)) | (green + static_cast<TColor>(GreenStep)) |
         (red + static_cast<TColor>(RedStep));
}

WaveFigure::Advances WaveFigure::MoveOn() {
  Bounce(FrqX1, FrqStepX1, MaxFrq1);
  Bounce(FrqY1, FrqStepY1, MaxFrq1);
  Bounce(FrqX2, FrqStepX2, MaxFrq2);
  Bounce(FrqY2, FrqStepY2, MaxFrq2);
  // The order matters because the steps are shared: if Color1 meets a bound, Color2 turns with it
  // in the same move, but if Color2 meets one, Color1 has already taken the old step and turns one
  // move later.
  Color1 = StepColor(Color1);
  Color2 = StepColor(Color2);
  // Uses the factors just bounced. A stored speed of 30 is 3.0 here, so with a factor of 0.5 the
  // phase advances by 0.15 degrees.
  const Advances advances{(SpeedX1 * 0.1) * FrqX1, (SpeedY1 * 0.1) * FrqY1, (SpeedX2 * 0.1) * FrqX2,
                          (SpeedY2 * 0.1) * FrqY2};
  PhaseX1 += advances.x1;
  PhaseY1 += advances.y1;
  PhaseX2 += advances.x2;
  PhaseY2 += advances.y2;
  return advances;
}

void WaveFigure::DrawStep(TCanvas& canvas, std::int32_t width, std::int32_t height) {
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, width, height);
  const WaveArea area = WaveAreaOf(width, height);
  const Advances advances = MoveOn();
  DrawChains(canvas, area, advances);
}

void WaveFigure::DrawLastOf(std::int64_t steps, TCanvas& canvas, std::int32_t width, std::int32_t height) {
  // Starts at 1 because DrawStep makes the last move itself: 3 steps are two moves here and one
  // there.
  for (std::int64_t step = 1; step < steps; ++step) MoveOn();
  DrawStep(canvas, width, height);
}

void WaveFigure::DrawChains(TCanvas& canvas, const WaveArea& area, const Advances& advances) const {
  double angX1 = RealMod(PhaseX1, 360);
  double angY1 = RealMod(PhaseY1, 360);
  double angX2 = RealMod(PhaseX2, 360);
  double angY2 = RealMod(PhaseY2, 360);
  // The angle between neighbouring points is the frame's advance divided by the distance
  // parameter: an advance of 0.15 with a MaxDistX of 0.05 puts them 3 degrees apart. A smaller
  // distance parameter spreads the points further along the wave.
  const double stepX1 = advances.x1 / MaxDistX;
  const double stepY1 = advances.y1 / MaxDistY;
  const double stepX2 = advances.x2 / MaxDistX;
  const double stepY2 = advances.y2 / MaxDistY;
  const bool points = IsPointsStyle(Drawing);
  TPoint previousP;
  TPoint previousQ;
  for (std::int32_t i = 0; i < NumPoints; ++i) {
    const std::int32_t dx = Offset(area.ampX, angX1, angX2);
    const std::int32_t dy = Offset(area.ampY, angY1, angY2);
    const TPoint p{area.cx + dx, area.cy + dy};
    const TPoint q{area.cx - dx, area.cy - dy};
    if (points) {
      canvas.SetPixel(p.x, p.y, Color1);
      canvas.SetPixel(q.x, q.y, Color2);
    } else if (i > 0) {
      // A segment needs a point before it, so the first pass only records its points, and a count
      // of 1 draws nothing in this style.
      canvas.SetPenColor(Color1);
      canvas.MoveTo(previousP.x, previousP.y);
      canvas.LineTo(p.x, p.y);
      canvas.SetPenColor(Color2);
      canvas.MoveTo(previousQ.x, previousQ.y);
      canvas.LineTo(q.x, q.y);
    }
    previousP = p;
    previousQ = q;
    // These may grow past 360, since Offset reduces them again for each point.
    angX1 += stepX1;
    angY1 += stepY1;
    angX2 += stepX2;
    angY2 += stepY2;
  }
}
