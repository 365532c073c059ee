#include "platform/window_subclass.h"

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/uncaught_error.h"
#include "support/test_window.h"

namespace {

constexpr UINT kAnswered = WM_APP + 10;  // the subclass answers it
constexpr UINT kHandedOn = WM_APP + 11;  // the subclass lets the window's own procedure have it
constexpr UINT kFailing = WM_APP + 12;   // the subclass throws

// The window's own procedure: answers every message of ours with its number plus one.
LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_APP) return static_cast<LRESULT>(message) + 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowSubclassTest : public ::testing::Test {
 protected:
  WindowSubclassTest()
      : previousHandler_(SetUncaughtErrorHandler([this](std::exception_ptr error) { errors.push_back(DescribeError(error)); })) {
    window = CreateTestWindow("TidewispSubclassedWindow", OwnProcedure, WS_POPUP, 0, 0, 10, 10);
  }
  ~WindowSubclassTest() override {
    DestroyWindow(window);
    SetUncaughtErrorHandler(std::move(previousHandler_));
  }

  static WindowSubclass::Handler Answering(LRESULT answer) {
    return [answer](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == kFailing) throw std::runtime_error("the hook failed");
      if (message == kAnswered) return answer;
      return std::nullopt;
    };
  }

  UncaughtErrorHandler previousHandler_;
  std::vector<std::string> errors;
  HWND window = nullptr;
};

TEST_F(WindowSubclassTest, AnswersWhatItHandlesAndHandsTheRestOn) {
  const WindowSubclass subclass(window, Answering(42));
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), 42);
  EXPECT_EQ(SendMessageA(window, kHandedOn, 0, 0), kHandedOn + 1);
  EXPECT_TRUE(errors.empty());
}

// An error may not unwind through the system's frames: it goes where an error from a window procedure
// goes, and the message is answered with 0.
TEST_F(WindowSubclassTest, AnErrorInTheHandlerReachesTheUncaughtErrorHandler) {
  const WindowSubclass subclass(window, Answering(42));
  EXPECT_EQ(SendMessageA(window, kFailing, 0, 0), 0);
  EXPECT_EQ(errors, std::vector<std::string>{"the hook failed"});
  EXPECT_EQ(SendMessageA(window, kHandedOn, 0, 0), kHandedOn + 1) << "the window stopped working";
}

// Two subclasses of one window come and go in either order, the newer one seeing messages first.
TEST_F(WindowSubclassTest, SubclassesStackAndGoInAnyOrder) {
  std::optional<WindowSubclass> older(std::in_place, window, Answering(1));
  std::optional<WindowSubclass> newer(std::in_place, window, Answering(2));
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), 2);
  older.reset();
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), 2);
  newer.reset();
  EXPECT_EQ(SendMessageA(window, kAnswered, 0, 0), kAnswered + 1);
}

}  // namespace
