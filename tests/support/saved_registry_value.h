#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One value of a real registry key (one every process of the prefix sees, such as the current
// user's desktop settings), saved when the object is made and put back as it was, or removed again
// when there was none, when it goes. Hold a PrefixStateLock meanwhile.
class SavedRegistryValue {
 public:
  SavedRegistryValue(HKEY root, const std::string& keyPath, std::string name) : name_(std::move(name)) {
    if (RegCreateKeyExA(root, keyPath.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
      ADD_FAILURE() << "cannot open " << keyPath;
      return;
    }
    DWORD size = 0;
    if (RegQueryValueExA(key_, name_.c_str(), nullptr, &type_, nullptr, &size) != ERROR_SUCCESS) return;
    bytes_.emplace(size);
    if (RegQueryValueExA(key_, name_.c_str(), nullptr, &type_, bytes_->data(), &size) != ERROR_SUCCESS) {
      ADD_FAILURE() << "cannot read " << name_;
    }
  }
  ~SavedRegistryValue() {
    if (key_ == nullptr) return;
    const LONG restored =
        bytes_ ? RegSetValueExA(key_, name_.c_str(), 0, type_, bytes_->data(), static_cast<DWORD>(bytes_->size()))
               : RegDeleteValueA(key_, name_.c_str());
    EXPECT_TRUE(restored == ERROR_SUCCESS || (!bytes_ && restored == ERROR_FILE_NOT_FOUND))
        << name_ << " was not restored: " << restored;
    RegCloseKey(key_);
  }
  SavedRegistryValue(const SavedRegistryValue&) = delete;
  SavedRegistryValue& operator=(const SavedRegistryValue&) = delete;

  bool opened() const { return key_ != nullptr; }
  void Set(std::int32_t value) const {
    EXPECT_EQ(RegSetValueExA(key_, name_.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
  }
  void Remove() const { RegDeleteValueA(key_, name_.c_str()); }

 private:
  std::string name_;
  HKEY key_ = nullptr;
  DWORD type_ = REG_NONE;
  std::optional<std::vector<BYTE>> bytes_;  // empty: there was no value
};
