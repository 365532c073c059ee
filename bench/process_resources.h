#pragma once

#include <cstdint>
#include <optional>

// What this process holds of the system at one moment.
struct ProcessResources {
  std::uint32_t gdiObjects = 0;   // GetGuiResources GR_GDIOBJECTS (Wine may answer 0 for all)
  std::uint32_t userObjects = 0;  // GetGuiResources GR_USEROBJECTS
  std::uint32_t handles = 0;      // GetProcessHandleCount: kernel handles
  std::uint64_t privateBytes = 0;  // GetProcessMemoryInfo PrivateUsage
  std::uint64_t workingSet = 0;    // GetProcessMemoryInfo WorkingSetSize
};

// Throws std::runtime_error when the handle count or the memory counters cannot be read.
ProcessResources SampleProcessResources();
