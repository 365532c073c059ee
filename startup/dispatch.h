#pragma once

// Runs the one host that SaverMode selects and returns the process's exit status. An error that
// escapes the host goes to the application's handler: a message box, then exit status 1.
int RunSaverMode();
