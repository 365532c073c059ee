#include "wave/saver_thread.h"

#include <gtest/gtest.h>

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
  ConstructedEngine(MainThreadGate& gate, SettingsStore& store) : TSaverThread(gate, nullptr, {0, 0, 640, 480}, store) {}
  ~ConstructedEngine() override = default;
  std::int32_t DelayMs() const { return Delay; }
  const WaveFigure& Wave() const { return Figure; }
};

void ExpectScaled(const WaveFigure& wave, const TSaverSettings& read) {
  EXPECT_EQ(wave.NumPoints, read.NumPoints);
  EXPECT_DOUBLE_EQ(wave.MaxDistX, read.MaxDistX * 0.001);
  EXPECT_DOUBLE_EQ(wave.MaxDistY, read.MaxDistY * 0.001);
  EXPECT_DOUBLE_EQ(wave.MaxFrq1, read.MaxFrq1 * 0.1);
  EXPECT_DOUBLE_EQ(wave.MaxFrq2, read.MaxFrq2 * 0.1);
  EXPECT_DOUBLE_EQ(wave.SpeedX1, read.SpeedX1 * 0.1);
  EXPECT_DOUBLE_EQ(wave.SpeedX2, read.SpeedX2 * 0.1);
  EXPECT_DOUBLE_EQ(wave.SpeedY1, read.SpeedY1 * 0.1);
  EXPECT_DOUBLE_EQ(wave.SpeedY2, read.SpeedY2 * 0.1);
  EXPECT_EQ(wave.Drawing, read.Drawing);
}

TEST(TSaverThread, WithoutAKeyTakesTheDefaultsAndPausesFiveMilliseconds) {
  MemorySettingsStore store;
  QueueGate gate;
  const ConstructedEngine engine(gate, store);
  EXPECT_EQ(engine.DelayMs(), 5);
  const WaveFigure& wave = engine.Wave();
  EXPECT_EQ(wave.NumPoints, 21);
  EXPECT_DOUBLE_EQ(wave.MaxDistX, 0.44);
  EXPECT_DOUBLE_EQ(wave.MaxDistY, 0.44);
  EXPECT_DOUBLE_EQ(wave.MaxFrq1, 2.0);
  EXPECT_DOUBLE_EQ(wave.MaxFrq2, 2.0);
  EXPECT_DOUBLE_EQ(wave.SpeedX1, 40.0);
  EXPECT_DOUBLE_EQ(wave.SpeedX2, 34.1);
  EXPECT_DOUBLE_EQ(wave.SpeedY1, 29.8);
  EXPECT_DOUBLE_EQ(wave.SpeedY2, 51.1);
  EXPECT_EQ(wave.Drawing, "Lines");
}

TEST(TSaverThread, TakesThePauseFromTheSpeedOnlyWhenEveryValueWasRead) {
  const struct {
    const char* name;
    void (*prepare)(MemorySettingsStore&);
    std::int32_t delay;
    TSaverSettings read;  // what the engine must have taken, before scaling
  } cases[] = {
      {"every value, speed 2", [](MemorySettingsStore&) {}, 100, NonDefaultSettings()},
      {"speed 0", [](MemorySettingsStore& s) { s.SetInteger("Speed", 0); }, 1000, NonDefaultSettings()},
      {"speed 1", [](MemorySettingsStore& s) { s.SetInteger("Speed", 1); }, 500, NonDefaultSettings()},
      {"speed 3", [](MemorySettingsStore& s) { s.SetInteger("Speed", 3); }, 20, NonDefaultSettings()},
      {"speed 4", [](MemorySettingsStore& s) { s.SetInteger("Speed", 4); }, 5, NonDefaultSettings()},
      {"speed 5", [](MemorySettingsStore& s) { s.SetInteger("Speed", 5); }, 0, NonDefaultSettings()},
      {"speed 9", [](MemorySettingsStore& s) { s.SetInteger("Speed", 9); }, 0, NonDefaultSettings()},
      {"speed -3", [](MemorySettingsStore& s) { s.SetInteger("Speed", -3); }, 1000, NonDefaultSettings()},
      {"MaxFrq2 missing",
       [](MemorySettingsStore& s) {
         s.SetInteger("Speed", 0);
         s.values.erase("MaxFrq2");
       },
       5,
       [] {
         TSaverSettings read;  // defaults from MaxFrq2 on, Drawing included
         const TSaverSettings stored = NonDefaultSettings();
         read.NumPoints = stored.NumPoints;
         read.MaxDistX = stored.MaxDistX;
         read.MaxDistY = stored.MaxDistY;
         read.MaxFrq1 = stored.MaxFrq1;
         return read;
       }()},
      {"Drawing missing", [](MemorySettingsStore& s) { s.values.erase("Drawing"); }, 100,
       [] {
         TSaverSettings read = NonDefaultSettings();
         read.Drawing = "";
         return read;
       }()},
      {"Drawing of another type", [](MemorySettingsStore& s) { s.SetOtherType("Drawing"); }, 5,
       [] {
         TSaverSettings read = NonDefaultSettings();
         read.Drawing = "Lines";
         return read;
       }()},
      {"values the dialog never stores",
       [](MemorySettingsStore& s) {
         s.SetInteger("NumPoints", -5);
         s.SetInteger("MaxDistY", -7);
         s.SetInteger("MaxFrq1", 3);
       },
       100,
       [] {
         TSaverSettings read = NonDefaultSettings();
         read.NumPoints = -5;
         read.MaxDistY = -7;
         read.MaxFrq1 = 3;
         return read;
       }()},
      {"more points than the dialog offers", [](MemorySettingsStore& s) { s.SetInteger("NumPoints", 5000); }, 100,
       [] {
         TSaverSettings read = NonDefaultSettings();
         read.NumPoints = 5000;
         return read;
       }()},
      {"points in the billions, which no frame could draw before the next key",
       [](MemorySettingsStore& s) { s.SetInteger("NumPoints", 2147483647); }, 100,
       [] {
         TSaverSettings read = NonDefaultSettings();
         read.NumPoints = 100000;
         return read;
       }()},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    MemorySettingsStore store;
    store.StoreAll(NonDefaultSettings());
    test.prepare(store);
    QueueGate gate;
    const ConstructedEngine engine(gate, store);
    EXPECT_EQ(engine.DelayMs(), test.delay);
    ExpectScaled(engine.Wave(), test.read);
  }
}

TEST(TSaverThread, AStoredMaxDistXOfZeroGivesAStepInsteadOfADivisionByZero) {
  MemorySettingsStore store;
  TSaverSettings settings = NonDefaultSettings();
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
  ScriptedRandom generator({100});
  int frames = 0;
  {
    QueueGate gate;
    const SaverThreadRef engine =
        TSaverBasics::Start<TSaverThread>(gate, &canvas, TRect{0, 0, kWidth, kHeight}, store, ScriptedSource(generator));
    gate.ServeUntil([&] { return gate.presents >= 4; });  // the first clear, then three frames
    engine.Terminate();
    gate.ServeUntilRunsEnded();
    EXPECT_TRUE(gate.errors.empty());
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
  for (int i = 0; i < frames; ++i) reference.DrawStep(expected, kWidth, kHeight);
  int drawn = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      ASSERT_EQ(canvas.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y << " after " << frames << " frames";
      if (canvas.PixelAt(x, y) != clBlack) ++drawn;
    }
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
