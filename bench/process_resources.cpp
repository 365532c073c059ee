#include "bench/process_resources.h"

#include <windows.h>
#include <psapi.h>

#include <stdexcept>

namespace {

// Handle values are multiples of 4, handed out lowest free first, so a process's handles lie close
// together from 4 up; a long run of values that are no handle means there are no more.
constexpr int kMissesToStop = 512;

// Counts this process's handles one value at a time: where GetProcessHandleCount is a stub.
std::uint32_t ProbeHandleCount() {
  std::uint32_t count = 0;
  int misses = 0;
  for (ULONG_PTR value = 4; misses < kMissesToStop; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++count;
      misses = 0;
    } else {
      ++misses;
    }
  }
  return count;
}

}  // namespace

ProcessResources SampleProcessResources() {
  const HANDLE self = GetCurrentProcess();
  ProcessResources sample;
  // 0 is both "none" and "failed" here.
  sample.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
  sample.userObjects = GetGuiResources(self, GR_USEROBJECTS);

  DWORD handles = 0;
  if (!GetProcessHandleCount(self, &handles)) throw std::runtime_error("GetProcessHandleCount failed.");
  // A running process always holds some handles; 0 is Wine's stub speaking.
  sample.handlesProbed = handles == 0;
  sample.handles = sample.handlesProbed ? ProbeHandleCount() : handles;

  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    throw std::runtime_error("GetProcessMemoryInfo failed.");
  }
  // Windows fills both with the private commit charge; Wine leaves PrivateUsage 0 and puts the
  // process's anonymous memory in PagefileUsage.
  sample.privateFromPagefile = memory.PrivateUsage == 0;
  sample.privateBytes = sample.privateFromPagefile ? memory.PagefileUsage : memory.PrivateUsage;
  sample.workingSet = memory.WorkingSetSize;
  return sample;
}
