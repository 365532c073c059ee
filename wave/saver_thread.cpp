/*
 * Runs a WaveFigure as a saver engine. One reading of the settings supplies both the figure's
 * parameters and the frame delay.
 */
#include "wave/saver_thread.h"

#include <utility>

#include "wave/frame_delay.h"

TSaverThread::TSaverThread(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, SettingsStore& store,
                           RandomSource random)
    : TSaverThread(gate, canvas, rect, ReadSettings(store), std::move(random)) {}

TSaverThread::TSaverThread(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, const SettingsReading& reading,
                           RandomSource random)
    : TSaverBasics(gate, canvas, rect, std::move(random)), Figure(reading.settings) {
  Delay = FrameDelay(reading);
}

void TSaverThread::Execute() {
  // Comes before the base call, which runs the frames: until Start the colours and frequency
  // factors are 0.
  Figure.Start(Random);
  TSaverBasics::Execute();
}

void TSaverThread::DrawStep() { Figure.DrawStep(*Canvas, Width, Height); }
