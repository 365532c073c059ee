#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// An Xvfb of our own, started by this process and stopped by its process id. It picks a free
// display number itself and tells it through a pipe once it accepts connections.
class PrivateXvfb {
 public:
  // Starts it; Name() is empty when that failed.
  explicit PrivateXvfb(const char* geometry) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", geometry, "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    char digit = 0;
    std::string number;
    while (read(ready[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  PrivateXvfb(const PrivateXvfb&) = delete;
  PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  const std::string& Name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
