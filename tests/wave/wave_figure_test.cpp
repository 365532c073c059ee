/*
 * Checks WaveFigure against worked reference frames. Start seeds the random source, draws four
 * start factors and resets colours, phases and step directions; each DrawStep then moves that
 * state on, clears the area and draws two chains of points that mirror each other through the
 * centre. Most tests build a started figure with scripted draws and look at the outcome through a
 * RecordingCanvas, which shows calls and their order, or a MemoryCanvas, which shows the pixels
 * left. State carries over from frame to frame, so a test that needs a first frame again builds a
 * new figure.
 */
#include "wave/wave_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/recording_canvas.h"
#include "support/scripted_random.h"
#include "wave/memory_canvas.h"

namespace {

// A figure from `settings`, started with every start factor 1.0 (a draw of 100 under the default
// bound of 2.0).
WaveFigure StartedFigure(const TSaverSettings& settings = {}) {
  // The generator is a local and gone once this returns, so the figure may use it only during
  // Start.
  WaveFigure figure(settings);
  ScriptedRandom generator({100});
  figure.Start(ScriptedSource(generator));
  return figure;
}

TSaverSettings WithDrawing(const char* drawing, std::int32_t numPoints = 21) {
  TSaverSettings settings;
  settings.Drawing = drawing;
  settings.NumPoints = numPoints;
  return settings;
}

// The recorded calls, one readable line each ("pen 5678DE", "move 346,260", ...).
std::vector<std::string> Described(const RecordingCanvas& canvas) {
  std::vector<std::string> lines;
  for (const RecordingCanvas::Call& call : canvas.Calls()) {
    // The longest line is a rectangle with four 11-character numbers: 10 + 44 + 3 commas is 57
    // characters, which fits with its terminator.
    char line[64];
    // Only a brush or pen call has its colour in a; a pixel call has x and y there and in b, and
    // its colour in c.
    const auto color = static_cast<unsigned>(call.a);
    if (call.operation == "brush" || call.operation == "pen") {
      std::snprintf(line, sizeof line, "%s %06X", call.operation.c_str(), color);
    } else if (call.operation == "rectangle") {
      std::snprintf(line, sizeof line, "rectangle %d,%d,%d,%d", call.a, call.b, call.c, call.d);
    } else if (call.operation == "pixel") {
      std::snprintf(line, sizeof line, "pixel %d,%d %06X", call.a, call.b, static_cast<unsigned>(call.c));
    } else {
      std::snprintf(line, sizeof line, "%s %d,%d", call.operation.c_str(), call.a, call.b);
    }
    lines.emplace_back(line);
  }
  return lines;
}

std::vector<std::string> FirstCalls(const RecordingCanvas& canvas, std::size_t count) {
  const std::vector<std::string> all = Described(canvas);
  // A recording shorter than count gives a shorter list, so the comparison in the test fails
  // instead of reading past the end.
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

// The recorded calls of one kind ("pixel", "line", ...), described.
std::vector<std::string> CallsOf(const RecordingCanvas& canvas, const std::string& operation) {
  std::vector<std::string> found;
  for (const std::string& line : Described(canvas)) {
    // The space after the name is compared too, so an operation whose name merely begins with the
    // wanted one is not picked up.
    if (line.compare(0, operation.size() + 1, operation + ' ') == 0) found.push_back(line);
  }
  return found;
}

TEST(WaveFigure, StartSetsTheStartStateAndDrawsTheFactorsInOrder) {
  const struct {
    const char* drawing;
    TColor color1, color2;
  } cases[] = {
      {"Lines", 0x5577DD, 0xAA5577},
      {"Points", 0x5566BB, 0xCC5566},
      {"points", 0x5577DD, 0xAA5577},
      {"", 0x5577DD, 0xAA5577},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.drawing);
    WaveFigure figure(WithDrawing(test.drawing));
    // Values that differ from the start state, so the checks below show that Start really resets
    // them.
    figure.PhaseX1 = 99;
    figure.RedStep = -1;
    figure.FrqStepY2 = -0.002;
    // Four different draws reveal the order X1, Y1, X2, Y2. A draw counts in hundredths here, so
    // 10 becomes 0.1.
    ScriptedRandom generator({10, 20, 30, 40});
    figure.Start(ScriptedSource(generator, 4242));
    EXPECT_EQ(generator.log,
              (std::vector<std::string>{"seed 4242", "draw from 170", "draw from 170", "draw from 170", "draw from 170"}));
    EXPECT_DOUBLE_EQ(figure.FrqX1, 0.1);
    EXPECT_DOUBLE_EQ(figure.FrqY1, 0.2);
    EXPECT_DOUBLE_EQ(figure.FrqX2, 0.3);
    EXPECT_DOUBLE_EQ(figure.FrqY2, 0.4);
    EXPECT_EQ(figure.Color1, test.color1);
    EXPECT_EQ(figure.Color2, test.color2);
    for (double phase : {figure.PhaseX1, figure.PhaseY1, figure.PhaseX2, figure.PhaseY2}) EXPECT_EQ(phase, 1.0);
    // Each step is one unit in its own byte of the colour: red lowest, then green, then blue.
    EXPECT_EQ(figure.RedStep, 1);
    EXPECT_EQ(figure.GreenStep, 0x100);
    EXPECT_EQ(figure.BlueStep, 0x10000);
    for (double step : {figure.FrqStepX1, figure.FrqStepX2, figure.FrqStepY1, figure.FrqStepY2}) EXPECT_EQ(step, 0.002);
  }
}

// The centre is the halved size, and the amplitude is the centre halved again, less one: 640 gives
// 320, then 160, then 159. Both halvings drop the remainder, so 641 gives the same. A width of 1
// ends at -1, which is passed on as it is.
TEST(WaveAreaOf, CentresByIntegerHalvesAndLeavesAMarginOfOnePixel) {
  const struct {
    std::int32_t width, height;
    std::int32_t cx, cy;
    double ampX, ampY;
  } cases[] = {
      {640, 480, 320, 240, 159, 119},
      {641, 481, 320, 240, 159, 119},
      {4, 4, 2, 2, 0, 0},
      {1, 1, 0, 0, -1, -1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.width << "x" << test.height);
    const WaveArea area = WaveAreaOf(test.width, test.height);
    EXPECT_EQ(area.cx, test.cx);
    EXPECT_EQ(area.cy, test.cy);
    EXPECT_EQ(area.ampX, test.ampX);
    EXPECT_EQ(area.ampY, test.ampY);
  }
}

// 640 x 480, the default settings, every start factor 1.0.
TEST(WaveFigure, ReferenceFigureFirstFrameInLines) {
  WaveFigure figure = StartedFigure();
  RecordingCanvas canvas;
  figure.DrawStep(canvas, 640, 480);

  // The factors step by 0.002 before the phases use them: the first advance, 4.008, is 4.0 *
  // 1.002. The colours step before drawing as well, each byte by one, so 0x5577DD is already
  // 0x5678DE in the first pen call.
  for (double factor : {figure.FrqX1, figure.FrqY1, figure.FrqX2, figure.FrqY2}) EXPECT_DOUBLE_EQ(factor, 1.002);
  // The phases moved on by the advances 4.008, 2.98596, 3.41682 and 5.12022.
  EXPECT_NEAR(figure.PhaseX1, 5.008, 1e-12);
  EXPECT_NEAR(figure.PhaseY1, 3.98596, 1e-12);
  EXPECT_NEAR(figure.PhaseX2, 4.41682, 1e-12);
  EXPECT_NEAR(figure.PhaseY2, 6.12022, 1e-12);
  EXPECT_EQ(figure.Color1, 0x5678DEu);
  EXPECT_EQ(figure.Color2, 0xAB5678u);

  // After the clear, each segment of the first chain is followed by its mirror image: 346,260 lies
  // 26 right of and 20 below the centre 320,240, and 294,220 as far left and above. Each segment
  // starts where the chain's previous one ended, so 21 points give 20 segments.
  const std::vector<std::string> expected = {
      "brush 000000", "pen 000000",   "rectangle 0,0,640,480",
      "pen 5678DE",   "move 346,260", "line 392,298", "pen AB5678", "move 294,220", "line 248,182",
      "pen 5678DE",   "move 392,298", "line 436,334", "pen AB5678", "move 248,182", "line 204,146",
      "pen 5678DE",   "move 436,334", "line 478,367", "pen AB5678", "move 204,146", "line 162,113",
  };
  EXPECT_EQ(FirstCalls(canvas, expected.size()), expected);
  EXPECT_EQ(CallsOf(canvas, "line").size(), 2u * 20u);
}

TEST(WaveFigure, ReferenceFigureFirstFrameInPoints) {
  WaveFigure figure = StartedFigure(WithDrawing("Points"));
  RecordingCanvas canvas;
  figure.DrawStep(canvas, 640, 480);
  const std::vector<std::string> pixels = CallsOf(canvas, "pixel");
  // Stops here on a wrong count, because the first eight entries are taken below without another
  // check.
  ASSERT_EQ(pixels.size(), 2u * 21u);
  const std::vector<std::string> expected = {
      "pixel 346,260 5667BC", "pixel 294,220 CD5667", "pixel 392,298 5667BC", "pixel 248,182 CD5667",
      "pixel 436,334 5667BC", "pixel 204,146 CD5667", "pixel 478,367 5667BC", "pixel 162,113 CD5667",
  };
  EXPECT_EQ(std::vector<std::string>(pixels.begin(), pixels.begin() + 8), expected);
  EXPECT_TRUE(CallsOf(canvas, "line").empty());
}

TEST(WaveFigure, ReferenceFigurePixelsOnAMemoryCanvas) {
  {
    SCOPED_TRACE("Lines, two points: one segment per chain, its end left out");
    // With two points no later segment covers the end pixel, so it must stay black. The segment
    // runs 46 across and 38 down, so 23 across is exactly 19 down, from 346,260 to 369,279.
    WaveFigure figure = StartedFigure(WithDrawing("Lines", 2));
    MemoryCanvas canvas(640, 480);
    figure.DrawStep(canvas, 640, 480);
    EXPECT_EQ(canvas.PixelAt(346, 260), 0x5678DEu);
    EXPECT_EQ(canvas.PixelAt(369, 279), 0x5678DEu);  // 23 pixels along, exactly on the line
    EXPECT_EQ(canvas.PixelAt(392, 298), clBlack);
    EXPECT_EQ(canvas.PixelAt(294, 220), 0xAB5678u);
    EXPECT_EQ(canvas.PixelAt(271, 201), 0xAB5678u);
    EXPECT_EQ(canvas.PixelAt(248, 182), clBlack);
  }
  {
    SCOPED_TRACE("Points");
    WaveFigure figure = StartedFigure(WithDrawing("Points"));
    MemoryCanvas canvas(640, 480);
    canvas.SetPixel(0, 0, 0xFFFFFF);  // a leftover the frame's clear removes
    figure.DrawStep(canvas, 640, 480);
    EXPECT_EQ(canvas.PixelAt(0, 0), clBlack);
    for (const TPoint p : {TPoint{346, 260}, TPoint{392, 298}, TPoint{436, 334}, TPoint{478, 367}}) {
      EXPECT_EQ(canvas.PixelAt(p.x, p.y), 0x5667BCu);
    }
    for (const TPoint q : {TPoint{294, 220}, TPoint{248, 182}, TPoint{204, 146}, TPoint{162, 113}}) {
      EXPECT_EQ(canvas.PixelAt(q.x, q.y), 0xCD5667u);
    }
  }
}

// A single point gives one pixel per chain but no line, since a segment needs two. Zero and
// negative counts leave just the three calls of the clear.
TEST(WaveFigure, NumberOfPointsSetsWhatIsDrawnBesidesTheClear) {
  const struct {
    const char* drawing;
    std::int32_t numPoints;
    std::size_t pixels, lines;
  } cases[] = {
      {"Points", 1, 2, 0}, {"Lines", 1, 0, 0}, {"Lines", 2, 0, 2}, {"Points", 0, 0, 0},
      {"Lines", 0, 0, 0},  {"Points", -5, 0, 0}, {"Lines", -5, 0, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.drawing << " " << test.numPoints);
    WaveFigure figure = StartedFigure(WithDrawing(test.drawing, test.numPoints));
    RecordingCanvas canvas;
    figure.DrawStep(canvas, 640, 480);
    EXPECT_EQ(FirstCalls(canvas, 3), (std::vector<std::string>{"brush 000000", "pen 000000", "rectangle 0,0,640,480"}));
    EXPECT_EQ(CallsOf(canvas, "pixel").size(), test.pixels);
    EXPECT_EQ(CallsOf(canvas, "line").size(), test.lines);
  }
}

TEST(WaveFigure, OnlyTheExactTextPointsDrawsPixels) {
  for (const char* drawing : {"points", "POINTS", "Points ", "", "Lines"}) {
    SCOPED_TRACE(drawing);
    WaveFigure figure = StartedFigure(WithDrawing(drawing));
    RecordingCanvas canvas;
    figure.DrawStep(canvas, 640, 480);
    EXPECT_TRUE(CallsOf(canvas, "pixel").empty());
    EXPECT_EQ(CallsOf(canvas, "line").size(), 40u);
  }
}

TEST(WaveFigure, TheStyleIsChosenAgainInEveryFrame) {
  WaveFigure figure = StartedFigure();
  RecordingCanvas lines;
  figure.DrawStep(lines, 640, 480);
  // Changed without another Start, so the next frame has to look at the text itself.
  figure.Drawing = "Points";
  RecordingCanvas points;
  figure.DrawStep(points, 640, 480);
  EXPECT_EQ(CallsOf(lines, "line").size(), 40u);
  EXPECT_EQ(CallsOf(points, "line").size(), 0u);
  EXPECT_EQ(CallsOf(points, "pixel").size(), 42u);
}

TEST(WaveFigure, ATinyAreaPutsEveryPointOnOnePixel) {
  {
    SCOPED_TRACE("Points: the mirrored chain, drawn second, wins");
    WaveFigure figure = StartedFigure(WithDrawing("Points"));
    RecordingCanvas calls;
    figure.DrawStep(calls, 4, 4);
    // The ten characters cover the position and the space after it, leaving the colour out. With
    // an amplitude of 0 all points fall on the centre 2,2.
    for (const std::string& call : CallsOf(calls, "pixel")) EXPECT_EQ(call.substr(0, 10), "pixel 2,2 ");
    // A fresh figure, because the first one's colours have already moved on by a frame.
    WaveFigure again = StartedFigure(WithDrawing("Points"));
    MemoryCanvas canvas(4, 4);
    again.DrawStep(canvas, 4, 4);
    // Color2 is read after the frame and is the colour just drawn, as it steps before the drawing.
    EXPECT_EQ(canvas.PixelAt(2, 2), again.Color2);
  }
  {
    SCOPED_TRACE("Lines: every segment has zero length");
    // A line leaves out its end pixel, so one that ends where it starts paints nothing.
    WaveFigure figure = StartedFigure();
    MemoryCanvas canvas(4, 4);
    figure.DrawStep(canvas, 4, 4);
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(canvas.PixelAt(x, y), clBlack);
    }
  }
}

// Both colours share RedStep. In the first frame Color1 rises from 0x10 to 0x11, then Color2 at
// 0xFF reverses the step and falls to 0xFE. In the second frame both fall. The mask keeps red
// alone, as the other bytes move by their own steps.
TEST(WaveFigure, ColourTurnsApplyToBothColoursFromTheTurningFrameOn) {
  WaveFigure figure = StartedFigure();
  figure.Color1 = 0x505010;
  figure.Color2 = 0x5050FF;
  RecordingCanvas canvas;
  figure.DrawStep(canvas, 64, 48);  // Color1 steps before Color2 turns red down
  EXPECT_EQ(figure.Color1 & 0xFF, 0x11u);
  EXPECT_EQ(figure.Color2 & 0xFF, 0xFEu);
  figure.DrawStep(canvas, 64, 48);
  EXPECT_EQ(figure.Color1 & 0xFF, 0x10u);
  EXPECT_EQ(figure.Color2 & 0xFF, 0xFDu);
}

TEST(WaveFigure, PhasesGrowWithoutWrappingAndFramesStayInTheArea) {
  TSaverSettings settings;
  settings.SpeedX1 = settings.SpeedX2 = settings.SpeedY1 = settings.SpeedY2 = 1000;
  settings.MaxFrq1 = settings.MaxFrq2 = 1000;
  settings.MaxDistX = settings.MaxDistY = 1;
  settings.Drawing = "Points";
  WaveFigure figure(settings);
  ScriptedRandom generator({9000});
  figure.Start(ScriptedSource(generator));
  // Near 1e12 neighbouring doubles are about 0.0001 apart, so an advance still shows in the sum.
  figure.PhaseX1 = figure.PhaseY1 = figure.PhaseX2 = figure.PhaseY2 = 1e12;
  RecordingCanvas canvas;
  figure.DrawStep(canvas, 640, 480);
  EXPECT_GT(figure.PhaseX1, 1e12);
  for (const std::string& call : CallsOf(canvas, "pixel")) {
    std::istringstream words(call);
    std::string name;
    char comma = 0;
    int x = -1;
    int y = -1;
    ASSERT_TRUE(words >> name >> x >> comma >> y && name == "pixel" && comma == ',') << call;
    // The limits follow from the centre and twice the amplitude: 320 - 2 * 159 is 2 and 320 + 318
    // is 638, and downwards 240 - 2 * 119 is 2 and 240 + 238 is 478.
    EXPECT_TRUE(x >= 2 && x <= 638 && y >= 2 && y <= 478) << call;
  }
}

// Drawing only the last of several steps leaves the picture and the state that drawing each leaves,
// in either style, across colour turns and on an area the figure fills.
TEST(WaveFigure, DrawingTheLastOfSeveralStepsLeavesWhatDrawingEachLeaves) {
  const struct {
    const char* name;
    TSaverSettings settings;
    std::int64_t steps;
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      {"one step", WithDrawing("Lines"), 1, 64, 48},
      {"four steps of lines", WithDrawing("Lines"), 4, 64, 48},
      {"seven steps of points", WithDrawing("Points", 300), 7, 64, 48},
      {"twenty steps on a tiny area", WithDrawing("Lines", 50), 20, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveFigure each = StartedFigure(c.settings);
    WaveFigure last = StartedFigure(c.settings);
    // Red at 0xFD is two steps short of 0xFF, so in the longer cases a turn falls among the steps
    // that DrawLastOf does not draw.
    each.Color1 = last.Color1 = 0x05F0FD;  // turns within a few steps
    MemoryCanvas eachCanvas(c.width, c.height);
    MemoryCanvas lastCanvas(c.width, c.height);
    // Later rounds start from the state the earlier ones left, so an error in it would also show
    // in the next picture.
    for (int round = 0; round < 3; ++round) {
      for (std::int64_t step = 0; step < c.steps; ++step) each.DrawStep(eachCanvas, c.width, c.height);
      last.DrawLastOf(c.steps, lastCanvas, c.width, c.height);
      for (std::int32_t y = 0; y < c.height; ++y) {
        for (std::int32_t x = 0; x < c.width; ++x) {
          ASSERT_EQ(lastCanvas.PixelAt(x, y), eachCanvas.PixelAt(x, y)) << "round " << round << " at " << x << "," << y;
        }
      }
      // The doubles must be equal to the last bit. Skipped steps therefore have to be added one at
      // a time, as one combined advance could round differently.
      EXPECT_EQ(last.PhaseX1, each.PhaseX1);
      EXPECT_EQ(last.PhaseY2, each.PhaseY2);
      EXPECT_EQ(last.FrqX1, each.FrqX1);
      EXPECT_EQ(last.Color1, each.Color1);
      EXPECT_EQ(last.Color2, each.Color2);
    }
  }
}

TEST(WaveFigure, AStoredMaxDistOfZeroCountsAsFive) {
  TSaverSettings settings;
  settings.MaxDistX = 0;
  // Only zero is replaced by 5; a negative value keeps its sign and is scaled like the others.
  settings.MaxDistY = -7;
  const WaveFigure figure(settings);
  EXPECT_DOUBLE_EQ(figure.MaxDistX, 0.005);
  EXPECT_DOUBLE_EQ(figure.MaxDistY, -0.007);
}

}  // namespace
