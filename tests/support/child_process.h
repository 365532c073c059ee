#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// One run of a program, its standard output and error going to a file. Whatever the test does, the
// run is ended (by its process id) when this goes away.
class ChildProcess {
 public:
  // Starts `command` (the program, found on the PATH unless it is a path, then its arguments) with
  // this process's environment, less the variables named in `unset` and with the NAME=VALUE entries
  // of `set` added.
  ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& set,
               const std::vector<std::string>& unset, const std::string& outputPath)
      : outputPath_(outputPath) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string text = *variable;
      bool keep = true;
      for (const std::string& name : unset) keep = keep && text.rfind(name + "=", 0) != 0;
      for (const std::string& entry : set) keep = keep && text.rfind(entry.substr(0, entry.find('=') + 1), 0) != 0;
      if (keep) environment.push_back(text);
    }
    environment.insert(environment.end(), set.begin(), set.end());
    std::vector<std::string> arguments = command;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    if (posix_spawnp(&pid_, command.front().c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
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
