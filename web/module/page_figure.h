#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/fixed_start_options.h"
#include "core/saver_settings.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"
#include "web/module/rgba_picture.h"

// Why a start was refused; the figure started before goes on as it was.
enum class StartRefusal : std::int32_t {
  kNone = 0,
  kSize = 1,          // a side outside 1 .. kLargestSide, or more than kMostPixels
  kStartFactors = 2,  // a start factor that is not a finite number
};

// The largest picture the page draws. Both pictures (the canvas and its RGBA copy) take 4 bytes a
// pixel of the module's 32-bit memory, so 2^26 pixels are 512 MiB; a side of 16384 is what browsers
// allow a canvas.
inline constexpr std::int32_t kLargestSide = 16384;
inline constexpr std::int64_t kMostPixels = std::int64_t{1} << 26;

// What the page shows: the settings it was given, one figure on a memory canvas of the canvas's
// size, and the RGBA copy of what the figure's steps changed. The page drives it: it starts the
// figure, asks for steps at the speed's pace and takes the changed parts when the display is ready.
class PageFigure {
 public:
  TSaverSettings settings;
  FixedStart start;

  // A new black picture and a figure started from the settings and `start`, in place of the old
  // ones only once all of them are made: a refused start, or one that runs out of memory (a trap),
  // leaves the old figure whole.
  StartRefusal Start(std::int32_t width, std::int32_t height);
  // The start factors FrqX1, FrqY1, FrqX2, FrqY2 the figure began with (0 before the first Start).
  const std::array<double, 4>& StartFactors() const { return startFactors_; }
  // One step of the figure; nothing before the first Start.
  void Step();
  // `count` steps (1 or more) of which only the last is drawn: the picture `count` Step calls leave,
  // since every step clears all the one before drew. Nothing before the first Start.
  void StepsShowingTheLast(std::int64_t count);
  // Copies at most `most` rectangles covering what changed since the last call into the RGBA
  // picture and keeps them (left, top, right, bottom each) for ChangedRectangles.
  std::int32_t TakeChanged(std::size_t most);
  const std::int32_t* ChangedRectangles() const { return changed_.data(); }
  const std::uint8_t* RgbaBytes() const { return picture_ ? picture_->Bytes() : nullptr; }

 private:
  std::unique_ptr<MemoryCanvas> canvas_;
  std::unique_ptr<WaveFigure> figure_;
  std::unique_ptr<RgbaPicture> picture_;
  std::vector<std::int32_t> changed_;
  std::array<double, 4> startFactors_{};
};
