#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dib_canvas.h"
#include "platform/form.h"
#include "platform/window_dc.h"

// The yardstick for the saver's host: a window made like the saver's (borderless, top-most, over the
// primary screen, painting and erasing nothing) with a screen-sized DIB that this thread draws on and
// shows itself, with no worker: whole, with one BitBlt per frame and a clear of the whole DIB, unless
// told to track dirty areas.
class BareSaverWindow final : public Form {
 public:
  // Creates and shows the window.
  BareSaverWindow();

  MemoryCanvas& Canvas() { return frame_->Canvas(); }
  // The whole DIB black, as every frame of the wave begins.
  void Clear();
  // The saver's way of showing a frame: one BitBlt and a flush. False when GDI refused the copy.
  bool Present();
  // Only these parts, one BitBlt each, and a flush.
  bool Present(const std::vector<TRect>& parts);

 protected:
  void FillCreateParams(CreateParams& params) override;
  void FormCreate() override;
  std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Released before the base destroys the window.
  std::optional<DibCanvas> frame_;
  WindowDC windowDC_;
};
