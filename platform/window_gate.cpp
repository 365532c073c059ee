#include "platform/window_gate.h"

#include <memory>
#include <thread>

#include "platform/srw_handoff.h"
#include "platform/uncaught_error.h"

namespace {

// A posted call: the message's lParam owns a heap-allocated std::function.
constexpr UINT kRunCallMessage = WM_APP + 1;

}  // namespace

WindowGate::WindowGate(ErrorHandler onUncaughtError, std::function<void()> present)
    : MainThreadGate(std::move(onUncaughtError)),
      present_(std::move(present)),
      window_([](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != kRunCallMessage) return std::nullopt;
        const std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        (*call)();
        return 0;
      }) {}

WindowGate::~WindowGate() { ServeUntilRunsEnded(); }

void WindowGate::Post(std::function<void()> call) {
  auto owned = std::make_unique<std::function<void()>>(std::move(call));
  const HWND window = window_.Handle();
  // A post fails only while the thread's queue is full; the caller must not be left waiting for an
  // answer that never comes, so try again until the queue has room.
  while (!PostMessageA(window, kRunCallMessage, 0, reinterpret_cast<LPARAM>(owned.get()))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  static_cast<void>(owned.release());  // the message owns it now
}

bool WindowGate::ServeOne(int& quitCode) {
  MSG message{};
  const BOOL result = GetMessageA(&message, nullptr, 0, 0);
  if (result == 0) {
    quitCode = static_cast<int>(message.wParam);
    return false;
  }
  if (result > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

void WindowGate::RepostQuit(int quitCode) { PostQuitMessage(quitCode); }

void WindowGate::Present() {
  if (present_) present_();
}

std::unique_ptr<Handoff> WindowGate::MakeHandoff() { return std::make_unique<SrwHandoff>(); }

void WindowGate::Pause(std::chrono::milliseconds time) {
  // Sleep stays in the process under Wine; the standard library's sleep, with MinGW's threads,
  // waits on the thread's event through the Wine server: a round trip and a server timer a frame.
  Sleep(static_cast<DWORD>(time.count()));
}
