#pragma once

#include <windows.h>

#include <optional>

#include "platform/dib_canvas.h"
#include "platform/form.h"
#include "platform/window_dc.h"

// The least a full-screen animation can do per frame, as the yardstick for the saver's host: clear a
// screen-sized DIB on the main thread and show it with one BitBlt, in a window made like the saver's
// (borderless, top-most, over the primary screen, painting and erasing nothing).
class ClearAndPresentWindow final : public Form {
 public:
  // Creates and shows the window.
  ClearAndPresentWindow();

  // One frame's parts: the whole DIB black, as every frame of the wave begins; then the one BitBlt
  // (and flush) with which the saver shows a frame. Present returns false when GDI refused the copy.
  void Clear();
  bool Present();

 protected:
  void FillCreateParams(CreateParams& params) override;
  void FormCreate() override;
  std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Released before the base destroys the window.
  std::optional<DibCanvas> frame_;
  std::optional<WindowDC> windowDC_;
};
