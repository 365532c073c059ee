#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/saver_settings.h"

// An open settings key. Reads are typed and fail (nullopt) exactly where the registry wrapper's do;
// writes report whether the system took them.
class SettingsKey {
 public:
  virtual ~SettingsKey() = default;

  // Succeeds only for a 32-bit integer value whose data fit in 4 bytes.
  [[nodiscard]] virtual std::optional<std::int32_t> ReadInteger(std::string_view name) = 0;
  // A missing value or one with no data gives the empty text; a string value gives its text up to
  // the first NUL; any other type fails.
  [[nodiscard]] virtual std::optional<std::string> ReadText(std::string_view name) = 0;
  [[nodiscard]] virtual bool WriteInteger(std::string_view name, std::int32_t value) = 0;
  // Stores the characters alone, without a terminating NUL.
  [[nodiscard]] virtual bool WriteText(std::string_view name, std::string_view text) = 0;
};

// Where the settings live. Both openings ask for read and write access.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // For readers: never creates the key; nullptr when it cannot be opened.
  virtual std::unique_ptr<SettingsKey> OpenExisting() = 0;
  // For the writer: creates the key when it is missing; nullptr when that fails.
  virtual std::unique_ptr<SettingsKey> OpenOrCreate() = 0;
};
