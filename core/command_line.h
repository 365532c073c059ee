#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/saver_mode.h"

// What the command line decides. Window handles are held as integers here so that this code
// never needs <windows.h>; ParentHandle is the signed 32-bit value the command line carries.
// configOwner is the window named after "C:" (the display settings' own form of the switch), 0 when
// none is named; the dialog falls back to foregroundHandle when it names no window.
struct StartupState {
  TSaverMode mode = smConfigAlone;
  std::int32_t parentHandle = 0;
  std::intptr_t foregroundHandle = 0;
  std::intptr_t configOwner = 0;

  friend bool operator==(const StartupState&, const StartupState&) = default;
};

// Splits a whole command line into words: characters with codes 1 to 32 separate words, a stretch
// between double quotes belongs to the word it stands in and loses its quotes. The first word is
// the program itself.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Decides the run mode from the arguments (the words after the program's name). `foregroundWindow`
// is asked for the window in front only in the modes that remember it.
StartupState ReadCommandLine(std::span<const std::string> arguments,
                             const std::function<std::intptr_t()>& foregroundWindow);

// Converts the handle argument of "/p" and "/a": optional blanks, then a signed decimal number or
// "$" and up to 32 bits of hexadecimal, and nothing after it. Anything else gives 0.
std::int32_t ParseParentHandle(std::string_view argument);
