#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Starts the process of `commandLine` (the program, quoted where it holds blanks, then its
// arguments) with `creationFlags`, inheriting no handles. CreateProcessA may write into the command
// line it is given, so it gets a copy. On failure returns false, and GetLastError() tells why;
// `created` then holds no handles. On success the caller owns both handles in `created`.
inline bool StartProcess(const std::string& commandLine, DWORD creationFlags, PROCESS_INFORMATION& created) {
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  created = {};
  return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr, &startup,
                        &created) != FALSE;
}
