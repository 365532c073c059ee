// The Wayland client in a real compositor: a headless sway that the test program starts once and
// stops by its process id. What reaches each output is compared with the engine's own frames for the
// same fixed start; input, outputs that come and go and hidden surfaces are driven through sway.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/engine_frames.h"
#include "wayland/headless_sway.h"
#include "wayland/virtual_pointer.h"

namespace {

using std::chrono::milliseconds;

const std::vector<std::string> kFixedStart{"-seed", "5", "-start-factors", "1,1,1,1"};
constexpr int kFramesLookedAt = 12;
constexpr milliseconds kFirstFrameLimit(8000);
constexpr milliseconds kEndLimit(2000);
// Longer than the input rule's tick: at least one tick falls within it.
constexpr milliseconds kMoreThanATick(2300);

struct OutputSetup {
  const char* size;  // in pixels
  int scale = 1;
};

// What SIGUSR1 makes the program print: "frames N in S s: ...; processor P s: ...; wl_shm, K outputs; shown M".
struct Counts {
  long long steps = -1;
  double processor = 0;
  int outputs = -1;
};

Counts CountsIn(const std::string& line) {
  Counts counts;
  std::smatch match;
  if (std::regex_search(line, match, std::regex("frames ([0-9]+) in .* processor ([0-9.]+) s: .* ([0-9]+) outputs"))) {
    counts.steps = std::stoll(match[1]);
    counts.processor = std::stod(match[2]);
    counts.outputs = std::stoi(match[3]);
  }
  return counts;
}

class SaverOnSway : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sway_ = std::make_unique<HeadlessSway>("333x217");
    if (!sway_->Ready()) return;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): before any thread; the virtual pointer connects there
    setenv("XDG_RUNTIME_DIR", sway_->RuntimeFolder().c_str(), 1);
    pointer_ = std::make_unique<VirtualPointer>(sway_->WaylandDisplay());
  }
  static void TearDownTestSuite() {
    pointer_.reset();
    sway_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(sway_->Ready()) << sway_->Failure();
    ASSERT_TRUE(pointer_->Made()) << "no virtual pointer: " << sway_->Log();
  }
  void TearDown() override { program_.reset(); }

  // The outputs of a test, left to right: HEADLESS-1, then outputs made by earlier tests or made now.
  // sway 1.7's headless backend cannot disable an output ("Unsupported output state fields"), so
  // outputs made for other tests stay: they go to the right at a small size. Returns the names of
  // the outputs asked for.
  std::vector<std::string> UseOutputs(const std::vector<OutputSetup>& setups) {
    while (made_.size() + 1 < setups.size()) MakeOutput();
    std::vector<std::string> names{"HEADLESS-1"};
    names.insert(names.end(), made_.begin(), made_.end());
    int left = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const OutputSetup setup = i < setups.size() ? setups[i] : OutputSetup{"64x48"};
      EXPECT_TRUE(sway_->Command("output " + names[i] + " resolution " + setup.size + " position " +
                                 std::to_string(left) + " 0 scale " + std::to_string(setup.scale)));
      left += std::stoi(setup.size) / setup.scale;
    }
    names.resize(setups.size());
    return names;
  }
  std::string MakeOutput() {
    const std::set<std::string> before = sway_->OutputNames();
    EXPECT_TRUE(sway_->Command("create_output"));
    for (const std::string& name : sway_->OutputNames()) {
      if (before.count(name) == 0) made_.push_back(name);
    }
    return made_.empty() ? "" : made_.back();
  }
  // Shows an empty workspace on every output, or again the outputs' first ones.
  void HideEverything(bool hide) {
    std::vector<std::string> names{"HEADLESS-1"};
    names.insert(names.end(), made_.begin(), made_.end());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_TRUE(sway_->Command("focus output " + names[i] + "; workspace number " + std::to_string(hide ? 11 + i : 1 + i)));
    }
  }

  void Run(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    arguments.insert(arguments.begin(), TIDEWISP_PATH);
    arguments.insert(arguments.end(), kFixedStart.begin(), kFixedStart.end());
    const std::vector<std::string> client = sway_->ClientEnvironment();
    environment.insert(environment.end(), client.begin(), client.end());
    program_ = std::make_unique<ChildProcess>(arguments, environment, std::vector<std::string>{"DISPLAY", "XSCREENSAVER_WINDOW"},
                                              ::testing::TempDir() + "tidewisp_wayland_" + TestName() + ".log");
    ASSERT_TRUE(program_->Started());
  }

  static std::string TestName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = (c == '/') ? '_' : c;
    return name;
  }

  // Captures `output` until `wanted` holds or `limit` passes; the last capture.
  Picture CaptureUntil(const std::string& output, milliseconds limit, const std::function<bool(const Picture&)>& wanted) {
    const auto until = std::chrono::steady_clock::now() + limit;
    Picture picture = sway_->Screenshot(output);
    while (!wanted(picture) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(milliseconds(50));
      picture = sway_->Screenshot(output);
    }
    return picture;
  }
  int FrameShownOn(const std::string& output) {
    return EngineFrameShown(CaptureUntil(output, kFirstFrameLimit,
                                         [](const Picture& p) { return EngineFrameShown(p, kFramesLookedAt) != 0; }),
                            kFramesLookedAt);
  }

  // The program's counts so far (SIGUSR1).
  Counts CountsNow() {
    const std::string before = program_->Output();
    program_->Signal(SIGUSR1);
    const auto until = std::chrono::steady_clock::now() + kEndLimit;
    std::string now = program_->Output();
    while (now.size() == before.size() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(milliseconds(10));
      now = program_->Output();
    }
    return CountsIn(now.substr(before.size()));
  }

  static std::unique_ptr<HeadlessSway> sway_;
  static std::unique_ptr<VirtualPointer> pointer_;
  static std::vector<std::string> made_;
  std::unique_ptr<ChildProcess> program_;
};

std::unique_ptr<HeadlessSway> SaverOnSway::sway_;
std::unique_ptr<VirtualPointer> SaverOnSway::pointer_;
std::vector<std::string> SaverOnSway::made_;

TEST_F(SaverOnSway, TwoOutputsOfOddSizesShowTheEnginesFramesEachInItsOwnSize) {
  const std::vector<std::string> outputs = UseOutputs({{"333x217"}, {"201x155"}});
  Run({"-speed", "0"});
  for (const std::string& output : outputs) {
    SCOPED_TRACE(output);
    EXPECT_NE(FrameShownOn(output), 0) << program_->Output();
  }
  // At speed 0 a step comes every second: a later picture shows a later frame.
  const int first = FrameShownOn(outputs[0]);
  const Picture later = CaptureUntil(outputs[0], milliseconds(3000), [&](const Picture& p) {
    return EngineFrameShown(p, kFramesLookedAt) > first;
  });
  EXPECT_GT(EngineFrameShown(later, kFramesLookedAt), first);
  EXPECT_EQ(later.width, 333);
  EXPECT_EQ(later.height, 217);
}

TEST_F(SaverOnSway, AnOutputAtScaleTwoIsDrawnInItsOwnPixels) {
  const std::vector<std::string> outputs = UseOutputs({{"322x234", 2}});
  Run({"-speed", "0"});
  // The engine's frames of 161x117, drawn twice as large, are none of its frames of 322x234.
  const Picture shown = CaptureUntil(outputs[0], kFirstFrameLimit, [](const Picture& p) {
    return EngineFrameShown(p, kFramesLookedAt) != 0;
  });
  EXPECT_EQ(shown.width, 322);
  EXPECT_NE(EngineFrameShown(shown, kFramesLookedAt), 0) << program_->Output();
}

TEST_F(SaverOnSway, AnOutputAddedWhileItRunsGetsTheFigure) {
  const std::size_t before = UseOutputs({{"333x217"}}).size() + made_.size();
  Run({"-speed", "0"});
  ASSERT_NE(FrameShownOn("HEADLESS-1"), 0) << program_->Output();
  const std::string added = MakeOutput();
  ASSERT_TRUE(sway_->Command("output " + added + " resolution 201x155"));
  EXPECT_NE(FrameShownOn(added), 0) << program_->Output();
  EXPECT_EQ(CountsNow().outputs, static_cast<int>(before + 1));
}

// With dpms off the headless backend keeps sending frame callbacks (sway logs "Failed to commit
// output HEADLESS-1"); sway sends none to a surface on a workspace it does not show.
TEST_F(SaverOnSway, NothingIsDrawnWhileTheSurfaceIsHiddenAndTheFigureGoesOnAfterwards) {
  UseOutputs({{"333x217"}});
  Run({});
  ASSERT_FALSE(CaptureUntil("HEADLESS-1", kFirstFrameLimit, [](const Picture& p) { return !p.pixels.empty() && !p.AllBlack(); }).AllBlack());
  HideEverything(true);
  std::this_thread::sleep_for(milliseconds(300));
  const Counts hidden = CountsNow();
  std::this_thread::sleep_for(milliseconds(2000));
  const Counts stillHidden = CountsNow();
  EXPECT_EQ(stillHidden.steps, hidden.steps) << program_->Output();
  std::printf("hidden for 2 s: %lld steps, %.3f s of processor time\n", stillHidden.steps - hidden.steps,
              stillHidden.processor - hidden.processor);

  HideEverything(false);
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_GT(CountsNow().steps, stillHidden.steps);
  EXPECT_FALSE(sway_->Screenshot("HEADLESS-1").AllBlack());
}

TEST_F(SaverOnSway, PoweredOffOutputsGetNoFrameCallbacksOrTheHeadlessBackendIgnoresDpms) {
  std::vector<std::string> names{"HEADLESS-1"};
  names.insert(names.end(), made_.begin(), made_.end());
  UseOutputs({{"333x217"}});
  Run({});
  ASSERT_NE(CaptureUntil("HEADLESS-1", kFirstFrameLimit, [](const Picture& p) { return !p.pixels.empty() && !p.AllBlack(); }).pixels.size(), 0u);
  for (const std::string& name : names) sway_->Command("output " + name + " dpms off");
  std::this_thread::sleep_for(milliseconds(300));
  const Counts off = CountsNow();
  std::this_thread::sleep_for(milliseconds(1000));
  const Counts stillOff = CountsNow();
  for (const std::string& name : names) sway_->Command("output " + name + " dpms on");
  if (stillOff.steps != off.steps) {
    GTEST_SKIP() << "this headless sway sends frame callbacks with dpms off (" << stillOff.steps - off.steps
                 << " steps in 1 s): the hidden workspace stands for it";
  }
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_GT(CountsNow().steps, stillOff.steps);
}

TEST_F(SaverOnSway, TheCursorIsHiddenOverTheSurfaces) {
  UseOutputs({{"333x217"}});
  ASSERT_TRUE(sway_->Command("seat seat0 cursor set 20 20"));
  Run({"-speed", "0"}, {"WAYLAND_DEBUG=1"});
  ASSERT_NE(FrameShownOn("HEADLESS-1"), 0);
  ASSERT_TRUE(sway_->Command("seat seat0 cursor move 1 1"));
  const std::regex hidden("wl_pointer@[0-9]+\\.set_cursor\\([0-9]+, nil, 0, 0\\)");
  const auto until = std::chrono::steady_clock::now() + kEndLimit;
  while (!std::regex_search(program_->Output(), hidden) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_TRUE(std::regex_search(program_->Output(), hidden));
}

TEST_F(SaverOnSway, StopSignalsEndItWithStatusZero) {
  UseOutputs({{"333x217"}});
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    Run({"-speed", "0"});
    ASSERT_NE(FrameShownOn("HEADLESS-1"), 0);
    program_->Signal(signal);
    EXPECT_EQ(program_->WaitForExit(kEndLimit), 0) << program_->Output();
  }
}

// The configuration docs/wayland.md gives for swayidle, with a timeout of a second: the idle daemon
// starts the program (found on its PATH) and a key ends it.
TEST_F(SaverOnSway, SwayidleStartsItOnTimeoutAndAKeyEndsIt) {
  UseOutputs({{"333x217"}});
  const std::string program = TIDEWISP_PATH;
  const std::string folder = program.substr(0, program.rfind('/'));
  std::vector<std::string> environment = sway_->ClientEnvironment();
  environment.push_back("PATH=" + folder + ":" + std::getenv("PATH"));  // NOLINT(concurrency-mt-unsafe): one thread
  ChildProcess swayidle({"swayidle", "timeout", "1", "tidewisp -speed 0 -seed 5 -start-factors 1,1,1,1"}, environment,
                        {"DISPLAY", "XSCREENSAVER_WINDOW"}, ::testing::TempDir() + "tidewisp_swayidle.log");
  ASSERT_TRUE(swayidle.Started());
  EXPECT_NE(FrameShownOn("HEADLESS-1"), 0) << swayidle.Output();
  ASSERT_TRUE(sway_->Tool({"wtype", "-s", "300", "a"}));
  swayidle.Signal(SIGTERM);  // before it is idle for a second again and starts another
  // Without the program's surface sway shows its own grey background again.
  const Picture after = CaptureUntil("HEADLESS-1", kEndLimit, [](const Picture& p) {
    return !p.pixels.empty() && p.pixels.front() != 0;
  });
  EXPECT_TRUE(!after.pixels.empty() && after.pixels.front() != 0) << "the program still shows";
}

// Input, through sway's seat commands (pointer) and wtype (keys), on two outputs.
enum class Act { kMotions, kTick, kKey, kButton, kToSecondOutput };
struct Action {
  Act act;
  int count = 1;
};

// Does the actions in order. The pointer's go to sway together, in one request, so that no tick of
// the program's timer falls between them; `secondOutputLeft` is where the second output begins.
void Do(const HeadlessSway& sway, const std::vector<Action>& actions, int secondOutputLeft) {
  std::string pointer;
  const auto add = [&pointer](const std::string& command) { pointer += (pointer.empty() ? "" : "; ") + command; };
  const auto send = [&] {
    if (!pointer.empty()) {
      EXPECT_TRUE(sway.Command(pointer));
    }
    pointer.clear();
  };
  for (const Action& action : actions) {
    switch (action.act) {
      case Act::kMotions:
        for (int i = 0; i < action.count; ++i) add("seat seat0 cursor move 1 1");
        break;
      case Act::kToSecondOutput:
        add("seat seat0 cursor set " + std::to_string(secondOutputLeft + 20) + " 20");
        break;
      case Act::kButton:
        add("seat seat0 cursor press button1");
        add("seat seat0 cursor release button1");
        break;
      case Act::kTick:
        send();
        std::this_thread::sleep_for(kMoreThanATick);
        break;
      case Act::kKey:
        send();
        // The keyboard appears with wtype's virtual keyboard: the key comes after the program took it.
        EXPECT_TRUE(sway.Tool({"wtype", "-s", "300", "a"}));
        break;
    }
  }
  send();
}

TEST_F(SaverOnSway, InputEndsItAsTheRuleSays) {
  static const struct {
    const char* name;
    std::vector<Action> actions;
    bool ends;
  } cases[] = {
      {"a key ends it", {{Act::kKey}}, true},
      {"a button ends it", {{Act::kButton}}, true},
      {"six motions pass", {{Act::kMotions, 6}}, false},
      {"the seventh motion within a tick ends it", {{Act::kMotions, 7}}, true},
      {"a tick lets six more pass", {{Act::kMotions, 5}, {Act::kTick}, {Act::kMotions, 6}}, false},
      // Onto the second output's surface the pointer comes with an enter, not a motion: that counts too.
      {"motions on both outputs count together", {{Act::kMotions, 3}, {Act::kToSecondOutput}, {Act::kMotions, 3}}, true},
      {"six motions on both outputs pass", {{Act::kMotions, 3}, {Act::kToSecondOutput}, {Act::kMotions, 2}}, false},
      {"a button on the second output ends it", {{Act::kToSecondOutput}, {Act::kButton}}, true},
  };
  UseOutputs({{"333x217"}, {"201x155"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sway_->Command("seat seat0 cursor set 20 20"));
    Run({"-speed", "0"});
    ASSERT_NE(FrameShownOn("HEADLESS-1"), 0) << program_->Output();
    // Whatever mapping the surfaces moved under the cursor is behind a tick.
    std::this_thread::sleep_for(kMoreThanATick);
    Do(*sway_, c.actions, 333);
    if (c.ends) {
      EXPECT_EQ(program_->WaitForExit(kEndLimit), 0) << program_->Output();
    } else {
      EXPECT_FALSE(program_->WaitForExit(milliseconds(700)).has_value()) << program_->Output();
    }
    program_.reset();
  }
}

}  // namespace
