// An output that goes while the program runs, in a compositor of the test's own (headless sway
// cannot take an output away): its surface goes, the program keeps drawing on the others.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/child_process.h"
#include "wayland/mini_compositor.h"
#include "wayland/runtime_folder.h"

namespace {

using std::chrono::milliseconds;

TEST(OutputsThatGo, AnOutputThatGoesLosesItsSurfaceAndTheOthersGoOn) {
  const RuntimeFolder runtime;
  MiniCompositor compositor(runtime.Path());
  ASSERT_FALSE(compositor.Socket().empty());
  const int first = compositor.AddOutput(320, 240);
  const int second = compositor.AddOutput(160, 120);
  ChildProcess program({TIDEWISP_PATH, "-speed", "0"},
                       {"XDG_RUNTIME_DIR=" + runtime.Path(), "WAYLAND_DISPLAY=" + compositor.Socket()},
                       {"DISPLAY", "XSCREENSAVER_WINDOW"}, ::testing::TempDir() + "tidewisp_outputs_that_go.log");
  ASSERT_TRUE(program.Started());
  const auto drawn = [&compositor] {
    for (const MiniCompositor::Toplevel& toplevel : compositor.Toplevels()) {
      if (toplevel.commits < 2) return false;  // the first commit asks for the configure
    }
    return !compositor.Toplevels().empty();
  };
  ASSERT_TRUE(compositor.ServeUntil(
      [&] { return compositor.ToplevelsOn(first) == 1 && compositor.ToplevelsOn(second) == 1 && drawn(); },
      milliseconds(5000)))
      << program.Output();

  compositor.RemoveOutput(second);
  EXPECT_TRUE(compositor.ServeUntil([&] { return compositor.Toplevels().size() == 1; }, milliseconds(2000)));
  ASSERT_EQ(compositor.ToplevelsOn(first), 1);
  // At speed 0 a step, and so a commit, comes every second.
  const std::int64_t commits = compositor.Toplevels().front().commits;
  EXPECT_TRUE(compositor.ServeUntil([&] { return compositor.Toplevels().front().commits > commits; }, milliseconds(2500)));
  EXPECT_FALSE(program.WaitForExit(milliseconds(0)).has_value()) << program.Output();

  program.Signal(SIGTERM);
  std::optional<int> status;
  compositor.ServeUntil([&] { return (status = program.WaitForExit(milliseconds(0))).has_value(); }, milliseconds(2000));
  EXPECT_EQ(status, 0) << program.Output();
}

}  // namespace
