/*
 * Blackens a window-sized DIB and copies it to the window, one Clear and one Present per frame.
 * Both work on members that the constructor fills once the window exists.
 */
#include "bench/clear_and_present_window.h"

ClearAndPresentWindow::ClearAndPresentWindow() {
  Create();
  Show();
  frame_.emplace(Width(), Height());
  windowDC_.emplace(Handle());
}

void ClearAndPresentWindow::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TidewispBenchClearAndPresent";
  params.style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  params.exStyle |= WS_EX_TOPMOST;
}

void ClearAndPresentWindow::FormCreate() {
  SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

std::optional<LRESULT> ClearAndPresentWindow::HandleFormMessage(UINT message, WPARAM, LPARAM) {
  // Answered without erasing, so no background is painted over the picture between two frames.
  if (message == WM_ERASEBKGND) return 0;
  return std::nullopt;
}

void ClearAndPresentWindow::Clear() {
  MemoryCanvas& canvas = frame_->Canvas();
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, Width(), Height());
}

bool ClearAndPresentWindow::Present() { return frame_->Present(windowDC_->get()); }
