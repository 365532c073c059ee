#pragma once

#include <cstdint>

#include "core/command_line.h"
#include "core/saver_mode.h"

// Written once by the start-up step on the main thread before any other thread exists, and only
// read afterwards, so every thread may read them without a lock.
extern TSaverMode SaverMode;
extern std::int32_t ParentHandle;        // a window handle from the command line; 0 for none
extern std::intptr_t ForegroundHandle;   // the window in front at start-up (smConfig, smRun); else 0
extern std::intptr_t ConfigOwnerHandle;  // the window "/c:<handle>" names; else 0

void SetSaverGlobals(const StartupState& state);
