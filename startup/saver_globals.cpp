/*
 * Defines the start-up globals and fills them from a StartupState; until then the mode is
 * smConfigAlone.
 */
#include "startup/saver_globals.h"

TSaverMode SaverMode = smConfigAlone;
std::int32_t ParentHandle = 0;
std::intptr_t ForegroundHandle = 0;
std::intptr_t ConfigOwnerHandle = 0;

void SetSaverGlobals(const StartupState& state) {
  SaverMode = state.mode;
  ParentHandle = state.parentHandle;
  ForegroundHandle = state.foregroundHandle;
  ConfigOwnerHandle = state.configOwner;
}
