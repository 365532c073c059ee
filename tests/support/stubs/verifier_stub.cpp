// Stands in for PASSWORD.CPL: answers with the number in TIDEWISP_VERIFY_ANSWER (decimal, or hex
// after "0x"; 0 when unset) and logs "VerifyScreenSavePwd <window>". With TIDEWISP_VERIFY_DIALOG_MS
// set it first shows a window of its own and serves the thread's messages in its own loop for that
// many milliseconds, its owner disabled meanwhile, as the system's modal password dialog does while
// the user types.
#include <cstdlib>

#include "stub_protocol.h"

namespace {

// A window owned by `owner` and a loop that serves every message of the thread until `milliseconds`
// have passed, with the owner disabled until the answer.
void RunDialogLoop(HWND owner, DWORD milliseconds) {
  EnableWindow(owner, FALSE);
  const HWND dialog = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Password", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100,
                                      200, 80, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  const DWORD started = GetTickCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);  // wakes the loop when nothing else comes
  MSG message{};
  while (GetTickCount() - started < milliseconds && GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  KillTimer(nullptr, timer);
  EnableWindow(owner, TRUE);  // before the dialog goes, so that the owner is activated again
  if (dialog != nullptr) DestroyWindow(dialog);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) { return LogLoadAndFree("verifier_stub", reason); }

BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  AppendStubLog("VerifyScreenSavePwd " + HandleText(window));
  const std::string dialogMilliseconds = StubEnvironment("TIDEWISP_VERIFY_DIALOG_MS");
  if (!dialogMilliseconds.empty()) RunDialogLoop(window, static_cast<DWORD>(std::strtoul(dialogMilliseconds.c_str(), nullptr, 0)));
  const std::string answer = StubEnvironment("TIDEWISP_VERIFY_ANSWER");
  return static_cast<BOOL>(std::strtoul(answer.c_str(), nullptr, 0));
}

// Marks the file as one of ours, so a copy left in the system directory by a crashed test may be
// replaced.
void WINAPI TidewispTestStub() {}

}  // extern "C"
