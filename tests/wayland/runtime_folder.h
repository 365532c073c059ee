#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A private, empty folder for a compositor's sockets (XDG_RUNTIME_DIR), removed again.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    char pattern[] = "/tmp/tidewisp-runtime-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~RuntimeFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
