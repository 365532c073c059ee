#include "platform/pixel_font.h"

GdiObject<HFONT> CreatePixelFont(const char* face, int characterHeight) {
  // A negative height asks for the character height rather than the cell height.
  return OrThrow(GdiObject<HFONT>(CreateFontA(-characterHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, face)),
                 "CreateFontA");
}
