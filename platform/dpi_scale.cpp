#include "platform/dpi_scale.h"

#include <windows.h>

#include <stdexcept>

#include "platform/window_dc.h"

int ScreenDpi() {
  const WindowDC screen(nullptr);
  if (!screen) throw std::runtime_error("Cannot get the screen's device context.");
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

int DpiScale::operator()(int length) const { return MulDiv(length, actualDpi_, designDpi_); }
