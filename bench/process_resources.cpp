#include "bench/process_resources.h"

#include <windows.h>
#include <psapi.h>

#include <stdexcept>

ProcessResources SampleProcessResources() {
  const HANDLE self = GetCurrentProcess();
  ProcessResources sample;
  // 0 is both "none" and "failed" here; Wine does not count GUI objects at all.
  sample.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
  sample.userObjects = GetGuiResources(self, GR_USEROBJECTS);
  DWORD handles = 0;
  if (!GetProcessHandleCount(self, &handles)) throw std::runtime_error("GetProcessHandleCount failed.");
  sample.handles = handles;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    throw std::runtime_error("GetProcessMemoryInfo failed.");
  }
  sample.privateBytes = memory.PrivateUsage;
  sample.workingSet = memory.WorkingSetSize;
  return sample;
}
