/*
 * Gives a test its own registry key, named after the running test, and moves bytes in and out of
 * it uninterpreted. The typed setters go through SetRaw, which creates the key when needed,
 * writes, then reads the value back through Raw to check its length. Construction only deletes
 * leftovers, so the key is absent until something is written. No key handle outlives a call.
 */
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/exact_registry_value.h"

// A registry key of the current test's own under HKEY_CURRENT_USER, removed before and after the
// test, with raw access so a test can lay down values of any type and inspect exactly what was stored.
class RegistrySandbox {
 public:
  struct RawValue {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
  };

  RegistrySandbox() : path_(MakePath()) { Remove(); }
  ~RegistrySandbox() { Remove(); }
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;

  const std::string& path() const { return path_; }

  bool Exists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  void SetRaw(const std::string& name, DWORD type, const void* data, std::size_t size) const {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const LONG result = SetExactRegistryValue(key, name, type, {static_cast<const BYTE*>(data), size});
    // Closed before the result is checked, since a failing ASSERT_EQ returns at once and would
    // leak the handle.
    RegCloseKey(key);
    ASSERT_EQ(result, ERROR_SUCCESS);
    const auto stored = Raw(name);
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->bytes.size(), size) << "the system changed the length of " << name;
  }
  void SetDword(const std::string& name, std::int32_t value) const { SetRaw(name, REG_DWORD, &value, sizeof value); }
  // Passes the text's own characters without a terminating zero: "50" is 2 bytes. A test that
  // wants the zero stored includes it in `text`.
  void SetString(const std::string& name, const std::string& text, DWORD type = REG_SZ) const {
    SetRaw(name, type, text.data(), text.size());
  }
  void SetQword(const std::string& name, std::uint64_t value) const { SetRaw(name, REG_QWORD, &value, sizeof value); }

  std::optional<RawValue> Raw(const std::string& name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // Without a buffer the call reports only type and size; the second call fills a buffer of that
    // size.
    LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
      value.bytes.resize(size);
      result = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.bytes.data(), &size);
      value.bytes.resize(size);
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return value;
  }

  // Empty for a missing value, another type or a length other than 4, without telling which.
  std::optional<std::int32_t> Dword(const std::string& name) const {
    const auto raw = Raw(name);
    if (!raw || raw->type != REG_DWORD || raw->bytes.size() != 4) return std::nullopt;
    std::int32_t value = 0;
    std::memcpy(&value, raw->bytes.data(), 4);
    return value;
  }

 private:
  // Needs a running test: current_test_info() is null outside one. Backslashes would nest keys,
  // and parameterised names contain slashes, so Sizes/Store.Reads/0 becomes Sizes_Store.Reads_0.
  static std::string MakePath() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/' || c == '\\') c = '_';
    }
    return "Software\\TidewispTests\\" + name;
  }
  // Deletes the key with everything below it; a missing key is fine.
  void Remove() const { RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

  std::string path_;
};
