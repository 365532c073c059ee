/*
 * Parses the command line, then runs the mode it selected.
 */
#include <windows.h>

#include "startup/dispatch.h"
#include "startup/process_command_line.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ParseCommandLine();
  return RunSaverMode();
}
