#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

// Starts the process of `commandLine` (the program, quoted where it holds blanks, then its
// arguments) with `creationFlags`, inheriting no handles. CreateProcessA may write into the command
// line it is given, so it gets a copy. On failure returns false, and GetLastError() tells why;
// `created` then holds no handles. On success the caller owns both handles in `created`.
//
// Wine answers ERROR_INTERNAL_ERROR when the new process ended while Wine was still setting it up,
// before any of the program's code ran; seen once in a run of hundreds of starts, with the 64-bit and
// 32-bit tests at once on a 2-core machine. That is the system failing to start a process, not the
// program failing: the start is tried once more, and said so on stderr.
inline bool StartProcess(const std::string& commandLine, DWORD creationFlags, PROCESS_INFORMATION& created) {
  const auto start = [&] {
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    created = {};
    return CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr,
                          &startup, &created) != FALSE;
  };
  if (start()) return true;
  if (GetLastError() != ERROR_INTERNAL_ERROR) return false;
  std::fprintf(stderr, "the system could not set up the process of %s (ERROR_INTERNAL_ERROR); starting it again\n",
               commandLine.c_str());
  return start();
}
