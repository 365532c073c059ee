#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/started_process.h"
#include "support/wine_path.h"

#ifndef TIDEWISP_RUNNING_PROBE_PATH
#error "TIDEWISP_RUNNING_PROBE_PATH names the probe: use tidewisp_test_uses_running_probe() in CMake"
#endif

// Whether the system believes a screen saver runs, as a fresh process sees it (a process keeps the
// first answer it read). Empty when the probe could not tell.
inline std::optional<bool> ScreenSaverRunningSeenElsewhere() {
  PROCESS_INFORMATION created{};
  if (!StartProcess("\"" + WindowsPathOf(TIDEWISP_RUNNING_PROBE_PATH) + "\"", 0, created)) {
    ADD_FAILURE() << "cannot start the probe: " << GetLastError();
    return std::nullopt;
  }
  CloseHandle(created.hThread);
  DWORD status = 2;
  if (WaitForSingleObject(created.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(created.hProcess, &status);
  CloseHandle(created.hProcess);
  if (status > 1) return std::nullopt;
  return status == 1;
}
