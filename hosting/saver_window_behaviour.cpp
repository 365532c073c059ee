#include "hosting/saver_window_behaviour.h"

#include <cstdint>

std::optional<LRESULT> AnswerSaverWindowMessage(UINT message, WPARAM wParam, const std::function<void()>& attemptClose) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The whole command, not masked: only SC_SCREENSAVE itself is answered here.
      if (static_cast<std::uint32_t>(wParam) == SC_SCREENSAVE) return 1;
      return std::nullopt;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      attemptClose();
      return 0;
    case WM_ERASEBKGND:
      return 0;
    default:
      return std::nullopt;
  }
}
