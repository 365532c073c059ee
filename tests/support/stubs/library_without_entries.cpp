// A library with neither the verifier's nor the changer's entry point.
#include "stub_protocol.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) { return LogLoadAndFree("library_without_entries", reason); }

void WINAPI TidewispTestStub() {}

}  // extern "C"
