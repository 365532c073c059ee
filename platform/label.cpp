#include "platform/label.h"

#include <stdexcept>
#include <string>

#include "platform/selected_object.h"
#include "platform/window_dc.h"

Label::Label() : Control("STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX) {}

void Label::FitToText() {
  const std::string text = Text();
  const WindowDC window = OrThrow(GetDCOf(Handle()), "GetDC of a label");
  const HDC dc = window.get().dc;
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(Handle(), WM_GETFONT, 0, 0));
  const auto selected = OrThrow(SelectInto(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT)), "SelectObject");
  SIZE extent{};
  TEXTMETRICA metrics{};
  if (GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent) == FALSE ||
      GetTextMetricsA(dc, &metrics) == FALSE) {
    throw std::runtime_error("Cannot measure a label's text.");
  }
  // Half a character to spare: at small sizes the drawn glyphs may reach a pixel or two past the
  // width the text measures (Wine's unsmoothed glyphs do), and the label would cut them.
  const LONG width = extent.cx + (metrics.tmAveCharWidth + 1) / 2;
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  SetWindowPos(Handle(), nullptr, 0, 0, width, bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
