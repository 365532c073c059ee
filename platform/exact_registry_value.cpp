/*
 * Writes a registry value from a copy one byte longer than the data, passing the size without that
 * byte.
 */
#include "platform/exact_registry_value.h"

#include <vector>

LONG SetExactRegistryValue(HKEY key, const std::string& name, DWORD type, std::span<const BYTE> bytes) {
  constexpr BYTE kNotNul = '.';
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  buffer.push_back(kNotNul);
  return RegSetValueExA(key, name.c_str(), 0, type, buffer.data(), static_cast<DWORD>(bytes.size()));
}
