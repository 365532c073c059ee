// Stands in for PASSWORD.CPL: answers with the number in TIDEWISP_VERIFY_ANSWER (decimal, or hex
// after "0x"; 0 when unset) and logs "VerifyScreenSavePwd <window>".
#include <cstdlib>

#include "stub_protocol.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) { return LogLoadAndFree("verifier_stub", reason); }

BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  AppendStubLog("VerifyScreenSavePwd " + HandleText(window));
  const std::string answer = StubEnvironment("TIDEWISP_VERIFY_ANSWER");
  return static_cast<BOOL>(std::strtoul(answer.c_str(), nullptr, 0));
}

// Marks the file as one of ours, so a copy left in the system directory by a crashed test may be
// replaced.
void WINAPI TidewispTestStub() {}

}  // extern "C"
