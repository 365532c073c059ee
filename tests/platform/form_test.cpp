#include "platform/form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_window.h"
#include "platform/window_subclass.h"
#include "support/message_pump.h"

namespace {

struct Seen {
  UINT message;
  HWND handle;  // what the object said its window was while it handled the message
};

void ExpectEachHadTheHandleUntilItWasDestroyed(const std::vector<Seen>& seen, HWND window) {
  bool destroySeen = false;
  for (const Seen& message : seen) {
    SCOPED_TRACE("message " + std::to_string(message.message));
    EXPECT_EQ(message.handle, window);
    destroySeen = destroySeen || message.message == WM_DESTROY;
  }
  EXPECT_TRUE(destroySeen);
}

// A visible top-level form; nothing of its own.
class PlainForm final : public Form {
 protected:
  void FillCreateParams(CreateParams& params) override {
    Form::FillCreateParams(params);
    params.className = "TidewispPlainForm";
    params.style = WS_POPUP;
    params.left = 10;
    params.top = 10;
    params.width = 200;
    params.height = 100;
  }
};

// The messages DestroyWindow sends on the way (deactivation, the last position change, WM_DESTROY)
// while the form goes reach it with its window's handle, so that their default processing goes to
// that window. A subclass of the window watches what the form says its handle is meanwhile.
TEST(Form, MessagesSentWhileItsWindowIsDestroyedReachItWithTheWindowsHandle) {
  std::vector<Seen> seen;
  auto form = std::make_unique<PlainForm>();
  form->Create();
  form->Show();
  const HWND window = form->Handle();
  SetForegroundWindow(window);
  SetActiveWindow(window);
  PumpMessagesFor(std::chrono::milliseconds(50));
  const Form* const going = form.get();
  const WindowSubclass watch(window, [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    seen.push_back({message, going->Handle()});
    return std::nullopt;
  });
  form.reset();
  EXPECT_FALSE(IsWindow(window));
  ExpectEachHadTheHandleUntilItWasDestroyed(seen, window);
}

TEST(MessageWindow, ItsLastMessagesReachItWithTheWindowsHandle) {
  std::vector<Seen> seen;
  const MessageWindow* self = nullptr;
  auto* window = new MessageWindow([&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (self != nullptr) seen.push_back({message, self->Handle()});
    return std::nullopt;
  });
  self = window;
  const HWND handle = window->Handle();
  delete window;  // NOLINT(cppcoreguidelines-owning-memory): its handler must reach it while it goes
  ExpectEachHadTheHandleUntilItWasDestroyed(seen, handle);
}

}  // namespace
