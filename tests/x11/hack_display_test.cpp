// Runs the program on a private Xvfb against windows the test makes, and compares what reaches the
// screen with the engine's own frames for the same fixed start.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x11/window_picture.h"  // GoogleTest before Xlib, whose macros would rewrite it
#include "x11/display_refresh.h"
#include "x11/private_xvfb.h"
#include "x11/hack_process.h"

namespace {

using std::chrono::milliseconds;

// The fixed start every run here uses: the render tool's reference start.
const std::vector<std::string> kFixedStart{"-seed", "5", "-start-factors", "1,1,1,1"};
// The speed-1 pause; a frame is drawn at least this often.
constexpr milliseconds kSlowFrame(500);

class HackOnXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<PrivateXvfb>("1024x768x24");
    if (!server_->Name().empty()) display_ = XOpenDisplay(server_->Name().c_str());
  }
  static void TearDownTestSuite() {
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
    server_.reset();
  }
  void SetUp() override { ASSERT_NE(display_, nullptr) << "could not start Xvfb"; }
  void TearDown() override {
    for (const Window window : windows_) XDestroyWindow(display_, window);
    XSync(display_, False);
  }

  Window MakeWindow(unsigned width, unsigned height) {
    const int screen = DefaultScreen(display_);
    const Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0,
                                              BlackPixel(display_, screen), BlackPixel(display_, screen));
    XMapWindow(display_, window);
    XSync(display_, False);
    windows_.push_back(window);
    return window;
  }

  std::unique_ptr<HackProcess> Run(std::vector<std::string> arguments, const std::string& daemonWindow = "") {
    arguments.insert(arguments.end(), kFixedStart.begin(), kFixedStart.end());
    const std::string output = ::testing::TempDir() + "tidewisp_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    auto process = std::make_unique<HackProcess>(server_->Name(), arguments, daemonWindow, output);
    EXPECT_TRUE(process->Started());
    return process;
  }

  static std::unique_ptr<PrivateXvfb> server_;
  static Display* display_;
  std::vector<Window> windows_;
};

std::unique_ptr<PrivateXvfb> HackOnXvfb::server_;
Display* HackOnXvfb::display_ = nullptr;

constexpr int kFramesLookedAt = 12;
constexpr milliseconds kFirstFrameLimit(5000);

bool ShowsAnEngineFrame(const Picture& picture) { return EngineFrameShown(picture, kFramesLookedAt) != 0; }

TEST_F(HackOnXvfb, GivenWindowShowsTheEnginesFramesOneAfterAnother) {
  for (const bool hex : {true, false}) {
    SCOPED_TRACE(hex ? "hexadecimal id" : "decimal id");
    const Window window = MakeWindow(320, 240);
    auto hack = Run({"-window-id", hex ? Hex(window) : std::to_string(window), "-speed", "1"});
    const Picture first = CaptureUntil(display_, window, kFirstFrameLimit, ShowsAnEngineFrame);
    const int firstFrame = EngineFrameShown(first, kFramesLookedAt);
    ASSERT_NE(firstFrame, 0) << hack->Output();
    const Picture later = CaptureUntil(display_, window, 4 * kSlowFrame, [&](const Picture& p) { return !(p == first); });
    const int laterFrame = EngineFrameShown(later, kFramesLookedAt);
    EXPECT_GT(laterFrame, firstFrame);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
    EXPECT_EQ(hack->Output(), "");
  }
}

// At speeds 3 and 4 a wake draws the steps that fell due since the last and shows them with one put:
// the window still shows the engine's frames, each one later than the one before.
TEST_F(HackOnXvfb, PacedSpeedsShowTheEnginesFramesOneAfterAnother) {
  constexpr int kFramesOfAFastStart = 600;  // three seconds at speed 4
  const auto showsAFrame = [](const Picture& p) { return EngineFrameShown(p, kFramesOfAFastStart) != 0; };
  for (const char* speed : {"3", "4"}) {
    SCOPED_TRACE(std::string("speed ") + speed);
    const Window window = MakeWindow(320, 240);
    auto hack = Run({"-window-id", Hex(window), "-speed", speed});
    const Picture first = CaptureUntil(display_, window, kFirstFrameLimit, showsAFrame);
    const int firstFrame = EngineFrameShown(first, kFramesOfAFastStart);
    ASSERT_NE(firstFrame, 0) << hack->Output();
    const Picture later = CaptureUntil(display_, window, kFirstFrameLimit,
                                       [&](const Picture& p) { return !(p == first) && showsAFrame(p); });
    EXPECT_GT(EngineFrameShown(later, kFramesOfAFastStart), firstFrame);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
    EXPECT_EQ(hack->Output(), "");
  }
}

TEST_F(HackOnXvfb, ResizedWindowGetsAFreshFigureCentredInItsNewSize) {
  const Window window = MakeWindow(320, 240);
  auto hack = Run({"-window-id", Hex(window), "-speed", "1"});
  ASSERT_NE(EngineFrameShown(CaptureUntil(display_, window, kFirstFrameLimit, ShowsAnEngineFrame), kFramesLookedAt), 0);
  XResizeWindow(display_, window, 500, 200);
  XSync(display_, False);
  // The engine's early frames for 500x200 lie around (250, 100): only a restart for the new size
  // shows one of them.
  const Picture resized = CaptureUntil(display_, window, 4 * kSlowFrame, ShowsAnEngineFrame);
  EXPECT_EQ(resized.width, 500);
  EXPECT_NE(EngineFrameShown(resized, kFramesLookedAt), 0);
  hack->Signal(SIGTERM);
  EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
}

TEST_F(HackOnXvfb, EndsQuietlyWithStatusZeroWhenItsWindowIsDestroyed) {
  // Slowest, the window goes during a pause; at the default speed, while the program does not watch
  // the connection between wakes; fastest, most likely while a frame is being put.
  for (const char* speed : {"0", "4", "5"}) {
    SCOPED_TRACE(std::string("speed ") + speed);
    const Window window = MakeWindow(320, 240);
    auto hack = Run({"-window-id", Hex(window), "-speed", speed});
    ASSERT_FALSE(CaptureUntil(display_, window, kFirstFrameLimit, [](const Picture& p) { return !p.AllBlack(); }).AllBlack());
    XDestroyWindow(display_, window);
    XSync(display_, False);
    windows_.pop_back();
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
    EXPECT_EQ(hack->Output(), "");
  }
}

TEST_F(HackOnXvfb, RootMeansTheDaemonsWindowWhenItNamesOne) {
  const Window root = DefaultRootWindow(display_);
  {
    SCOPED_TRACE("-root without XSCREENSAVER_WINDOW: the root window");
    auto hack = Run({"-root", "-speed", "1"});
    const Picture screen = CaptureUntil(display_, root, kFirstFrameLimit, ShowsAnEngineFrame);
    EXPECT_EQ(screen.width, 1024);
    EXPECT_NE(EngineFrameShown(screen, kFramesLookedAt), 0);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
  }
  XClearWindow(display_, root);
  {
    SCOPED_TRACE("--root with XSCREENSAVER_WINDOW: that window");
    const Window window = MakeWindow(400, 300);
    auto hack = Run({"--root", "-speed", "1"}, Hex(window));
    EXPECT_NE(EngineFrameShown(CaptureUntil(display_, window, kFirstFrameLimit, ShowsAnEngineFrame), kFramesLookedAt), 0);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
  }
}

TEST_F(HackOnXvfb, StopSignalsEndItWithinAFrame) {
  // At speed 0 a frame lasts a second, nearly all of it the pause after drawing; at speed 4 the
  // program sleeps between display frames without watching the connection.
  const struct {
    int signal;
    const char* speed;
  } cases[] = {{SIGTERM, "0"}, {SIGINT, "0"}, {SIGTERM, "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.signal == SIGTERM ? "SIGTERM" : "SIGINT") + " at speed " + c.speed);
    const Window window = MakeWindow(320, 240);
    auto hack = Run({"-window-id", Hex(window), "-speed", c.speed});
    ASSERT_NE(EngineFrameShown(CaptureUntil(display_, window, kFirstFrameLimit, ShowsAnEngineFrame), kFramesLookedAt), 0);
    hack->Signal(c.signal);
    EXPECT_EQ(hack->WaitForExit(milliseconds(1000)), 0);
    EXPECT_EQ(hack->Output(), "");
  }
}

struct FramesCounted {
  long long drawn = -1;
  double seconds = 0;
  long long shown = -1;
};

// What -print-frame-rate printed: "frames N in S s: ...; shown M".
FramesCounted FramesIn(const std::string& output) {
  FramesCounted counted;
  std::istringstream line(output);
  std::string word;
  line >> word >> counted.drawn >> word >> counted.seconds;
  const std::size_t shown = output.rfind("shown ");
  if (shown != std::string::npos) std::istringstream(output.substr(shown)) >> word >> counted.shown;
  return counted;
}

// At speed 4 a step falls due every 5 ms, more often than a display shows a picture: every step is
// drawn, but the program wakes and puts a picture at most once per refresh interval, each showing the
// steps that fell due since the last (at least as many as fit in an interval, but the first). At
// speed 3 (a step every 20 ms) it wakes for each step. At speed 5 every step is shown.
TEST_F(HackOnXvfb, PicturesFollowTheDisplayUnlessEveryStepIsAskedFor) {
  for (const int speed : {3, 4, 5}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    const Window window = MakeWindow(320, 240);
    auto hack = Run({"-window-id", Hex(window), "-speed", std::to_string(speed), "-print-frame-rate"});
    std::this_thread::sleep_for(milliseconds(1500));
    hack->Signal(SIGTERM);
    ASSERT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
    const FramesCounted counted = FramesIn(hack->Output());
    ASSERT_GT(counted.drawn, 0) << hack->Output();
    ASSERT_GE(counted.shown, 0) << hack->Output();
    std::printf("speed %d: %.1f steps, %.1f pictures per second\n", speed,
                static_cast<double>(counted.drawn) / counted.seconds, static_cast<double>(counted.shown) / counted.seconds);
    if (speed == 5) {
      EXPECT_EQ(counted.shown, counted.drawn);
    } else {
      const std::chrono::nanoseconds refresh = RefreshIntervalOf(display_, window);
      const double refreshesPerSecond = 1e9 / static_cast<double>(refresh.count());
      EXPECT_LE(counted.shown, static_cast<long long>(counted.seconds * refreshesPerSecond) + 2);
      EXPECT_LE(counted.shown, counted.drawn);
      const long long leastStepsPerPicture = std::max<long long>(1, refresh / milliseconds(speed == 4 ? 5 : 20));
      EXPECT_GE(counted.drawn, leastStepsPerPicture * (counted.shown - 1) + 1);
    }
  }
}

// The own window, found by its title among the root's children.
Window FindWindowTitled(Display* display, const char* title, milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  do {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
        if (std::string(name) == title) found = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    if (found != 0) return found;
    std::this_thread::sleep_for(milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return 0;
}

TEST_F(HackOnXvfb, OwnWindowIsTitledAndClosingItEndsTheProgram) {
  auto hack = Run({"-speed", "1"});
  const Window own = FindWindowTitled(display_, "Tidewisp", kFirstFrameLimit);
  ASSERT_NE(own, 0u) << hack->Output();
  const Picture shown = CaptureUntil(display_, own, kFirstFrameLimit, ShowsAnEngineFrame);
  EXPECT_EQ(shown.width, 1024);
  EXPECT_EQ(shown.height, 768);
  EXPECT_NE(EngineFrameShown(shown, kFramesLookedAt), 0);

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = own;
  close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  XSendEvent(display_, own, False, NoEventMask, &close);
  XSync(display_, False);
  EXPECT_EQ(hack->WaitForExit(milliseconds(3000)), 0);
  EXPECT_EQ(hack->Output(), "");
}

}  // namespace
