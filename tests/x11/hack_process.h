#pragma once

#include <string>
#include <vector>

#include "support/child_process.h"

// One run of the program on the X display `display`, its standard output and error going to a file.
// XSCREENSAVER_WINDOW is set to `daemonWindow` when that is not empty and unset otherwise;
// WAYLAND_DISPLAY is unset, so that the program takes X11 in a Wayland session too.
class HackProcess : public ChildProcess {
 public:
  HackProcess(const std::string& display, const std::vector<std::string>& arguments, const std::string& daemonWindow,
              const std::string& outputPath)
      : ChildProcess(Command(arguments), Environment(display, daemonWindow), {"XSCREENSAVER_WINDOW", "WAYLAND_DISPLAY"}, outputPath) {}

 private:
  static std::vector<std::string> Command(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{TIDEWISP_X11_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  }
  static std::vector<std::string> Environment(const std::string& display, const std::string& daemonWindow) {
    std::vector<std::string> set{"DISPLAY=" + display};
    if (!daemonWindow.empty()) set.push_back("XSCREENSAVER_WINDOW=" + daemonWindow);
    return set;
  }
};
