/*
 * Opens registry keys and moves integers and text between their values and C++ types. Both open
 * calls pass their result through a local handle that is null on failure, so a failed open yields
 * an empty owner. Names and paths are copied into std::string first, because a string_view need
 * not end in the NUL the A calls expect. Reads report failure as nullopt, writes as false.
 */
#include "platform/registry_key.h"

#include <span>
#include <utility>
#include <vector>

#include "platform/exact_registry_value.h"

RegistryKey RegistryKey::OpenExisting(HKEY root, std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, std::string(path).c_str(), 0, access, &key) != ERROR_SUCCESS) key = nullptr;
  return RegistryKey(key);
}

RegistryKey RegistryKey::OpenOrCreate(HKEY root, std::string_view path, REGSAM access) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExA(root, std::string(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      access, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) key = nullptr;
  return RegistryKey(key);
}

std::optional<std::int32_t> RegistryKey::ReadInteger(std::string_view name) const {
  DWORD type = REG_NONE;
  DWORD data = 0;  // a shorter REG_DWORD comes out zero-extended
  DWORD size = sizeof data;
  // Data longer than 4 bytes makes the call fail with ERROR_MORE_DATA.
  const LONG result =
      RegQueryValueExA(key_.get(), std::string(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
  if (result != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  // Undoes the cast in WriteInteger: -1 is stored as 0xFFFFFFFF and comes back as -1.
  return static_cast<std::int32_t>(data);
}

std::optional<std::string> RegistryKey::ReadText(std::string_view name) const {
  const std::string valueName(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key_.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
  if (result == ERROR_FILE_NOT_FOUND) return std::string();
  if (result != ERROR_SUCCESS) return std::nullopt;
  // Tested before the type, so a value without data reads as empty text even when it is
  // REG_BINARY.
  if (size == 0) return std::string();
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;

  std::vector<char> data;
  do {  // the value may grow between the two calls
    // After ERROR_MORE_DATA, `size` holds the length now needed: if 5 bytes grew to 9, the next
    // pass allocates 9.
    data.resize(size);
    result = RegQueryValueExA(key_.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  } while (result == ERROR_MORE_DATA);
  if (result == ERROR_FILE_NOT_FOUND) return std::string();
  if (result != ERROR_SUCCESS) return std::nullopt;
  if (size == 0) return std::string();
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;

  // The length comes from `size`, since stored text may lack a NUL: the 3 bytes "ab\0" and the 2
  // bytes "ab" both give "ab".
  std::string text(data.data(), size);
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

bool RegistryKey::WriteInteger(std::string_view name, std::int32_t value) const {
  const auto data = static_cast<DWORD>(value);
  return RegSetValueExA(key_.get(), std::string(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                        sizeof data) == ERROR_SUCCESS;
}

bool RegistryKey::WriteText(std::string_view name, std::string_view text) const {
  const std::span<const BYTE> characters(reinterpret_cast<const BYTE*>(text.data()), text.size());
  return SetExactRegistryValue(key_.get(), std::string(name), REG_SZ, characters) == ERROR_SUCCESS;
}
