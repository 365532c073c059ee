#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// A fresh file for the stand-in libraries' call log (stubs/stub_protocol.h), named in
// TIDEWISP_STUB_LOG while the object lives; child processes started meanwhile inherit the name.
class StubLog {
 public:
  StubLog() {
    char directory[MAX_PATH + 1] = {};
    char file[MAX_PATH + 1] = {};
    if (GetTempPathA(MAX_PATH + 1, directory) == 0 || GetTempFileNameA(directory, "tws", 0, file) == 0) {
      ADD_FAILURE() << "no temporary file for the stub log: " << GetLastError();
      return;
    }
    path_ = file;
    SetEnvironmentVariableA("TIDEWISP_STUB_LOG", path_.c_str());
  }
  ~StubLog() {
    SetEnvironmentVariableA("TIDEWISP_STUB_LOG", nullptr);
    if (!path_.empty()) DeleteFileA(path_.c_str());
  }
  StubLog(const StubLog&) = delete;
  StubLog& operator=(const StubLog&) = delete;

  // The calls logged so far, one line each.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  // How many calls logged so far begin with `prefix`.
  int Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : Lines()) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

 private:
  std::string path_;
};

// Sets an environment variable of this process (and of the children it starts) while it lives;
// restores nothing but its absence, which is all the stand-ins' variables are about.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    SetEnvironmentVariableA(name_, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_, nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};
