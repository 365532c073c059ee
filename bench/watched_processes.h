#pragma once

#include <string>
#include <vector>

// Processor time of this process and of Linux processes beside it (the Wine server, the X server),
// read under Wine through the Z: drive from /proc/<pid>/stat, and the machine's load average.
struct WatchedProcess {
  std::string name;
  int pid = 0;
};

// Processor seconds (user + system) of this process, then of each watched one, in that order.
std::vector<double> ProcessorSeconds(const std::vector<WatchedProcess>& watched);

// The 1-minute load average, or -1 when /proc cannot be read.
double LoadAverage();
