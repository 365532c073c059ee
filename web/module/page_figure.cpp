/*
 * Runs the page's figure and gathers what its steps changed. Start checks the request and replaces
 * canvas, picture and figure together, so the other methods need to test only one of them for
 * null. Steps draw on the canvas; TakeChanged later copies the changed parts to the RGBA picture
 * and lists their rectangles.
 */
#include "web/module/page_figure.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "wave/fixed_start.h"

namespace {

bool SizeAllowed(std::int32_t width, std::int32_t height) {
  const auto side = [](std::int32_t length) { return length >= 1 && length <= kLargestSide; };
  // The product is taken in 64 bits. 16384 x 4096 is exactly 2^26 pixels and passes; 16384 x 4097
  // does not.
  return side(width) && side(height) && std::int64_t{width} * height <= kMostPixels;
}

// Absent factors pass, as there is nothing to check.
bool AllFinite(const std::optional<std::array<double, 4>>& factors) {
  return !factors || std::all_of(factors->begin(), factors->end(), [](double factor) { return std::isfinite(factor); });
}

}  // namespace

StartRefusal PageFigure::Start(std::int32_t width, std::int32_t height) {
  if (!SizeAllowed(width, height)) return StartRefusal::kSize;
  if (!AllFinite(start.startFactors)) return StartRefusal::kStartFactors;
  auto canvas = std::make_unique<MemoryCanvas>(width, height);
  auto picture = std::make_unique<RgbaPicture>(width, height);
  auto figure = std::make_unique<WaveFigure>(settings);
  StartFigure(*figure, start);
  canvas_ = std::move(canvas);
  picture_ = std::move(picture);
  figure_ = std::move(figure);
  // Read back after StartFigure, so that factors it drew are reported as well as fixed ones.
  startFactors_ = {figure_->FrqX1, figure_->FrqY1, figure_->FrqX2, figure_->FrqY2};
  changed_.clear();
  return StartRefusal::kNone;
}

void PageFigure::Step() {
  if (figure_) figure_->DrawStep(*canvas_, canvas_->Width(), canvas_->Height());
}

void PageFigure::StepsShowingTheLast(std::int64_t count) {
  if (figure_) figure_->DrawLastOf(count, *canvas_, canvas_->Width(), canvas_->Height());
}

std::int32_t PageFigure::TakeChanged(std::size_t most) {
  // Emptied even without a canvas, so the list matches the returned count. Refilling may move the
  // storage, so an address from ChangedRectangles holds only until the next call.
  changed_.clear();
  if (!canvas_) return 0;
  for (const TRect& part : canvas_->TakeChangedArea(most)) {
    picture_->CopyFrom(canvas_->Surface(), part);
    changed_.insert(changed_.end(), {part.Left, part.Top, part.Right, part.Bottom});
  }
  return static_cast<std::int32_t>(changed_.size() / 4);
}
