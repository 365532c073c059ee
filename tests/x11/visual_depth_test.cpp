// The program on private Xvfb servers of each depth it draws on, and on one of a visual it does
// not: what reaches the window, read back and brought to 8 bits per channel, must be one of the
// engine's frames at the visual's precision.

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x11/window_picture.h"
#include "x11/private_xvfb.h"
#include "x11/hack_process.h"

namespace {

using std::chrono::milliseconds;

constexpr int kFramesLookedAt = 12;
constexpr milliseconds kFirstFrameLimit(5000);

// The screen depth of a server that offers visuals of `depth`: Xvfb's 24-bit screens offer the 32-bit
// visuals (colours and alpha) that compositing managers use.
int ScreenDepthFor(int depth) { return depth == 32 ? 24 : depth; }

// A server of one depth and a window on it with a visual of one class.
class ServerOfDepth {
 public:
  ServerOfDepth(int depth, int visualClass)
      : server_(("320x240x" + std::to_string(ScreenDepthFor(depth))).c_str()) {
    if (server_.Name().empty()) return;
    display_ = XOpenDisplay(server_.Name().c_str());
    if (display_ == nullptr) return;
    XVisualInfo wanted{};
    if (XMatchVisualInfo(display_, DefaultScreen(display_), depth, visualClass, &wanted) == 0) return;
    visual_ = wanted.visual;
    const Window root = DefaultRootWindow(display_);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display_, root, visual_, AllocNone);
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    window_ = XCreateWindow(display_, root, 0, 0, 200, 150, 0, depth, InputOutput, visual_,
                            CWColormap | CWBackPixel | CWBorderPixel, &attributes);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~ServerOfDepth() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ServerOfDepth(const ServerOfDepth&) = delete;
  ServerOfDepth& operator=(const ServerOfDepth&) = delete;

  bool Started() const { return display_ != nullptr; }
  bool HasWindow() const { return window_ != 0; }
  const std::string& Name() const { return server_.Name(); }
  Display* display() const { return display_; }
  Window window() const { return window_; }

 private:
  PrivateXvfb server_;
  Display* display_ = nullptr;
  Visual* visual_ = nullptr;
  Window window_ = 0;
};

std::unique_ptr<HackProcess> RunOn(const ServerOfDepth& server, const std::string& transport) {
  std::vector<std::string> arguments{"-window-id", Hex(server.window()), "-speed", "1", "-seed", "5",
                                     "-start-factors", "1,1,1,1"};
  if (!transport.empty()) arguments.push_back(transport);
  const std::string output = ::testing::TempDir() + "tidewisp_visual_" + std::to_string(getpid()) + ".log";
  return std::make_unique<HackProcess>(server.Name(), arguments, "", output);
}

struct DrawableVisual {
  const char* name;
  int depth;
  int visualClass;
  std::uint32_t keptBits;  // of 0x00RRGGBB, what the visual's channels hold
};

// Xvfb's visuals: 15 bits as 5-5-5, 16 as 5-6-5, 24 as 8-8-8, 30 as 10-10-10, red highest.
const DrawableVisual kDrawableVisuals[] = {
    {"TrueColor15", 15, TrueColor, 0xF8F8F8},   {"TrueColor16", 16, TrueColor, 0xF8FCF8},
    {"DirectColor16", 16, DirectColor, 0xF8FCF8}, {"TrueColor24", 24, TrueColor, 0xFFFFFF},
    {"DirectColor24", 24, DirectColor, 0xFFFFFF}, {"TrueColor30", 30, TrueColor, 0xFFFFFF},
    {"TrueColor32", 32, TrueColor, 0xFFFFFF},
};

class DrawsOnVisual : public ::testing::TestWithParam<DrawableVisual> {};

TEST_P(DrawsOnVisual, WindowShowsTheEnginesFrameAtTheVisualsPrecision) {
  const DrawableVisual& visual = GetParam();
  SCOPED_TRACE(visual.name);
  const ServerOfDepth server(visual.depth, visual.visualClass);
  if (!server.Started()) GTEST_SKIP() << "SKIPPED: Xvfb did not start with depth " << visual.depth;
  ASSERT_TRUE(server.HasWindow()) << "Xvfb of depth " << visual.depth << " offers no such visual";
  for (const std::string transport : {"", "-no-shm"}) {
    SCOPED_TRACE(transport.empty() ? "shared memory" : "XPutImage");
    XClearWindow(server.display(), server.window());
    auto hack = RunOn(server, transport);
    ASSERT_TRUE(hack->Started());
    const auto shown = [&](const Picture& p) { return EngineFrameShown(p, kFramesLookedAt, visual.keptBits) != 0; };
    const Picture picture = CaptureUntil(server.display(), server.window(), kFirstFrameLimit, shown);
    EXPECT_FALSE(picture.AllBlack());
    EXPECT_NE(EngineFrameShown(picture, kFramesLookedAt, visual.keptBits), 0) << hack->Output();
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
    EXPECT_EQ(hack->Output(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Xvfb, DrawsOnVisual, ::testing::ValuesIn(kDrawableVisuals),
                         [](const auto& row) { return std::string(row.param.name); });

// How many pixels of the window have a bit of `bits` clear, as the server holds them.
long PixelsWithoutAllOf(Display* display, Window window, unsigned long bits) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  long lacking = 0;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) lacking += (XGetPixel(image, x, y) & bits) != bits ? 1 : 0;
  }
  XDestroyImage(image);
  return lacking;
}

// On a 32-bit visual the bits beside the colours are alpha: a compositing manager shows a pixel
// whose alpha is 0 as transparent, so the figure and its black must both be opaque.
TEST(DrawsOnVisual32, EveryPixelPutIsOpaque) {
  const ServerOfDepth server(32, TrueColor);
  if (!server.Started()) GTEST_SKIP() << "SKIPPED: Xvfb did not start";
  ASSERT_TRUE(server.HasWindow()) << "Xvfb offers no 32-bit TrueColor visual";
  constexpr unsigned long kAlpha = 0xFF000000;
  for (const std::string transport : {"", "-no-shm"}) {
    SCOPED_TRACE(transport.empty() ? "shared memory" : "XPutImage");
    XClearWindow(server.display(), server.window());
    auto hack = RunOn(server, transport);
    ASSERT_TRUE(hack->Started());
    const auto shown = [&](const Picture& p) { return EngineFrameShown(p, kFramesLookedAt) != 0; };
    CaptureUntil(server.display(), server.window(), kFirstFrameLimit, shown);
    EXPECT_EQ(PixelsWithoutAllOf(server.display(), server.window(), kAlpha), 0);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
  }
}

struct RefusedVisual {
  const char* name;
  int depth;
  int visualClass;
  const char* message;
};

const RefusedVisual kRefusedVisuals[] = {
    {"PseudoColor8", 8, PseudoColor,
     "tidewisp: the window's visual is PseudoColor of depth 8; tidewisp draws on TrueColor or DirectColor visuals of "
     "depth 15, 16, 24, 30 or 32\n"},
    {"TrueColor8", 8, TrueColor,
     "tidewisp: the window's visual is TrueColor of depth 8; tidewisp draws on TrueColor or DirectColor visuals of "
     "depth 15, 16, 24, 30 or 32\n"},
};

class RefusesVisual : public ::testing::TestWithParam<RefusedVisual> {};

TEST_P(RefusesVisual, WithAMessageAndStatusOne) {
  const RefusedVisual& visual = GetParam();
  SCOPED_TRACE(visual.name);
  const ServerOfDepth server(visual.depth, visual.visualClass);
  if (!server.Started()) GTEST_SKIP() << "SKIPPED: Xvfb did not start with depth " << visual.depth;
  ASSERT_TRUE(server.HasWindow()) << "Xvfb of depth " << visual.depth << " offers no such visual";
  auto hack = RunOn(server, "");
  ASSERT_TRUE(hack->Started());
  EXPECT_EQ(hack->WaitForExit(milliseconds(5000)), 1);
  EXPECT_EQ(hack->Output(), visual.message);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RefusesVisual, ::testing::ValuesIn(kRefusedVisuals),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
