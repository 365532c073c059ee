/*
 * Checks how the screen saver's password flag is read from the registry and how the password
 * libraries are called. Flag cases write raw registry data and compare the answer. Library cases
 * that use stub DLLs compare the lines the stubs log for load, call and release with the expected
 * sequence, and check that the library is gone afterwards. The test that edits the user's real
 * desktop key holds a lock while it does so.
 */
#include "hosting/password_hooks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "support/prefix_state_lock.h"
#include "support/registry_sandbox.h"
#include "support/saved_registry_value.h"
#include "support/stub_log.h"
#include "support/system_directory_stub.h"
#include "support/test_window.h"
#include "support/wine_path.h"

namespace {

const std::string kFlag(kPasswordFlagValueName);

// Compared with the stubs' log lines, so it must match the decimal form in which they write the
// handle.
std::string WindowText(HWND window) { return std::to_string(PointerValueOf(window)); }

// GetModuleHandleA adds no reference, so asking does not itself keep the library loaded.
bool IsLoaded(const char* module) { return GetModuleHandleA(module) != nullptr; }

struct FlagCase {
  const char* name;
  DWORD type;
  std::vector<std::uint8_t> bytes;
  bool expected;
};

class PasswordFlagTest : public ::testing::Test {
 protected:
  bool FlagIsSet() const { return PasswordFlagIsSet(HKEY_CURRENT_USER, sandbox.path()); }
  RegistrySandbox sandbox;
};

// The bytes are little-endian, so {0, 1, 0, 0} is 256: the flag is set although the low byte is 0,
// which a test of one byte would miss. The data size counts too: eight bytes under the dword type
// mean no password.
TEST_F(PasswordFlagTest, OnlyADwordOtherThanZeroMeansAPassword) {
  const FlagCase cases[] = {
      {"1", REG_DWORD, {1, 0, 0, 0}, true},
      {"0", REG_DWORD, {0, 0, 0, 0}, false},
      {"-5", REG_DWORD, {0xFB, 0xFF, 0xFF, 0xFF}, true},
      {"lowest integer", REG_DWORD, {0, 0, 0, 0x80}, true},
      {"0x100, low byte 0", REG_DWORD, {0, 1, 0, 0}, true},
      {"2", REG_DWORD, {2, 0, 0, 0}, true},
      {"0 again", REG_DWORD, {0, 0, 0, 0}, false},
      {"text 1", REG_SZ, {'1'}, false},
      {"text 1 with its NUL", REG_SZ, {'1', 0}, false},
      {"expandable text 1", REG_EXPAND_SZ, {'1', 0}, false},
      {"8-byte integer", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, false},
      {"dword type with 8 bytes", REG_DWORD, {1, 0, 0, 0, 0, 0, 0, 0}, false},
      {"binary 1", REG_BINARY, {1, 0, 0, 0}, false},
      {"big-endian 1", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}, false},
  };
  for (const FlagCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The rows overwrite one value in turn, so the row with 0 after the row with 2 shows that
    // nothing carries over from the earlier read.
    sandbox.SetRaw(kFlag, test.type, test.bytes.data(), test.bytes.size());
    EXPECT_EQ(FlagIsSet(), test.expected);
  }
}

TEST_F(PasswordFlagTest, MissingValueMeansNone) {
  // Another value makes the key exist, so that just the flag is missing here.
  sandbox.SetDword("ScreenSaveActive", 1);
  EXPECT_FALSE(FlagIsSet());
}

TEST_F(PasswordFlagTest, MissingKeyMeansNoneAndIsNotCreated) {
  EXPECT_FALSE(FlagIsSet());
  EXPECT_FALSE(sandbox.Exists());
}

TEST(PasswordIsSet, ReadsTheCurrentUsersDesktopFlagAfreshAtEveryCall) {
  // Taken before the saved value, so released after it: the user's flag is put back while the lock
  // is still held.
  const PrefixStateLock lock;
  // The current user's flag as it was before the test, put back afterwards whatever happens.
  const SavedRegistryValue saved(HKEY_CURRENT_USER, std::string(kPasswordFlagKeyPath), kFlag);
  ASSERT_TRUE(saved.opened());
  saved.Set(1);
  EXPECT_TRUE(PasswordIsSet());
  saved.Set(0);
  EXPECT_FALSE(PasswordIsSet());
  saved.Set(-1);
  EXPECT_TRUE(PasswordIsSet());
  saved.Remove();
  EXPECT_FALSE(PasswordIsSet());
}

TEST(SystemLibraryPath, PutsTheNameIntoTheSystemDirectory) {
  char directory[MAX_PATH + 1] = {};
  ASSERT_GT(GetSystemDirectoryA(directory, MAX_PATH + 1), 0u);
  EXPECT_EQ(SystemLibraryPath("PASSWORD.CPL"), std::string(directory) + "\\PASSWORD.CPL");
}

class VerifyPasswordTest : public ::testing::Test {
 protected:
  StubLog log;
};

// VerifyPassword goes by the low byte of the library's 32-bit answer, and anything but 0 there
// accepts: 0x100 ends in 00 and is refused, 0xFFFFFF01 ends in 01 and is accepted, and so is 0x80.
// The windows include negative handle values and null to show that the stub receives them as
// given.
TEST_F(VerifyPasswordTest, LowByteOfTheAnswerDecidesAndTheWindowPassesUnchanged) {
  const SystemDirectoryStub verifier(TIDEWISP_VERIFIER_STUB, "PASSWORD.CPL");
  ASSERT_TRUE(verifier.placed());
  const struct {
    const char* answer;
    HWND window;
    TPasswordVerdict expected;
  } cases[] = {
      {"1", WindowFromHandleValue(0x00010086), pvAccepted},
      {"0", WindowFromHandleValue(0x00010086), pvRefused},
      {"0x100", WindowFromHandleValue(0x7FFF0002), pvRefused},
      {"0xFFFFFF01", WindowFromHandleValue(-2), pvAccepted},
      {"0xFFFFFF00", WindowFromHandleValue(INT32_MIN), pvRefused},
      {"0x80", nullptr, pvAccepted},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("answer ") + test.answer + ", window " + WindowText(test.window));
    const ScopedEnvironment answer("TIDEWISP_VERIFY_ANSWER", test.answer);
    // The log grows across the rows, so the lines from this index on belong to the current call.
    const auto before = log.Lines().size();
    EXPECT_EQ(VerifyPassword(test.window), test.expected);
    EXPECT_FALSE(IsLoaded("PASSWORD.CPL"));
    const auto lines = log.Lines();
    const std::vector<std::string> expected = {"load verifier_stub", "VerifyScreenSavePwd " + WindowText(test.window),
                                               "free verifier_stub"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()), expected);
  }
}

TEST_F(VerifyPasswordTest, MissingLibraryIsUnavailable) {
  const PrefixStateLock lock;
  ASSERT_FALSE(FileExists(SystemDirectoryFile("PASSWORD.CPL")));
  EXPECT_EQ(VerifyPassword(nullptr), pvUnavailable);
}

TEST_F(VerifyPasswordTest, LibraryWithoutTheEntryIsUnavailableAndReleased) {
  const SystemDirectoryStub verifier(TIDEWISP_LIBRARY_WITHOUT_ENTRIES, "PASSWORD.CPL");
  ASSERT_TRUE(verifier.placed());
  EXPECT_EQ(VerifyPassword(nullptr), pvUnavailable);
  EXPECT_FALSE(IsLoaded("PASSWORD.CPL"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"load library_without_entries", "free library_without_entries"}));
}

TEST(ChangePassword, WinesChangerReturnsAndIsReleased) {
  const TestWindow owner(0, 0, 200, 100, "Tidewisp test owner");
  ASSERT_NE(owner.handle(), nullptr);
  ASSERT_TRUE(FileExists(SystemLibraryPath("MPR.DLL")));
  // This process may already have MPR.DLL loaded for other reasons, so the test asks for the same
  // state as before and not for an unloaded library.
  const bool loadedBefore = IsLoaded("MPR.DLL");
  ChangePassword(owner.handle());
  EXPECT_EQ(IsLoaded("MPR.DLL"), loadedBefore);
}

TEST(ChangePassword, CallsTheChangerWithScrsaveTheOwnerAndTwoZeros) {
  const StubLog log;
  const std::string changer = WindowsPathOf(TIDEWISP_CHANGER_STUB);
  const HWND owners[] = {WindowFromHandleValue(0x00020040), WindowFromHandleValue(-3), nullptr};
  for (const HWND owner : owners) {
    SCOPED_TRACE("owner " + WindowText(owner));
    const auto before = log.Lines().size();
    ChangePasswordWith(changer, owner);
    EXPECT_FALSE(IsLoaded("changer_stub.dll"));
    const auto lines = log.Lines();
    const std::vector<std::string> expected = {
        "load changer_stub", "PwdChangePasswordA SCRSAVE " + WindowText(owner) + " 0 0", "free changer_stub"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()), expected);
  }
}

TEST(ChangePassword, LibraryWithoutTheEntryIsLoadedAndReleasedWithoutACall) {
  const StubLog log;
  ChangePasswordWith(WindowsPathOf(TIDEWISP_LIBRARY_WITHOUT_ENTRIES), nullptr);
  EXPECT_FALSE(IsLoaded("library_without_entries.dll"));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"load library_without_entries", "free library_without_entries"}));
}

TEST(ChangePassword, MissingLibraryDoesNothing) {
  const std::string missing = SystemDirectoryFile("TidewispNoSuchChanger.dll");
  ASSERT_FALSE(FileExists(missing));
  // There is no result to compare: the test passes if the call simply returns.
  ChangePasswordWith(missing, nullptr);
}

}  // namespace
