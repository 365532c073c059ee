#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What the stand-ins for system libraries share. They take their orders from the environment of the
// process that loads them, read at every call (a child process inherits them from its test), and
// append one line per call to the file named in TIDEWISP_STUB_LOG, when that is set: "load <stub>"
// and "free <stub>" when the library is mapped into the process and out of it again, and one line
// for each call of an entry point.

inline std::string StubEnvironment(const char* name) {
  char buffer[512] = {};
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

inline void AppendStubLog(const std::string& line) {
  const std::string path = StubEnvironment("TIDEWISP_STUB_LOG");
  if (path.empty()) return;
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

inline std::string HandleText(HWND window) { return std::to_string(reinterpret_cast<std::intptr_t>(window)); }

// The body of every stand-in's DllMain. Only kernel32 is used here, as the loader lock demands.
inline BOOL LogLoadAndFree(const char* stub, DWORD reason) {
  if (reason == DLL_PROCESS_ATTACH) AppendStubLog(std::string("load ") + stub);
  if (reason == DLL_PROCESS_DETACH) AppendStubLog(std::string("free ") + stub);
  return TRUE;
}
