/*
 * Shows a bare full-screen window and copies a DIB of its size to it on the caller's thread. The
 * constructor makes the window first, because the DIB takes its size from it and the DC its
 * handle.
 */
#include "bench/bare_saver_window.h"

BareSaverWindow::BareSaverWindow() {
  Create();
  Show();
  frame_.emplace(Width(), Height());
  // Off at the start; a caller that presents only parts turns tracking on through Canvas().
  frame_->Canvas().TrackDirtyAreas(false);
  windowDC_ = GetDCOf(Handle());
}

void BareSaverWindow::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TidewispBenchBareSaver";
  params.style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  params.exStyle |= WS_EX_TOPMOST;
}

void BareSaverWindow::FormCreate() { SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

std::optional<LRESULT> BareSaverWindow::HandleFormMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_ERASEBKGND) return 0;
  return std::nullopt;
}

void BareSaverWindow::Clear() {
  MemoryCanvas& canvas = frame_->Canvas();
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, Width(), Height());
}

bool BareSaverWindow::Present() { return frame_->Present(windowDC_.get().dc); }

bool BareSaverWindow::Present(const std::vector<TRect>& parts) { return frame_->Present(windowDC_.get().dc, parts); }
