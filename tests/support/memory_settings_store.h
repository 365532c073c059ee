#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/settings_store.h"

// An in-memory settings key with the registry wrapper's typed-read semantics, for the portable tests.
struct MemoryValue {
  struct OtherType {};  // a value of a type neither read accepts (e.g. a 64-bit integer)
  std::variant<std::int32_t, std::string, OtherType> data;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  bool keyExists = false;
  bool keyOpens = true;                // false: the key exists but cannot be opened for read+write
  std::map<std::string, MemoryValue> values;
  std::set<std::string> refusedWrites;  // names the "system" refuses to write
  std::vector<std::string> writeLog;    // names in the order they were written

  void SetInteger(const std::string& name, std::int32_t value) { keyExists = true; values[name] = {value}; }
  void SetText(const std::string& name, std::string text) { keyExists = true; values[name] = {std::move(text)}; }
  void SetOtherType(const std::string& name) { keyExists = true; values[name] = {MemoryValue::OtherType{}}; }
  // All eleven values as the writer stores them.
  void StoreAll(const TSaverSettings& settings) {
    for (const IntegerSetting& setting : kIntegerSettings) SetInteger(std::string(setting.name), settings.*setting.field);
    SetText(std::string(kDrawingValueName), settings.Drawing);
  }

  std::unique_ptr<SettingsKey> OpenExisting() override {
    if (!keyExists || !keyOpens) return nullptr;
    return std::make_unique<Key>(*this);
  }
  std::unique_ptr<SettingsKey> OpenOrCreate() override {
    if (!keyOpens) return nullptr;
    keyExists = true;
    return std::make_unique<Key>(*this);
  }

 private:
  class Key final : public SettingsKey {
   public:
    explicit Key(MemorySettingsStore& store) : store_(store) {}
    std::optional<std::int32_t> ReadInteger(std::string_view name) override {
      const auto found = store_.values.find(std::string(name));
      if (found == store_.values.end()) return std::nullopt;
      if (const auto* value = std::get_if<std::int32_t>(&found->second.data)) return *value;
      return std::nullopt;
    }
    std::optional<std::string> ReadText(std::string_view name) override {
      const auto found = store_.values.find(std::string(name));
      if (found == store_.values.end()) return std::string();
      if (const auto* text = std::get_if<std::string>(&found->second.data)) return *text;
      return std::nullopt;
    }
    bool WriteInteger(std::string_view name, std::int32_t value) override {
      return Write(std::string(name), MemoryValue{value});
    }
    bool WriteText(std::string_view name, std::string_view text) override {
      return Write(std::string(name), MemoryValue{std::string(text)});
    }

   private:
    bool Write(const std::string& name, MemoryValue value) {
      if (store_.refusedWrites.contains(name)) return false;
      store_.values[name] = std::move(value);
      store_.writeLog.push_back(name);
      return true;
    }
    MemorySettingsStore& store_;
  };
};
