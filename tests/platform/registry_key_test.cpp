/*
 * Runs RegistryKey against a sandbox key under HKEY_CURRENT_USER. Values are mostly planted with
 * the sandbox and read through RegistryKey, or written through RegistryKey and inspected raw, so
 * that neither direction is checked only against itself. The tables of cases settle which registry
 * types and data sizes count as an integer or a text.
 */
#include "platform/registry_key.h"

#include <gtest/gtest.h>

#include "support/registry_sandbox.h"

namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

class RegistryKeyTest : public ::testing::Test {
 protected:
  RegistryKey OpenSandbox() {
    auto key = RegistryKey::OpenOrCreate(HKEY_CURRENT_USER, sandbox.path(), kReadWrite);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(key);
    return key;
  }
  RegistrySandbox sandbox;
};

TEST_F(RegistryKeyTest, OpenExistingNeverCreates) {
  // The sandbox names a path but creates no key there, so opening it must fail and leave it
  // absent.
  EXPECT_FALSE(RegistryKey::OpenExisting(HKEY_CURRENT_USER, sandbox.path(), kReadWrite));
  EXPECT_FALSE(sandbox.Exists());
}

TEST_F(RegistryKeyTest, OpenOrCreateMakesMissingParents) {
  const std::string nested = sandbox.path() + "\\a\\b";
  EXPECT_TRUE(RegistryKey::OpenOrCreate(HKEY_CURRENT_USER, nested, kReadWrite));
  EXPECT_TRUE(RegistryKey::OpenExisting(HKEY_CURRENT_USER, nested, kReadWrite));
}

struct IntegerCase {
  const char* name;
  DWORD type;
  std::vector<std::uint8_t> bytes;
  std::optional<std::int32_t> expected;
};

// The type must be REG_DWORD and the data at most four bytes, lowest byte first. FE FF FF FF is
// 0xFFFFFFFE and so -2; the two bytes 34 12 are filled up with zeros to 0x1234.
TEST_F(RegistryKeyTest, ReadIntegerAcceptsOnlyDwordsThatFitInFourBytes) {
  const IntegerCase cases[] = {
      {"dword", REG_DWORD, {0x2A, 0, 0, 0}, 42},
      {"negative dword", REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
      {"lowest dword", REG_DWORD, {0, 0, 0, 0x80}, INT32_MIN},
      {"short dword", REG_DWORD, {0x34, 0x12}, 0x1234},
      {"qword", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
      {"dword of eight bytes", REG_DWORD, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
      {"binary of four bytes", REG_BINARY, {1, 0, 0, 0}, std::nullopt},
      {"big-endian dword", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}, std::nullopt},
      {"text", REG_SZ, {'1'}, std::nullopt},
  };
  const RegistryKey key = OpenSandbox();
  for (const IntegerCase& test : cases) {
    SCOPED_TRACE(test.name);
    sandbox.SetRaw(test.name, test.type, test.bytes.data(), test.bytes.size());
    EXPECT_EQ(key.ReadInteger(test.name), test.expected);
  }
  EXPECT_EQ(key.ReadInteger("missing"), std::nullopt);
}

struct TextCase {
  const char* name;
  DWORD type;
  std::string bytes;
  std::optional<std::string> expected;
};

// REG_SZ and REG_EXPAND_SZ are taken without a terminator, cut at the first NUL if there is one,
// and never expanded. Other types are refused when they hold data, but a REG_DWORD of no bytes
// reads as empty text.
TEST_F(RegistryKeyTest, ReadTextTakesStringTypesUpToTheFirstNul) {
  const TextCase cases[] = {
      {"plain", REG_SZ, "Lines", "Lines"},
      {"with terminator", REG_SZ, std::string("Lines\0", 6), "Lines"},
      {"embedded NUL", REG_SZ, std::string("Li\0nes", 6), "Li"},
      {"expandable, not expanded", REG_EXPAND_SZ, "%WINDIR%x", "%WINDIR%x"},
      {"empty string value", REG_SZ, "", ""},
      {"dword with no data", REG_DWORD, "", ""},
      {"dword", REG_DWORD, std::string("\x05\0\0\0", 4), std::nullopt},
      {"binary", REG_BINARY, "abc", std::nullopt},
      {"multi-string", REG_MULTI_SZ, std::string("ab\0\0", 4), std::nullopt},
      {"8-bit text", REG_SZ, "Caf\xE9", "Caf\xE9"},
      {"long text", REG_SZ, std::string(5000, 'x'), std::string(5000, 'x')},
  };
  const RegistryKey key = OpenSandbox();
  for (const TextCase& test : cases) {
    SCOPED_TRACE(test.name);
    sandbox.SetRaw(test.name, test.type, test.bytes.data(), test.bytes.size());
    EXPECT_EQ(key.ReadText(test.name), test.expected);
  }
  // An absent text reads as an empty string, whereas an absent integer gives nullopt.
  EXPECT_EQ(key.ReadText("missing"), std::string());
}

TEST_F(RegistryKeyTest, WriteTextStoresExactlyTheCharacters) {
  const RegistryKey key = OpenSandbox();
  // All go into the same value, so each text must fully replace the one before: "" after "Lines"
  // has to leave no bytes behind.
  const char* const texts[] = {"Lines", "", "Points", "a b ", "Caf\xE9"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(key.WriteText("Drawing", text));
    const auto raw = sandbox.Raw("Drawing");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::string(raw->bytes.begin(), raw->bytes.end()), text);
    EXPECT_EQ(key.ReadText("Drawing"), text);
  }
}

TEST_F(RegistryKeyTest, WritesReplaceValuesOfAnyType) {
  const RegistryKey key = OpenSandbox();
  // Each value starts with the other one's type, so a write has to change the type as well as the
  // data.
  sandbox.SetString("Speed", "fast");
  sandbox.SetDword("Drawing", 7);
  ASSERT_TRUE(key.WriteInteger("Speed", -3));
  ASSERT_TRUE(key.WriteText("Drawing", "Lines"));
  EXPECT_EQ(sandbox.Dword("Speed"), -3);
  const auto drawing = sandbox.Raw("Drawing");
  ASSERT_TRUE(drawing);
  EXPECT_EQ(drawing->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(drawing->bytes.size(), 5u);
}

TEST_F(RegistryKeyTest, MovedKeyStaysUsableAndClosesOnce) {
  RegistryKey first = OpenSandbox();
  RegistryKey second = std::move(first);
  ASSERT_TRUE(second.WriteInteger("Speed", 1));
  // `third` already holds an open key, so the assignment replaces a live handle rather than
  // filling an empty owner.
  RegistryKey third = OpenSandbox();
  third = std::move(second);
  EXPECT_EQ(third.ReadInteger("Speed"), 1);
}

}  // namespace
