// Stands in for MPR.DLL: logs "PwdChangePasswordA <provider> <owner> <reserved1> <reserved2>" and
// answers 0.
#include "stub_protocol.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) { return LogLoadAndFree("changer_stub", reason); }

DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND owner, DWORD reserved1, DWORD reserved2) {
  AppendStubLog("PwdChangePasswordA " + std::string(provider != nullptr ? provider : "(null)") + " " +
                HandleText(owner) + " " + std::to_string(reserved1) + " " + std::to_string(reserved2));
  return 0;
}

void WINAPI TidewispTestStub() {}

}  // extern "C"
