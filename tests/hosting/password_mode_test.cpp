/*
 * Starts the saver with the password switch and checks that it ends with status 0, both without a
 * window and with a live owner window written in each handle format.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/window_handle.h"
#include "support/saver_process.h"

namespace {

TEST(PasswordMode, WithoutAWindowEndsAtOnceWithStatusZero) { EXPECT_EQ(RunSaver("/a 0"), 0u); }

TEST(PasswordMode, WithAWindowOfTheCallerEndsWithStatusZero) {
  const HWND owner = CreateWindowExA(0, "STATIC", "Tidewisp test owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owner, nullptr) << GetLastError();
  // The command line carries the handle as a signed 32-bit number, in decimal or after "$" in hex.
  const auto value = static_cast<std::int32_t>(PointerValueOf(owner));
  char hex[16] = {};
  // %X takes an unsigned value: a handle of 0x00010086 gives "-A $10086", and a negative one gives
  // eight digits.
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(value));
  const std::string commandLines[] = {"/a " + std::to_string(value), "-A $" + std::string(hex)};
  for (const std::string& arguments : commandLines) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunSaver(arguments), 0u);
  }
  // Both runs need a live owner, so it goes last.
  DestroyWindow(owner);
}

}  // namespace
