#pragma once

#include "core/saver_basics.h"
#include "core/settings_rule.h"
#include "core/settings_store.h"
#include "wave/wave_figure.h"

// The wave engine: an animation that reads the settings when it is created, sets the wave's start
// state on its worker and draws the wave frame by frame. Hosts create it only with
// TSaverBasics::Start<TSaverThread>(gate, canvas, rect, store) and stop it with Terminate.
class TSaverThread : public TSaverBasics {
 public:
  // Main thread: reads the settings from `store` once; they do not change for this engine's life.
  TSaverThread(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, SettingsStore& store,
               RandomSource random = {});

 protected:
  ~TSaverThread() override = default;

  // Worker: sets the start state, then runs the frames.
  void Execute() override;
  // Main thread, while the worker waits: one frame on *Canvas.
  void DrawStep() override;

  WaveFigure Figure;

 private:
  TSaverThread(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, const SettingsReading& reading,
               RandomSource random);
};
