/*
 * Runs an animation on a detached worker that owns its object: Launch starts Run, Run calls
 * Execute and then deletes the object, and the gate carries each frame to the main thread.
 */
#include "core/saver_basics.h"

#include <chrono>
#include <mutex>

TSaverBasics::TSaverBasics(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, RandomSource random)
    : Canvas(canvas),
      Width(rect.Right - rect.Left),
      Height(rect.Bottom - rect.Top),
      Random(std::move(random)),
      gate_(gate) {}

SaverThreadRef TSaverBasics::Launch() {
  // Taken before the thread starts, since a short run may delete this object before Launch
  // returns.
  SaverThreadRef ref(terminated_, Delay);
  gate_.RunStarted();
  std::thread([this] { Run(); }).detach();
  return ref;
}

void TSaverBasics::Run() noexcept {
  // Kept apart from the object, because gate_ is gone after `delete this`.
  MainThreadGate& gate = gate_;
  try {
    Execute();
  } catch (...) {
    gate.ReportUncaughtError(std::current_exception());
  }
  delete this;
  gate.RunEnded();
}

void TSaverBasics::Execute() {
  if (Canvas != nullptr) {
    {
      // The only drawing on the worker; the main thread may be using the same surface.
      const std::lock_guard lock(*Canvas);
      Canvas->SetBrushColor(clBlack);
      Canvas->SetPenColor(clBlack);
      Canvas->Rectangle(0, 0, Width, Height);
    }
    gate_.RequestPresent();
    Random.SeedFromClock();
    while (!Terminated()) {
      gate_.WaitWhileHeld();
      // The stop may have come during the hold.
      if (Terminated()) break;
      Synchronize([this] { DrawStep(); });
      if (Delay > 0) gate_.Pause(std::chrono::milliseconds(Delay));
    }
  }
  AfterDrawing();
}
