// The program where it cannot draw: no compositor, a compositor that goes away while it runs, one
// without the shell it needs, one that answers with a protocol error, and no X display for -x11. Each
// ends it with one line that names what was missing and status 1, within a second or two.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "wayland/fake_compositor.h"
#include "wayland/headless_sway.h"
#include "wayland/runtime_folder.h"

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kEndLimit(2000);

std::string LogPath() {
  return ::testing::TempDir() + "tidewisp_bad_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
}

// Runs the program with `arguments` in an environment of `set` (DISPLAY, WAYLAND_DISPLAY and
// XSCREENSAVER_WINDOW unset unless given); expects status 1 within the limit and one line of output
// that holds `message`.
void ExpectRefusal(const std::vector<std::string>& arguments, const std::vector<std::string>& set, const std::string& message) {
  std::vector<std::string> command{TIDEWISP_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess program(command, set, {"DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW"}, LogPath());
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.WaitForExit(kEndLimit), 1) << program.Output();
  const std::string output = program.Output();
  EXPECT_NE(output.find(message), std::string::npos) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

TEST(BadEnvironment, NoCompositorWhereWaylandIsChosen) {
  const RuntimeFolder runtime;
  static const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> set;
    const char* message;
  } cases[] = {
      {"a socket that is not there", {}, {"WAYLAND_DISPLAY=tidewisp-none"},
       "tidewisp: cannot connect to the Wayland compositor tidewisp-none; Wayland because WAYLAND_DISPLAY is set"},
      {"-wayland without WAYLAND_DISPLAY", {"-wayland"}, {},
       "tidewisp: cannot connect to the Wayland compositor wayland-0; Wayland because -wayland was given"},
      {"-x11 without DISPLAY", {"-x11"}, {"WAYLAND_DISPLAY=tidewisp-none"},
       "tidewisp: cannot open the X display (is DISPLAY set?); X11 because -x11 was given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> set = c.set;
    set.push_back("XDG_RUNTIME_DIR=" + runtime.Path());
    ExpectRefusal(c.arguments, set, c.message);
  }
}

TEST(BadEnvironment, ACompositorWithoutWhatItNeeds) {
  const RuntimeFolder runtime;
  static const struct {
    FakeCompositor::Behaviour behaviour;
    const char* message;
  } cases[] = {
      {FakeCompositor::Behaviour::kOffersNoShell, "tidewisp: the Wayland compositor offers no xdg_wm_base (xdg-shell)"},
      {FakeCompositor::Behaviour::kProtocolErrorOnBind, "tidewisp: Wayland protocol error 0 on xdg_wm_base@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const FakeCompositor compositor(runtime.Path(), c.behaviour);
    ASSERT_FALSE(compositor.Socket().empty());
    ExpectRefusal({}, {"XDG_RUNTIME_DIR=" + runtime.Path(), "WAYLAND_DISPLAY=" + compositor.Socket()}, c.message);
  }
}

TEST(BadEnvironment, TheCompositorEndsWhileItRuns) {
  HeadlessSway sway("200x150");
  ASSERT_TRUE(sway.Ready()) << sway.Failure();
  std::vector<std::string> set = sway.ClientEnvironment();
  ChildProcess program({TIDEWISP_PATH, "-speed", "5"}, set, {"DISPLAY", "XSCREENSAVER_WINDOW"}, LogPath());
  ASSERT_TRUE(program.Started());
  // The program's surface is black where the figure is not; sway's own background is grey.
  const auto covered = [&sway] {
    const Picture shown = sway.Screenshot("HEADLESS-1");
    return !shown.pixels.empty() && shown.pixels.front() == 0;
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!covered() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(50));
  ASSERT_TRUE(covered()) << program.Output();
  sway.Stop();
  EXPECT_EQ(program.WaitForExit(kEndLimit), 1) << program.Output();
  const std::string output = program.Output();
  EXPECT_EQ(output.rfind("tidewisp: lost the connection to the Wayland compositor (", 0), 0u) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
