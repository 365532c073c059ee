#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// One run of the program, its standard output and error going to a file. Whatever the test does,
// the run is ended (by its process id) when this goes away.
class HackProcess {
 public:
  // Starts the program on `display` with `arguments`; XSCREENSAVER_WINDOW is set to
  // `daemonWindow` when that is not empty and unset otherwise.
  HackProcess(const std::string& display, const std::vector<std::string>& arguments, const std::string& daemonWindow,
              const std::string& outputPath)
      : outputPath_(outputPath) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string text = *variable;
      if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("XSCREENSAVER_WINDOW=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("DISPLAY=" + display);
    if (!daemonWindow.empty()) environment.push_back("XSCREENSAVER_WINDOW=" + daemonWindow);
    std::vector<std::string> command{TIDEWISP_X11_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv = Pointers(command);
    std::vector<char*> envp = Pointers(environment);
    if (posix_spawn(&pid_, TIDEWISP_X11_PATH, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~HackProcess() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  HackProcess(const HackProcess&) = delete;
  HackProcess& operator=(const HackProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int number) const { kill(pid_, number); }

  // The exit status once it has ended within `limit`; -1 when a signal ended it; nothing when it
  // still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!status_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
  }

  std::string Output() const {
    std::ifstream file(outputPath_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  std::string outputPath_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};
