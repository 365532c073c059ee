#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "support/started_process.h"
#include "support/wine_path.h"

#ifndef TIDEWISP_SAVER_PATH
#error "TIDEWISP_SAVER_PATH names the built Tidewisp.scr: use tidewisp_test_uses_saver() in CMake"
#endif

// Long enough for Wine to start a process (a few seconds) on a loaded machine.
inline constexpr std::chrono::milliseconds kSaverTimeout{30000};

// The built saver running as a child process of the test. A saver still running when the object
// goes away is killed.
class SaverProcess {
 public:
  // Starts the saver with `arguments`, the text after the program's name on its command line.
  explicit SaverProcess(std::string_view arguments) : SaverProcess(TIDEWISP_SAVER_PATH, arguments) {}
  // Starts another program of the build (a path of the build machine) the same way.
  SaverProcess(std::string_view program, std::string_view arguments) : arguments_(arguments) {
    std::string commandLine = "\"" + WindowsPathOf(program) + "\"";
    if (!arguments_.empty()) commandLine += " " + arguments_;
    PROCESS_INFORMATION created{};
    if (!StartProcess(commandLine, 0, created)) {
      ADD_FAILURE() << "could not start " << commandLine << ": " << GetLastError();
      return;
    }
    CloseHandle(created.hThread);
    process_ = created.hProcess;
    id_ = created.dwProcessId;
  }
  ~SaverProcess() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) Kill();
    CloseHandle(process_);
  }
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return id_; }
  HANDLE handle() const { return process_; }

  // Waits up to `timeout` until the saver waits for input with none left to serve, as it is when a
  // user first sees its window; returns whether it came to that. Input sent sooner can be served
  // while the saver's requests to the display server (such as the one that gives its new window the
  // keyboard) still wait in its output buffer, to reach the server after the effects of that input.
  bool WaitUntilIdle(std::chrono::milliseconds timeout = kSaverTimeout) const {
    return process_ != nullptr && WaitForInputIdle(process_, static_cast<DWORD>(timeout.count())) == 0;
  }

  // Waits up to `timeout` for the saver to end and gives its exit status. A saver still running
  // then is killed and the test fails, naming the command line; the result is then empty.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kSaverTimeout) {
    if (process_ == nullptr) return std::nullopt;
    const DWORD waited = WaitForSingleObject(process_, static_cast<DWORD>(timeout.count()));
    if (waited != WAIT_OBJECT_0) {
      ADD_FAILURE() << "Tidewisp.scr " << arguments_ << " still running after " << timeout.count()
                    << " ms; killed";
      Kill();
      return std::nullopt;
    }
    DWORD status = 0;
    if (GetExitCodeProcess(process_, &status) == FALSE) {
      ADD_FAILURE() << "GetExitCodeProcess failed: " << GetLastError();
      return std::nullopt;
    }
    return status;
  }

 private:
  void Kill() {
    TerminateProcess(process_, 0xDEAD);
    WaitForSingleObject(process_, static_cast<DWORD>(kSaverTimeout.count()));
  }

  std::string arguments_;
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Starts the saver with `arguments` and waits for its end as SaverProcess::WaitForExit does.
inline std::optional<DWORD> RunSaver(std::string_view arguments,
                                     std::chrono::milliseconds timeout = kSaverTimeout) {
  SaverProcess saver(arguments);
  return saver.WaitForExit(timeout);
}
