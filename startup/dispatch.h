#pragma once

// Runs the one host that SaverMode selects and returns the process's exit status.
int RunSaverMode();
