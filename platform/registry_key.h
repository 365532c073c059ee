#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Owns an open registry key (RegOpenKeyExA / RegCreateKeyExA); closes it on destruction.
// Uses the A calls: the saver's texts are 8-bit text in the system code page.
class RegistryKey {
 public:
  // Opens an existing key; never creates one.
  [[nodiscard]] static std::optional<RegistryKey> OpenExisting(HKEY root, std::string_view path, REGSAM access);
  // Opens the key, creating it (and missing parents) first when it does not exist.
  [[nodiscard]] static std::optional<RegistryKey> OpenOrCreate(HKEY root, std::string_view path, REGSAM access);

  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey();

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

  HKEY get() const { return key_; }

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  void Close();

  HKEY key_ = nullptr;
};
