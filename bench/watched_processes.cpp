#include "bench/watched_processes.h"

#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Linux counts processor time in /proc in ticks of 1/100 s (USER_HZ) on every architecture Wine runs on.
constexpr double kTicksPerSecond = 100;

double OwnProcessorSeconds() {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
    throw std::runtime_error("GetProcessTimes failed");
  }
  const auto seconds = [](const FILETIME& time) {
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// utime and stime: fields 14 and 15 of /proc/<pid>/stat, counted after the command's closing
// parenthesis (the command may hold spaces).
double LinuxProcessorSeconds(int pid) {
  std::ifstream stat("Z:\\proc\\" + std::to_string(pid) + "\\stat");
  std::string text;
  std::getline(stat, text);  // one line
  const auto close = text.rfind(')');
  if (close == std::string::npos) throw std::runtime_error("cannot read /proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  unsigned long long user = 0;
  unsigned long long system = 0;
  for (int number = 3; fields >> field; ++number) {
    if (number == 14) user = std::stoull(field);
    if (number == 15) {
      system = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(user + system) / kTicksPerSecond;
}

}  // namespace

std::vector<double> ProcessorSeconds(const std::vector<WatchedProcess>& watched) {
  std::vector<double> seconds{OwnProcessorSeconds()};
  for (const WatchedProcess& process : watched) seconds.push_back(LinuxProcessorSeconds(process.pid));
  return seconds;
}

double LoadAverage() {
  std::ifstream loadavg("Z:\\proc\\loadavg");
  double load = -1;
  loadavg >> load;
  return load;
}
