/*
 * Reads the screen's DPI and scales lengths between resolutions; 7 from 96 to 120 DPI gives 9.
 */
#include "platform/dpi_scale.h"

#include <windows.h>

#include <stdexcept>

#include "platform/window_dc.h"

int ScreenDpi() {
  const WindowDC screen = OrThrow(GetDCOf(nullptr), "GetDC of the screen");
  return GetDeviceCaps(screen.get().dc, LOGPIXELSY);
}

int DpiScale::operator()(int length) const { return MulDiv(length, actualDpi_, designDpi_); }
