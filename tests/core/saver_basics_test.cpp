#include "core/saver_basics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/queue_gate.h"
#include "support/recording_canvas.h"

namespace {

// What a test animation saw; owned by the test, so it outlives the self-releasing animation.
struct Observations {
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> frames{0};
  std::atomic<int> framesOffMainThread{0};
  std::atomic<int> afterDrawing{0};
  std::atomic<int> framesSeenByAfterDrawing{-1};
  std::atomic<bool> executeSawConstructedState{false};
  std::atomic<bool> releasedOnWorker{false};
  std::atomic<bool> released{false};
  std::function<void(int frame)> onFrame;  // runs inside DrawStep on the main thread
};

class TestAnimation final : public TSaverBasics {
 public:
  TestAnimation(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, Observations& seen,
                std::int32_t delay, RandomSource random = {})
      : TSaverBasics(gate, canvas, rect, std::move(random)), seen_(seen) {
    Delay = delay;
    constructed_ = 42;  // state of the most-derived constructor that Execute relies on
  }
  ~TestAnimation() override {
    seen_.releasedOnWorker = std::this_thread::get_id() != seen_.mainThread;
    seen_.released = true;
  }

  static std::int32_t WidthSeen, HeightSeen;

 protected:
  void Execute() override {
    seen_.executeSawConstructedState = constructed_ == 42;
    WidthSeen = Width;
    HeightSeen = Height;
    TSaverBasics::Execute();
  }
  void DrawStep() override {
    const int frame = ++seen_.frames;
    if (std::this_thread::get_id() != seen_.mainThread) ++seen_.framesOffMainThread;
    if (seen_.onFrame) seen_.onFrame(frame);
  }
  void AfterDrawing() override {
    seen_.framesSeenByAfterDrawing = seen_.frames.load();
    ++seen_.afterDrawing;
  }

 private:
  Observations& seen_;
  int constructed_ = 0;
};
std::int32_t TestAnimation::WidthSeen = 0;
std::int32_t TestAnimation::HeightSeen = 0;

class SaverBasicsTest : public ::testing::Test {
 protected:
  SaverThreadRef Start(std::int32_t delay, TCanvas* canvasToUse, TRect rect = {0, 0, 640, 480}) {
    return TSaverBasics::Start<TestAnimation>(gate, canvasToUse, rect, seen, delay);
  }
  SaverThreadRef Start(std::int32_t delay) { return Start(delay, &canvas); }

  Observations seen;
  RecordingCanvas canvas;
  QueueGate gate;
};

TEST_F(SaverBasicsTest, ClearsTheWholeAreaUnderTheLockBeforeAnyFrame) {
  const SaverThreadRef animation = Start(0);
  gate.ServeUntil([&] { return seen.frames >= 1; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();

  const auto calls = canvas.Calls();
  ASSERT_GE(calls.size(), 3u);
  using Call = RecordingCanvas::Call;
  EXPECT_EQ(calls[0], (Call{"brush", 0, 0, 0, 0, true}));
  EXPECT_EQ(calls[1], (Call{"pen", 0, 0, 0, 0, true}));
  EXPECT_EQ(calls[2], (Call{"rectangle", 0, 0, 640, 480, true}));
  EXPECT_EQ(TestAnimation::WidthSeen, 640);
  EXPECT_EQ(TestAnimation::HeightSeen, 480);
  EXPECT_TRUE(seen.executeSawConstructedState);
}

TEST_F(SaverBasicsTest, OnlyTheSizeOfTheRectangleCounts) {
  const SaverThreadRef animation = Start(0, &canvas, {100, 200, 252, 312});
  gate.ServeUntil([&] { return seen.frames >= 1; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(canvas.Calls()[2], (RecordingCanvas::Call{"rectangle", 0, 0, 152, 112, true}));
}

TEST_F(SaverBasicsTest, FramesRunOnTheMainThreadAndEachIsPresented) {
  const SaverThreadRef animation = Start(0);
  gate.ServeUntil([&] { return seen.frames >= 25; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();

  EXPECT_EQ(seen.framesOffMainThread, 0);
  EXPECT_EQ(gate.presents, seen.frames + 1) << "one after the clear and one after every frame";
  EXPECT_EQ(seen.afterDrawing, 1);
  EXPECT_EQ(seen.framesSeenByAfterDrawing, seen.frames.load());
  EXPECT_TRUE(seen.released);
  EXPECT_TRUE(seen.releasedOnWorker);
}

TEST_F(SaverBasicsTest, TerminateBeforeTheFirstFrameDrawsNoFrame) {
  {
    // Holding the canvas keeps the worker in its clear until the stop has been asked for.
    const std::lock_guard hold(canvas);
    Start(0).Terminate();
  }
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(seen.frames, 0);
  EXPECT_EQ(seen.afterDrawing, 1);
  EXPECT_TRUE(seen.released);
}

TEST_F(SaverBasicsTest, TerminateDuringAFrameLetsThatFrameFinishAndNoOtherFollow) {
  std::optional<SaverThreadRef> animation;
  seen.onFrame = [&](int frame) {
    if (frame == 3) animation->Terminate();
  };
  animation.emplace(Start(1));
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(seen.frames, 3);
  EXPECT_EQ(seen.framesSeenByAfterDrawing, 3);
}

TEST_F(SaverBasicsTest, TerminateDuringAPauseEndsWhenThePauseIsOver) {
  const SaverThreadRef animation = Start(300);
  gate.ServeUntil([&] { return seen.frames >= 1; });
  animation.Terminate();  // the worker is now in its 300 ms pause
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(seen.frames, 1);
  EXPECT_EQ(seen.afterDrawing, 1);
}

TEST_F(SaverBasicsTest, EveryFrameIsFollowedByThePauseTheGateMakes) {
  const SaverThreadRef animation = Start(7);
  gate.ServeUntil([&] { return seen.frames >= 3; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(gate.pauses, seen.frames.load());
  EXPECT_EQ(gate.lastPause.load(), std::chrono::milliseconds(7));
}

TEST_F(SaverBasicsTest, PendingRequestIsServedBeforeTheSurfaceIsReleased) {
  // The canvas lives on the heap so that a draw after its release is a use-after-free.
  auto surface = std::make_unique<RecordingCanvas>();
  std::atomic<int> drawsOnSurface{0};
  seen.onFrame = [&](int) {
    surface->SetPixel(1, 1, 0xFFFFFF);
    ++drawsOnSurface;
  };
  const SaverThreadRef animation = Start(0, surface.get());
  gate.WaitForPending(2);  // the present after the clear and the first frame request
  animation.Terminate();   // the host stops with the request still waiting
  gate.ServeUntilRunsEnded();
  surface.reset();  // only now may the host release its surface
  EXPECT_EQ(seen.frames, 1);
  EXPECT_EQ(drawsOnSurface, 1);
  EXPECT_TRUE(seen.released);
}

TEST_F(SaverBasicsTest, NoCanvasMeansNoClearAndNoFrame) {
  Start(0, nullptr);
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(seen.frames, 0);
  EXPECT_EQ(seen.afterDrawing, 1);
  EXPECT_EQ(gate.presents, 0);
  EXPECT_TRUE(seen.released);
}

TEST_F(SaverBasicsTest, EmptyAreaStillRunsFrames) {
  const SaverThreadRef animation = Start(0, &canvas, {0, 0, 0, -5});
  gate.ServeUntil([&] { return seen.frames >= 2; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(canvas.Calls()[2], (RecordingCanvas::Call{"rectangle", 0, 0, 0, -5, true}));
}

TEST_F(SaverBasicsTest, ErrorInAFrameEndsTheRunAndReachesTheHandler) {
  seen.onFrame = [](int frame) {
    if (frame == 2) throw std::runtime_error("frame failed");
  };
  const SaverThreadRef animation = Start(0);
  gate.ServeUntilRunsEnded();

  ASSERT_EQ(gate.errors.size(), 1u);
  try {
    std::rethrow_exception(gate.errors[0]);
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "frame failed");
  }
  EXPECT_EQ(seen.frames, 2);
  EXPECT_EQ(seen.afterDrawing, 0) << "the error leaves Execute at once";
  EXPECT_TRUE(seen.released);
}

TEST_F(SaverBasicsTest, SeedsTheGeneratorFromTheClockAfterTheClear) {
  struct SeedRecorder final : RandomGenerator {
    void Seed(std::uint32_t seed) override { seeds.push_back(seed); }
    std::int32_t Next(std::int32_t) override { return 0; }
    std::vector<std::uint32_t> seeds;
  } generator;
  const SaverThreadRef animation = TSaverBasics::Start<TestAnimation>(
      gate, &canvas, TRect{0, 0, 8, 8}, seen, 0, RandomSource{&generator, [] { return std::uint32_t{4321}; }});
  gate.ServeUntil([&] { return seen.frames >= 1; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(generator.seeds, std::vector<std::uint32_t>{4321});
}

TEST_F(SaverBasicsTest, QuitTakenWhileDrainingIsPostedAgain) {
  const SaverThreadRef animation = Start(0);
  gate.ServeUntil([&] { return seen.frames >= 1; });
  gate.PostQuit(7);
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  EXPECT_EQ(gate.repostedQuit, 7);
}

// Held from the third frame on (the display went off), the worker asks for no frame at all, not even
// at full speed; released, it goes on from the frame where it stopped.
TEST_F(SaverBasicsTest, AHeldGateGetsNoFrameRequestUntilItIsReleased) {
  seen.onFrame = [&](int frame) {
    if (frame == 3) gate.Hold(true);
  };
  const SaverThreadRef animation = Start(0);
  gate.ServeUntil([&] { return seen.frames >= 3; });
  gate.ServeCalls(static_cast<int>(gate.Pending()));  // whatever the third frame left behind
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // an unheld worker asks within microseconds
  EXPECT_EQ(gate.Pending(), 0u);
  EXPECT_EQ(seen.frames, 3);
  gate.Hold(false);
  gate.ServeUntil([&] { return seen.frames >= 5; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
}

// A host that goes away while the frames are held still sees its animation end at once: a worker left
// waiting would keep the host's destruction waiting for ever.
TEST_F(SaverBasicsTest, ARunHeldWhenItsHostGoesEndsAtOnce) {
  seen.onFrame = [&](int frame) {
    if (frame == 2) gate.Hold(true);
  };
  const SaverThreadRef animation = Start(0);
  gate.ServeUntil([&] { return seen.frames >= 2; });
  animation.Terminate();
  gate.ServeUntilRunsEnded();
  gate.Hold(true);  // a late notification while the host drains holds nothing
  EXPECT_EQ(seen.frames, 2);
  EXPECT_EQ(seen.afterDrawing, 1);
}

TEST(MillisecondsSinceMidnightUtc, StaysWithinOneDay) {
  EXPECT_LT(MillisecondsSinceMidnightUtc(), 24u * 60 * 60 * 1000);
}

}  // namespace
