#include "platform/track_bar.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// What the ticks on both sides of the thumb take of the bar's height, in pixels: a tick and its gap
// to the thumb on each side, and the border.
constexpr int kTickRoom = 14;
constexpr int kShortestThumb = 6;

}  // namespace

TrackBar::TrackBar(std::int32_t minimum, std::int32_t maximum, std::int32_t position)
    : Control(TRACKBAR_CLASSA, WS_TABSTOP | WS_GROUP | TBS_HORZ | TBS_BOTH | TBS_AUTOTICKS | TBS_FIXEDLENGTH),
      minimum_(minimum),
      maximum_(maximum),
      position_(std::clamp(position, minimum, maximum)) {}

void TrackBar::WindowCreated() {
  FitThumb();
  SendMessageA(Handle(), TBM_SETRANGEMIN, FALSE, minimum_);
  SendMessageA(Handle(), TBM_SETRANGEMAX, FALSE, maximum_);
  SendMessageA(Handle(), TBM_SETTICFREQ, 1, 0);
  SendMessageA(Handle(), TBM_SETLINESIZE, 0, 1);
  SendMessageA(Handle(), TBM_SETPAGESIZE, 0, 1);
  SendMessageA(Handle(), TBM_SETPOS, TRUE, position_);
}

void TrackBar::FitThumb() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  SendMessageA(Handle(), TBM_SETTHUMBLENGTH, static_cast<WPARAM>(std::max<LONG>(client.bottom - kTickRoom, kShortestThumb)),
               0);
}

void TrackBar::SetPosition(std::int32_t position) {
  position_ = std::clamp(position, minimum_, maximum_);
  if (Handle() != nullptr) SendMessageA(Handle(), TBM_SETPOS, TRUE, position_);
}

std::int32_t TrackBar::Position() const {
  if (Handle() == nullptr) return position_;
  return static_cast<std::int32_t>(SendMessageA(Handle(), TBM_GETPOS, 0, 0));
}
