#pragma once

#include <windows.h>

#include <span>
#include <string>

// Stores exactly `bytes` as the value `name` of `key`, of `type` (RegSetValueExA's result). The
// system counts a NUL that directly follows string data into the value, as a courtesy to callers
// that forgot the terminator; here the data is followed by another byte, so text is stored with or
// without a terminator exactly as given.
LONG SetExactRegistryValue(HKEY key, const std::string& name, DWORD type, std::span<const BYTE> bytes);
