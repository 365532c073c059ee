/*
 * Checks what TSaverThread makes of stored settings and then how it runs. The first tests fill a
 * settings store, construct an engine from it without starting it, and compare its pause and its
 * scaled figure with tables. The last test starts an engine on a worker thread and serves its
 * queue from the test's own thread until it ends. Its final picture must then equal one drawn
 * directly by a WaveFigure with the same settings and the same scripted draws.
 */
#include "wave/saver_thread.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "support/sample_settings.h"
#include "support/memory_settings_store.h"
#include "support/queue_gate.h"
#include "support/scripted_random.h"
#include "wave/memory_canvas.h"

namespace {

// An engine that is only constructed, never started, so a test can look at what the constructor
// made of the settings.
class ConstructedEngine final : public TSaverThread {
 public:
  // The canvas is null, which is enough here because an engine that never starts draws no frame.
  ConstructedEngine(MainThreadGate& gate, SettingsStore& store) : TSaverThread(gate, nullptr, {0, 0, 640, 480}, store) {}
  ~ConstructedEngine() override = default;
  std::int32_t DelayMs() const { return Delay; }
  const WaveFigure& Wave() const { return Figure; }
};

// The figure's values the engine made of what it read: counts and text as read, attractions in
// thousandths, frequencies and speeds in tenths.
struct Scaled {
  std::int32_t NumPoints;
  // The order must match both arrays in ExpectScaled, which compares by index.
  std::array<double, 8> reals;  // MaxDistX, MaxDistY, MaxFrq1, MaxFrq2, SpeedX1, SpeedX2, SpeedY1, SpeedY2
  std::string Drawing;
};

// NonDefaultSettings(), scaled.
Scaled NonDefaultScaled() { return {50, {0.4, 1.0, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, "Points"}; }

void ExpectScaled(const WaveFigure& wave, const Scaled& expected) {
  EXPECT_EQ(wave.NumPoints, expected.NumPoints);
  const std::array<double, 8> reals{wave.MaxDistX, wave.MaxDistY, wave.MaxFrq1, wave.MaxFrq2,
                                    wave.SpeedX1,  wave.SpeedX2,  wave.SpeedY1, wave.SpeedY2};
  const char* const names[] = {"MaxDistX", "MaxDistY", "MaxFrq1", "MaxFrq2",
                               "SpeedX1",  "SpeedX2",  "SpeedY1", "SpeedY2"};
  // The scaled values are compared within a few units in the last place, since tenths and
  // thousandths have no exact binary form.
  for (std::size_t i = 0; i < reals.size(); ++i) EXPECT_DOUBLE_EQ(reals[i], expected.reals[i]) << names[i];
  EXPECT_EQ(wave.Drawing, expected.Drawing);
}

TEST(TSaverThread, WithoutAKeyTakesTheDefaultsAndPausesFiveMilliseconds) {
  MemorySettingsStore store;
  QueueGate gate;
  const ConstructedEngine engine(gate, store);
  EXPECT_EQ(engine.DelayMs(), 5);
  ExpectScaled(engine.Wave(), {21, {0.44, 0.44, 2.0, 2.0, 40.0, 34.1, 29.8, 51.1}, "Lines"});
}

// Values are taken in a fixed order up to the first one that cannot be used; those before it are
// kept, and it and the later ones fall back to defaults, as does the pause. A missing Drawing is
// the exception: it reads as empty text and the pause still follows the speed. Speeds outside 0 to
// 5 act like the nearest end, so 9 pauses 0 ms and -3 pauses 1000 ms.
TEST(TSaverThread, TakesThePauseFromTheSpeedOnlyWhenEveryValueWasRead) {
  const struct {
    const char* name;
    void (*prepare)(MemorySettingsStore&);
    std::int32_t delay;
    Scaled figure;
  } cases[] = {
      {"every value, speed 2", [](MemorySettingsStore&) {}, 100, NonDefaultScaled()},
      {"speed 0", [](MemorySettingsStore& s) { s.SetInteger("Speed", 0); }, 1000, NonDefaultScaled()},
      {"speed 1", [](MemorySettingsStore& s) { s.SetInteger("Speed", 1); }, 500, NonDefaultScaled()},
      {"speed 3", [](MemorySettingsStore& s) { s.SetInteger("Speed", 3); }, 20, NonDefaultScaled()},
      {"speed 4", [](MemorySettingsStore& s) { s.SetInteger("Speed", 4); }, 5, NonDefaultScaled()},
      {"speed 5", [](MemorySettingsStore& s) { s.SetInteger("Speed", 5); }, 0, NonDefaultScaled()},
      {"speed 9", [](MemorySettingsStore& s) { s.SetInteger("Speed", 9); }, 0, NonDefaultScaled()},
      {"speed -3", [](MemorySettingsStore& s) { s.SetInteger("Speed", -3); }, 1000, NonDefaultScaled()},
      {"MaxFrq2 missing: defaults from MaxFrq2 on, Drawing included",
       [](MemorySettingsStore& s) {
         // Speed 0 alone would give 1000 ms, so the expected 5 shows that the stored speed was
         // passed over.
         s.SetInteger("Speed", 0);
         s.values.erase("MaxFrq2");
       },
       5, {50, {0.4, 1.0, 2.9, 2.0, 40.0, 34.1, 29.8, 51.1}, "Lines"}},
      {"Drawing missing", [](MemorySettingsStore& s) { s.values.erase("Drawing"); }, 100,
       {50, {0.4, 1.0, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, ""}},
      {"Drawing of another type", [](MemorySettingsStore& s) { s.SetOtherType("Drawing"); }, 5,
       {50, {0.4, 1.0, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, "Lines"}},
      {"values the dialog never stores",
       [](MemorySettingsStore& s) {
         // Negative values are scaled but not corrected: -7 becomes -0.007 and -5 points stay -5.
         // Only a huge count is cut, to 100000 in a case below.
         s.SetInteger("NumPoints", -5);
         s.SetInteger("MaxDistY", -7);
         s.SetInteger("MaxFrq1", 3);
       },
       100, {-5, {0.4, -0.007, 0.3, 1.4, 1.2, 22.4, 11.0, 1.0}, "Points"}},
      {"more points than the dialog offers", [](MemorySettingsStore& s) { s.SetInteger("NumPoints", 5000); }, 100,
       {5000, {0.4, 1.0, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, "Points"}},
      {"points in the billions, which no frame could draw before the next key",
       [](MemorySettingsStore& s) { s.SetInteger("NumPoints", 2147483647); }, 100,
       {100000, {0.4, 1.0, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, "Points"}},
      {"attractions of 341 and 1", [](MemorySettingsStore& s) {
         s.SetInteger("MaxDistX", 341);
         s.SetInteger("MaxDistY", 1);
       },
       100, {50, {0.341, 0.001, 2.9, 1.4, 1.2, 22.4, 11.0, 1.0}, "Points"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    MemorySettingsStore store;
    store.StoreAll(NonDefaultSettings());
    // The changes go on top of a complete store and must be made before the engine is built,
    // because its constructor does the reading.
    test.prepare(store);
    QueueGate gate;
    const ConstructedEngine engine(gate, store);
    EXPECT_EQ(engine.DelayMs(), test.delay);
    ExpectScaled(engine.Wave(), test.figure);
  }
}

TEST(TSaverThread, AStoredMaxDistXOfZeroGivesAStepInsteadOfADivisionByZero) {
  MemorySettingsStore store;
  TSaverSettings settings = NonDefaultSettings();
  // Zero counts as 5 thousandths, hence the 0.005 below.
  settings.MaxDistX = 0;
  store.StoreAll(settings);
  QueueGate gate;
  const ConstructedEngine engine(gate, store);
  EXPECT_DOUBLE_EQ(engine.Wave().MaxDistX, 0.005);
}

// A real engine on its own worker thread, with the test as its main thread.
TEST(TSaverThread, DrawsFramesOnTheMainThreadUntilTerminated) {
  constexpr std::int32_t kWidth = 64;
  constexpr std::int32_t kHeight = 48;
  TSaverSettings settings;
  settings.Speed = 5;  // no pause between frames
  MemorySettingsStore store;
  store.StoreAll(settings);
  MemoryCanvas canvas(kWidth, kHeight);
  // The one scripted value serves all four draws and makes each start factor 1.0.
  ScriptedRandom generator({100});
  int frames = 0;
  {
    // The engine is declared after the gate and so released before it, and both are gone before
    // the log and the canvas are examined.
    QueueGate gate;
    const SaverThreadRef engine =
        TSaverBasics::Start<TSaverThread>(gate, &canvas, TRect{0, 0, kWidth, kHeight}, store, ScriptedSource(generator));
    gate.ServeUntil([&] { return gate.presents >= 4; });  // the first clear, then three frames
    engine.Terminate();
    // The worker may still have a frame waiting for this thread after Terminate, so the queue has
    // to be served until the run is over.
    gate.ServeUntilRunsEnded();
    EXPECT_TRUE(gate.errors.empty());
    // The worker can present more than the four awaited before it stops, so the frames are counted
    // here, less the first clear.
    frames = gate.presents - 1;
  }
  // Start factors drawn after seeding from the clock, before the base seeds again for the frames.
  ASSERT_GE(generator.log.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(generator.log.begin(), generator.log.begin() + 6),
            (std::vector<std::string>{"seed 4242", "draw from 170", "draw from 170", "draw from 170", "draw from 170",
                                      "seed 4242"}));

  // The picture is the last of as many frames drawn directly.
  WaveFigure reference(settings);
  ScriptedRandom referenceGenerator({100});
  reference.Start(ScriptedSource(referenceGenerator));
  MemoryCanvas expected(kWidth, kHeight);
  // Every frame moves the figure on, so the reference needs exactly as many steps as the engine
  // drew.
  for (int i = 0; i < frames; ++i) reference.DrawStep(expected, kWidth, kHeight);
  int drawn = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      ASSERT_EQ(canvas.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y << " after " << frames << " frames";
      if (canvas.PixelAt(x, y) != clBlack) ++drawn;
    }
  }
  // Without this, two pictures that are black all over would pass as equal.
  EXPECT_GT(drawn, 0);
}

}  // namespace
