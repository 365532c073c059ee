#pragma once

#include <cstdint>

// What this process holds of the system at one moment.
struct ProcessResources {
  std::uint32_t gdiObjects = 0;   // GetGuiResources GR_GDIOBJECTS (Wine answers 0)
  std::uint32_t userObjects = 0;  // GetGuiResources GR_USEROBJECTS (Wine answers 0)
  std::uint32_t handles = 0;      // kernel handles
  bool handlesProbed = false;     // GetProcessHandleCount answered 0 (Wine), so they were counted by probing
  std::uint64_t privateBytes = 0;  // private commit charge
  bool privateFromPagefile = false;  // PrivateUsage was 0 (Wine), so PagefileUsage stands in
  std::uint64_t workingSet = 0;
};

// Throws std::runtime_error when the handle count or the memory counters cannot be read.
ProcessResources SampleProcessResources();
