/*
 * Splits the process's command line, drops the program's name and stores what ReadCommandLine
 * makes of the rest in the saver globals.
 */
#include "startup/process_command_line.h"

#include <windows.h>

#include <span>

#include "platform/window_handle.h"
#include "core/command_line.h"
#include "startup/saver_globals.h"

void ParseCommandLine() {
  const auto words = SplitCommandLine(GetCommandLineA());
  std::span<const std::string> arguments(words);
  if (!arguments.empty()) arguments = arguments.subspan(1);  // the program's own name
  SetSaverGlobals(ReadCommandLine(arguments, [] { return PointerValueOf(GetForegroundWindow()); }));
}
