/*
 * Allocates a bitmap whose pixels the program can write directly, with one call giving both the
 * handle to own and the address of its bits.
 */
#include "platform/dib_section.h"

#include <stdexcept>

namespace {

HBITMAP CreateTopDownDib(std::int32_t width, std::int32_t height, std::uint32_t*& bits) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("A DIB section needs a size above 0.");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  bits = static_cast<std::uint32_t*>(memory);
  return bitmap;
}

}  // namespace

// `bits_` must stay declared before `bitmap_`: otherwise its null initialiser would run afterwards
// and wipe the address stored here.
DibSection::DibSection(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), bitmap_(OrThrow(GdiObject<HBITMAP>(CreateTopDownDib(width, height, bits_)), "CreateDIBSection")) {}
