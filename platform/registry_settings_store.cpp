/*
 * Puts registry keys behind the SettingsKey interface. The store keeps only a root and a path, and
 * each open call makes a fresh RegistryKey, which Adopt wraps in an object that owns it and
 * forwards reads and writes.
 */
#include "platform/registry_settings_store.h"

#include "platform/registry_key.h"

namespace {

// Asked for even by OpenExisting, so a key the user may read but not write counts as not opened.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

class RegistrySettingsKey final : public SettingsKey {
 public:
  explicit RegistrySettingsKey(RegistryKey key) : key_(std::move(key)) {}

  std::optional<std::int32_t> ReadInteger(std::string_view name) override { return key_.ReadInteger(name); }
  std::optional<std::string> ReadText(std::string_view name) override { return key_.ReadText(name); }
  bool WriteInteger(std::string_view name, std::int32_t value) override { return key_.WriteInteger(name, value); }
  bool WriteText(std::string_view name, std::string_view text) override { return key_.WriteText(name, text); }

 private:
  RegistryKey key_;
};

// An empty key becomes a null pointer, so callers have one test for failure.
std::unique_ptr<SettingsKey> Adopt(RegistryKey key) {
  if (!key) return nullptr;
  return std::make_unique<RegistrySettingsKey>(std::move(key));
}

}  // namespace

std::unique_ptr<SettingsKey> RegistrySettingsStore::OpenExisting() {
  return Adopt(RegistryKey::OpenExisting(root_, path_, kReadWrite));
}

std::unique_ptr<SettingsKey> RegistrySettingsStore::OpenOrCreate() {
  return Adopt(RegistryKey::OpenOrCreate(root_, path_, kReadWrite));
}

RegistrySettingsStore UserSettingsStore() { return RegistrySettingsStore(HKEY_CURRENT_USER, kSettingsKeyPath); }
