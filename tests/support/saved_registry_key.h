#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/prefix_state_lock.h"

// Everything a registry key holds: its values, each with its type and its data exactly as the
// system stores them, and its sub-keys with theirs. Read and written through the wide calls, which
// pass names and string data unconverted (the 8-bit calls convert both through the code page).
struct RegistryKeyContents {
  struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    friend bool operator==(const Value&, const Value&) = default;
  };
  struct SubKey;

  std::vector<Value> values;    // ordered by name, so two readings of one key compare equal
  std::vector<SubKey> subKeys;  // ordered by name

  friend bool operator==(const RegistryKeyContents&, const RegistryKeyContents&);
  friend std::ostream& operator<<(std::ostream& out, const RegistryKeyContents& contents);
};

struct RegistryKeyContents::SubKey {
  std::wstring name;
  RegistryKeyContents contents;
  friend bool operator==(const SubKey&, const SubKey&) = default;
};

inline bool operator==(const RegistryKeyContents& a, const RegistryKeyContents& b) {
  return a.values == b.values && a.subKeys == b.subKeys;
}

// A failing comparison names values and sizes, not megabytes of data.
inline std::ostream& operator<<(std::ostream& out, const RegistryKeyContents& contents) {
  out << "{";
  for (const auto& value : contents.values) {
    out << " " << std::string(value.name.begin(), value.name.end()) << ":type " << value.type << ":"
        << value.bytes.size() << " bytes";
  }
  for (const auto& subKey : contents.subKeys) {
    out << " " << std::string(subKey.name.begin(), subKey.name.end()) << "\\" << subKey.contents;
  }
  return out << " }";
}

namespace registry_contents_detail {

inline std::optional<RegistryKeyContents> Read(HKEY key) {
  DWORD subKeyCount = 0, longestSubKey = 0, valueCount = 0, longestName = 0, largestData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeyCount, &longestSubKey, nullptr, &valueCount,
                       &longestName, &largestData, nullptr, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  RegistryKeyContents contents;
  std::vector<wchar_t> name(std::max(longestName, longestSubKey) + 1);
  std::vector<BYTE> data(largestData);
  for (DWORD index = 0; index < valueCount; ++index) {
    auto nameLength = static_cast<DWORD>(name.size());
    auto size = static_cast<DWORD>(data.size());
    RegistryKeyContents::Value value;
    if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type, data.data(), &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    value.name.assign(name.data(), nameLength);
    value.bytes.assign(data.data(), data.data() + size);
    contents.values.push_back(std::move(value));
  }
  for (DWORD index = 0; index < subKeyCount; ++index) {
    auto nameLength = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    RegistryKeyContents::SubKey subKey{std::wstring(name.data(), nameLength), {}};
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, subKey.name.c_str(), 0, KEY_READ, &child) != ERROR_SUCCESS) return std::nullopt;
    auto childContents = Read(child);
    RegCloseKey(child);
    if (!childContents) return std::nullopt;
    subKey.contents = std::move(*childContents);
    contents.subKeys.push_back(std::move(subKey));
  }
  std::sort(contents.values.begin(), contents.values.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  std::sort(contents.subKeys.begin(), contents.subKeys.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return contents;
}

inline bool Write(HKEY key, const RegistryKeyContents& contents) {
  for (const auto& value : contents.values) {
    if (RegSetValueExW(key, value.name.c_str(), 0, value.type, value.bytes.data(),
                       static_cast<DWORD>(value.bytes.size())) != ERROR_SUCCESS) {
      return false;
    }
  }
  for (const auto& subKey : contents.subKeys) {
    HKEY child = nullptr;
    if (RegCreateKeyExW(key, subKey.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &child, nullptr) !=
        ERROR_SUCCESS) {
      return false;
    }
    const bool written = Write(child, subKey.contents);
    RegCloseKey(child);
    if (!written) return false;
  }
  return true;
}

}  // namespace registry_contents_detail

// The key `path` under `root` as it stands now; empty when there is no such key.
inline std::optional<RegistryKeyContents> RegistryKeyContentsOf(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  auto contents = registry_contents_detail::Read(key);
  RegCloseKey(key);
  if (!contents) ADD_FAILURE() << "cannot read the key " << std::string(path.begin(), path.end());
  return contents;
}

// Makes the key `path` under `root` hold exactly `contents`, or not exist when it is empty.
inline bool ReplaceRegistryKey(HKEY root, const std::wstring& path,
                               const std::optional<RegistryKeyContents>& contents) {
  const LONG deleted = RegDeleteTreeW(root, path.c_str());
  if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) return false;
  if (!contents) return true;
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const bool written = registry_contents_detail::Write(key, *contents);
  RegCloseKey(key);
  return written;
}

// A whole key of the real registry (one every process of the prefix sees, such as the current
// user's settings), saved when the object is made, values, types, data and sub-keys, or its
// absence, and put back exactly as it was when the object goes, also when the test has failed.
// Holds the prefix state lock meanwhile, so no other test program sees what the test lays down.
class SavedRegistryKey {
 public:
  SavedRegistryKey(HKEY root, std::wstring path)
      : root_(root), path_(std::move(path)), saved_(RegistryKeyContentsOf(root_, path_)) {}
  ~SavedRegistryKey() {
    const bool restored = ReplaceRegistryKey(root_, path_, saved_) && RegistryKeyContentsOf(root_, path_) == saved_;
    EXPECT_TRUE(restored) << "the key " << std::string(path_.begin(), path_.end()) << " was not restored";
  }
  SavedRegistryKey(const SavedRegistryKey&) = delete;
  SavedRegistryKey& operator=(const SavedRegistryKey&) = delete;

  const std::optional<RegistryKeyContents>& saved() const { return saved_; }
  std::optional<RegistryKeyContents> Current() const { return RegistryKeyContentsOf(root_, path_); }

 private:
  PrefixStateLock lock_;  // taken before the key is read, released after it is restored
  HKEY root_;
  std::wstring path_;
  std::optional<RegistryKeyContents> saved_;
};
