#include "web/module/page_figure.h"

#include "wave/fixed_start.h"

void PageFigure::Start(std::int32_t width, std::int32_t height) {
  canvas_ = std::make_unique<MemoryCanvas>(width, height);
  picture_ = std::make_unique<RgbaPicture>(canvas_->Width(), canvas_->Height());
  figure_ = std::make_unique<WaveFigure>(settings);
  StartFigure(*figure_, start);
  startFactors_ = {figure_->FrqX1, figure_->FrqY1, figure_->FrqX2, figure_->FrqY2};
  changed_.clear();
}

void PageFigure::Step() {
  if (figure_) figure_->DrawStep(*canvas_, canvas_->Width(), canvas_->Height());
}

std::int32_t PageFigure::TakeChanged(std::size_t most) {
  changed_.clear();
  if (!canvas_) return 0;
  for (const TRect& part : canvas_->TakeChangedArea(most)) {
    picture_->CopyFrom(canvas_->Surface(), part);
    changed_.insert(changed_.end(), {part.Left, part.Top, part.Right, part.Bottom});
  }
  return static_cast<std::int32_t>(changed_.size() / 4);
}
