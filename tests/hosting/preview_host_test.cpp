/*
 * Runs the screen saver preview inside a test window and checks its child window, its picture and
 * the ways it ends. RunPreview blocks in its own message loop, so the tests act from a timer
 * callback that this loop serves on the same thread: they look at the child, send it messages, and
 * destroy the parent or close the child to make RunPreview return. A callback must therefore end
 * the preview at some tick, or the test hangs.
 */
#include "hosting/preview_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "platform/registry_settings_store.h"
#include "platform/timer.h"
#include "platform/uncaught_error.h"
#include "support/registry_sandbox.h"
#include "support/test_window.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kPreviewClass = "Corvina2ScreenSaverPreview";

// What the test saw of the preview child while the preview ran.
struct ChildSeen {
  HWND window = nullptr;
  std::string className;
  std::string title;
  DWORD style = 0;
  RECT clientRect{};
  POINT origin{};
  int figurePixels = 0;  // pixels of the child not black
  int pixels = 0;
};

// Samples every second pixel in each direction, so a 152 by 112 child gives 76 * 56 = 4256
// samples. It reads a live window, so it has to run before the parent is destroyed.
ChildSeen Inspect(HWND child) {
  ChildSeen seen;
  seen.window = child;
  char text[128] = {};
  GetClassNameA(child, text, sizeof text);
  seen.className = text;
  GetWindowTextA(child, text, sizeof text);
  seen.title = text;
  seen.style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
  GetClientRect(child, &seen.clientRect);
  // The point starts as (0, 0) in the child and comes back in the parent's client coordinates, so
  // it stays (0, 0) when the child sits in the parent's corner.
  MapWindowPoints(child, GetParent(child), &seen.origin, 1);
  const HDC dc = GetDC(child);
  for (int y = 0; y < seen.clientRect.bottom; y += 2) {
    for (int x = 0; x < seen.clientRect.right; x += 2) {
      ++seen.pixels;
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0) ++seen.figurePixels;
    }
  }
  ReleaseDC(child, dc);
  return seen;
}

class PreviewHostTest : public ::testing::Test {
 protected:
  PreviewHostTest()
      : previousHandler_(SetUncaughtErrorHandler([this](std::exception_ptr error) { errors.push_back(error); })) {}
  // The handler holds a pointer to this fixture, so it has to be replaced before the members go.
  ~PreviewHostTest() override { SetUncaughtErrorHandler(std::move(previousHandler_)); }

  // Runs the preview over `parent`, calling `whileRunning` every 100 ms on this thread (the
  // preview's own loop serves the ticks) until the preview returns.
  void RunPreviewWith(HWND parent, const std::function<void(int tick)>& whileRunning) {
    int tick = 0;
    const Timer ticks(100, [&] { whileRunning(++tick); });
    RunPreview(parent, store);
  }

  UncaughtErrorHandler previousHandler_;
  std::vector<std::exception_ptr> errors;
  RegistrySandbox sandbox;
  // Needs the sandbox's path, so it must stay declared after the sandbox.
  RegistrySettingsStore store{HKEY_CURRENT_USER, sandbox.path()};
};

TEST_F(PreviewHostTest, PlaysInADisabledChildOfTheParentsSizeUntilTheParentGoes) {
  TestWindow parent(100, 200, 152, 112);
  std::optional<ChildSeen> seen;
  RunPreviewWith(parent.handle(), [&](int tick) {
    if (tick < 5) return;  // let some frames come
    const HWND child = FindWindowExA(parent.handle(), nullptr, kPreviewClass, nullptr);
    // A later tick may find no child once the parent is gone; what was seen before is then kept.
    if (child != nullptr) seen = Inspect(child);
    parent.Destroy();
  });
  ASSERT_TRUE(seen.has_value()) << "no preview child found";
  EXPECT_EQ(seen->className, kPreviewClass);
  EXPECT_EQ(seen->title, "Lumenbox");
  // WS_CHILD (0x40000000), WS_VISIBLE (0x10000000) and WS_DISABLED (0x08000000) together.
  EXPECT_EQ(seen->style, 0x58000000u);
  EXPECT_EQ(seen->origin.x, 0);
  EXPECT_EQ(seen->origin.y, 0);
  EXPECT_EQ(seen->clientRect.right, 152);
  EXPECT_EQ(seen->clientRect.bottom, 112);
  EXPECT_GT(seen->figurePixels, 0) << "nothing drawn";
  EXPECT_LT(seen->figurePixels, seen->pixels / 4) << "the area is not black around the figure";
  EXPECT_FALSE(IsWindow(seen->window));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreviewHostTest, ClosingTheChildEndsThePreviewAndLeavesTheParent) {
  TestWindow parent(10, 10, 200, 150);
  HWND child = nullptr;
  RunPreviewWith(parent.handle(), [&](int tick) {
    if (tick == 1) child = FindWindowExA(parent.handle(), nullptr, kPreviewClass, nullptr);
    if (tick == 3) SendMessageA(child, WM_CLOSE, 0, 0);
    if (tick > 50) parent.Destroy();  // a preview that did not end: the test fails below
  });
  ASSERT_NE(child, nullptr);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(parent.handle())) << "the preview ended only with its parent";
}

TEST_F(PreviewHostTest, InputOverThePreviewChangesNothing) {
  TestWindow parent(10, 10, 160, 120);
  bool stillThere = false;
  RunPreviewWith(parent.handle(), [&](int tick) {
    const HWND child = FindWindowExA(parent.handle(), nullptr, kPreviewClass, nullptr);
    if (tick == 2) {
      // Messages sent straight to the window arrive although it is disabled. Two ticks later the
      // child is looked up again; had the input ended the preview, the ticks would have stopped
      // and stillThere stayed false.
      SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      SendMessageA(child, WM_KEYDOWN, VK_ESCAPE, 0);
      SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(9, 9));
    }
    if (tick == 4) {
      stillThere = child != nullptr && IsWindow(child);
      parent.Destroy();
    }
  });
  EXPECT_TRUE(stillThere);
}

TEST_F(PreviewHostTest, ParentThatIsNoWindowEndsAtOnceWithoutAWindow) {
  TestWindow gone(0, 0, 50, 50);
  const HWND goneHandle = gone.handle();
  gone.Destroy();
  const HWND cases[] = {reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)), goneHandle,
                        reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x7FFF0001))};
  for (const HWND parent : cases) {
    SCOPED_TRACE(reinterpret_cast<std::intptr_t>(parent));
    const auto started = std::chrono::steady_clock::now();
    RunPreview(parent, store);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // FindWindowA searches top-level windows, where a preview created without a parent would
    // appear.
    EXPECT_EQ(FindWindowA(kPreviewClass, nullptr), nullptr);
  }
}

}  // namespace
