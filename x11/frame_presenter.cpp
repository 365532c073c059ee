#include "x11/frame_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "x11/visual_check.h"
#include "x11/x_errors.h"

FramePresenter::FramePresenter(Display* display, Window window, Transport wanted)
    : display_(display), window_(window), transport_(wanted) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window_, &attributes) == 0) throw std::runtime_error("cannot read the window");
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  RequireDrawableVisual(visual_, depth_);
  if (transport_ == Transport::kSharedMemory && XShmQueryExtension(display_) == 0) transport_ = Transport::kPutImage;
  if (transport_ == Transport::kSharedMemory) completionType_ = XShmGetEventBase(display_) + ShmCompletion;
  gc_ = XCreateGC(display_, window_, 0, nullptr);
}

FramePresenter::~FramePresenter() {
  Release();
  XFreeGC(display_, gc_);
}

void FramePresenter::Resize(std::int32_t width, std::int32_t height) {
  Release();
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (transport_ == Transport::kSharedMemory && !CreateSharedImage(width, height)) {
    transport_ = Transport::kPutImage;
  }
  if (transport_ == Transport::kPutImage) CreatePlainImage(width, height);
  ChooseFrame();
}

void FramePresenter::ChooseFrame() {
  const PixelLayout layout{static_cast<std::uint32_t>(visual_->red_mask), static_cast<std::uint32_t>(visual_->green_mask),
                           static_cast<std::uint32_t>(visual_->blue_mask), image_->bits_per_pixel,
                           image_->byte_order == MSBFirst, depth_};
  if (IsEnginesLayout(layout) && image_->bytes_per_line % 4 == 0) {
    converter_.reset();
    frame_.clear();
    return;
  }
  converter_.emplace(layout);
  frame_.assign(static_cast<std::size_t>(image_->width) * static_cast<std::size_t>(image_->height), 0);
}

bool FramePresenter::CreateSharedImage(std::int32_t width, std::int32_t height) {
  image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr) return false;
  const auto bytes = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height);
  segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  void* memory = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) memory = nullptr;  // NOLINT(performance-no-int-to-ptr): shmat's failure value
  bool attached = false;
  if (memory != nullptr) {
    std::memset(memory, 0, bytes);
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    XErrorTrap trap(display_);
    attached = XShmAttach(display_, &segment_) != 0 && !trap.Failed();
  }
  // Marked for removal now, the segment goes away when both sides have detached, even after a crash.
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attached) return true;
  if (memory != nullptr) shmdt(memory);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  segment_ = {};
  return false;
}

void FramePresenter::CreatePlainImage(std::int32_t width, std::int32_t height) {
  // Rows padded to 32 bits; Xlib picks the bits per pixel the server uses for this depth.
  image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image_ == nullptr) throw std::runtime_error("cannot make an X image");
  plainPixels_.assign(static_cast<std::size_t>(image_->bytes_per_line / 4) * static_cast<std::size_t>(height), 0);
  image_->data = reinterpret_cast<char*>(plainPixels_.data());
  // The pixels are written in this machine's byte order; Xlib converts when the server's differs.
  image_->byte_order = kHostMostSignificantByteFirst ? MSBFirst : LSBFirst;
}

PixelSurface FramePresenter::Pixels() {
  if (converter_) return PixelSurface{frame_.data(), image_->width, image_->height, image_->width};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the image's 32-bit pixels
  return PixelSurface{reinterpret_cast<std::uint32_t*>(image_->data), image_->width, image_->height,
                      image_->bytes_per_line / 4};
}

void FramePresenter::Present() { Present({TRect{0, 0, image_->width, image_->height}}); }

void FramePresenter::Present(const std::vector<TRect>& parts) {
  if (converter_) WaitUntilFree();  // converting writes the image
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TRect& part = parts[i];
    if (converter_) ConvertToImage(*converter_, part);
    const auto width = static_cast<unsigned>(part.Right - part.Left);
    const auto height = static_cast<unsigned>(part.Bottom - part.Top);
    if (transport_ == Transport::kSharedMemory) {
      // The server handles one client's requests in order: the word for the last part covers all.
      const bool last = i + 1 == parts.size();
      if (last) lastPutSerial_ = NextRequest(display_);
      XShmPutImage(display_, window_, gc_, image_, part.Left, part.Top, part.Left, part.Top, width, height,
                   last ? True : False);
      busy_ = true;
    } else {
      // Xlib copies the pixels into the request: the buffer is free again at once.
      XPutImage(display_, window_, gc_, image_, part.Left, part.Top, part.Left, part.Top, width, height);
    }
  }
  XFlush(display_);
}

bool FramePresenter::TakeCompletion(const XEvent& event) {
  if (event.type != completionType_) return false;
  // Serials only grow (modulo the width of unsigned long): a word for this put or a later one.
  const unsigned long since = event.xany.serial - lastPutSerial_;
  if (since < (~0UL >> 1)) busy_ = false;
  return true;
}

void FramePresenter::WaitUntilFree() {
  if (!busy_) return;
  // Once the server has answered, it has handled every put before; its words wait in the queue.
  XSync(display_, False);
  busy_ = false;
}

void FramePresenter::ConvertToImage(const PixelConverter& converter, const TRect& part) const {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(image_->bits_per_pixel) / 8;
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y);
    const std::uint32_t* source = frame_.data() + row * static_cast<std::size_t>(image_->width) + static_cast<std::size_t>(part.Left);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the image's bytes
    auto* destination = reinterpret_cast<unsigned char*>(image_->data) + row * static_cast<std::size_t>(image_->bytes_per_line) +
                        static_cast<std::size_t>(part.Left) * bytesPerPixel;
    converter.ConvertRow(source, destination, part.Right - part.Left);
  }
}

void FramePresenter::Release() {
  if (image_ == nullptr) return;
  if (transport_ == Transport::kSharedMemory) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    busy_ = false;
    shmdt(segment_.shmaddr);
    segment_ = {};
  }
  image_->data = nullptr;  // the pixels are not Xlib's to free
  XDestroyImage(image_);
  image_ = nullptr;
}
