#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/main_thread_gate.h"
#include "platform/message_window.h"

// The main thread's side of an animation's worker on Windows: requests are posted to a hidden
// message-only window, so every message loop of the thread serves them, the modal loops of message
// boxes and of the system's password dialog included (thread messages would be lost there).
class WindowGate final : public MainThreadGate {
 public:
  // `present` runs on the main thread after every frame and after the first clear.
  WindowGate(ErrorHandler onUncaughtError, std::function<void()> present);
  // Serves the queue until every animation started through this gate has ended.
  ~WindowGate() override;

  void Pause(std::chrono::milliseconds time) override;

 protected:
  void Post(std::function<void()> call) override;
  bool ServeOne(int& quitCode) override;
  void RepostQuit(int quitCode) override;
  void Present() override;
  std::unique_ptr<Handoff> MakeHandoff() override;

 private:
  std::function<void()> present_;
  MessageWindow window_;
};
