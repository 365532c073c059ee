#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "support/prefix_state_lock.h"
#include "support/wine_path.h"

// The path of `name` in the system directory of this process (GetSystemDirectoryA).
inline std::string SystemDirectoryFile(std::string_view name) {
  char directory[MAX_PATH + 1] = {};
  const UINT length = GetSystemDirectoryA(directory, MAX_PATH + 1);
  EXPECT_TRUE(length > 0 && length <= MAX_PATH) << "GetSystemDirectoryA: " << length;
  return std::string(directory) + "\\" + std::string(name);
}

inline bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether the file at `path` is one of our stand-ins (they all export "TidewispTestStub").
inline bool IsOurStub(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str().find("TidewispTestStub") != std::string::npos;
}

// Puts a copy of one of our stand-in libraries into the system directory under a system library's
// name while the object lives, and deletes it again, holding the prefix state lock meanwhile. It
// replaces nothing but a stand-in of ours left behind by a crashed test: a real system file stays
// untouched, and the test fails instead.
class SystemDirectoryStub {
 public:
  // `source` may be a path of the build machine.
  SystemDirectoryStub(std::string_view source, std::string_view name) : path_(SystemDirectoryFile(name)) {
    if (FileExists(path_) && !IsOurStub(path_)) {
      ADD_FAILURE() << path_ << " exists and is not a stand-in of ours; leaving it alone";
      return;
    }
    const std::string from = WindowsPathOf(source);
    placed_ = CopyFileA(from.c_str(), path_.c_str(), FALSE) != FALSE;
    if (!placed_) ADD_FAILURE() << "copying " << from << " to " << path_ << " failed: " << GetLastError();
  }
  // Fails the test when the file cannot be deleted, as when the library is still loaded.
  ~SystemDirectoryStub() {
    if (placed_ && DeleteFileA(path_.c_str()) == FALSE) {
      ADD_FAILURE() << "deleting " << path_ << " failed: " << GetLastError();
    }
  }
  SystemDirectoryStub(const SystemDirectoryStub&) = delete;
  SystemDirectoryStub& operator=(const SystemDirectoryStub&) = delete;

  bool placed() const { return placed_; }
  const std::string& path() const { return path_; }

 private:
  PrefixStateLock lock_;
  std::string path_;
  bool placed_ = false;
};
