#pragma once

#include <cstdint>

// The run modes the system starts a screen saver in. The numbers are part of the contract.
enum TSaverMode : std::int32_t {
  smConfigAlone = 1,  // no argument: the configuration dialog with no owner
  smConfig = 2,       // "C": the configuration dialog owned by the window in front
  smRun = 3,          // any other switch: full screen
  smPreview = 4,      // "P <handle>": inside the display settings' preview box
  smPassword = 5,     // "A <handle>": the system's change-password dialog
};
