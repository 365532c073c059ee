#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/program_random.h"
#include "core/saver_basics.h"
#include "hosting/animation_stage.h"
#include "platform/form.h"

// The saver on a monitor other than the primary: a borderless top-most window over the monitor with
// an animation of its own on a stage of its own. It makes no decision about ending: every mouse move
// or release and every key or button press goes to the saver's window on the primary screen, which
// counts them and stops all windows together.
class TMonitorWindow final : public Form {
 public:
  using AnimationStarter = std::function<SaverThreadRef(AnimationStage& stage, const RandomSource& random)>;

  // What the window passes on: a mouse move or button release, and a key or button press.
  struct InputReceiver {
    std::function<void()> countMouseEvent;
    std::function<void()> attemptClose;
  };

  // `screen` numbers the saver's screens from 1 (the primary screen is 0): the animation here draws
  // its start from a generator of its own, seeded apart from every other screen's.
  TMonitorWindow(const RECT& monitor, std::uint32_t screen, AnimationStarter startAnimation, InputReceiver input);
  // Stops the animation if it still runs and destroys the window only after the engine's run has ended.
  ~TMonitorWindow() override;

  // Ends the animation (idempotent); the window stays until the object goes.
  void StopAnimation();
  bool AnimationRunning() const { return animation_.has_value(); }
  const AnimationStage* Stage() const { return stage_.get(); }

 protected:
  void FillCreateParams(CreateParams& params) override;
  void FormShow() override;
  void FormMouseDown() override { input_.attemptClose(); }
  void FormMouseMove() override { input_.countMouseEvent(); }
  void FormMouseUp() override { input_.countMouseEvent(); }
  std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  AnimationStarter startAnimation_;
  InputReceiver input_;
  LockedGenerator generator_;  // outlives the animation: the stage waits for its run to end
  RandomSource random_;
  std::unique_ptr<AnimationStage> stage_;
  std::optional<SaverThreadRef> animation_;
};
