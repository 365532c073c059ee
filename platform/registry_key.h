#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"

struct RegistryKeyTraits {
  using Handle = HKEY;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle key) noexcept { RegCloseKey(key); }
};

// An open registry key (RegOpenKeyExA / RegCreateKeyExA), closed when it goes. Uses the A calls:
// the saver's texts are 8-bit text in the system code page.
class RegistryKey {
 public:
  // Opens an existing key; never creates one. Empty when it cannot be opened.
  [[nodiscard]] static RegistryKey OpenExisting(HKEY root, std::string_view path, REGSAM access);
  // Opens the key, creating it (and missing parents) first when it does not exist. Empty when that
  // fails.
  [[nodiscard]] static RegistryKey OpenOrCreate(HKEY root, std::string_view path, REGSAM access);

  explicit operator bool() const { return static_cast<bool>(key_); }

  // A REG_DWORD whose data fit in 4 bytes; anything else (missing, other type, longer) fails.
  [[nodiscard]] std::optional<std::int32_t> ReadInteger(std::string_view name) const;
  // Missing value or no data: the empty text. REG_SZ / REG_EXPAND_SZ: the data up to the first NUL
  // or the end of the data, unexpanded. Any other type fails.
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view name) const;
  // REG_DWORD, 4 bytes; replaces a value of any type.
  [[nodiscard]] bool WriteInteger(std::string_view name, std::int32_t value) const;
  // REG_SZ holding exactly the characters of `text`, no terminating NUL; the empty text stores a
  // string value with no data.
  [[nodiscard]] bool WriteText(std::string_view name, std::string_view text) const;

  HKEY get() const { return key_.get(); }

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}

  UniqueHandle<RegistryKeyTraits> key_;
};
