/*
 * Loads two stub DLLs through LoadedLibrary to check how entries are looked up and how ownership
 * moves. IsLoaded asks Windows whether a stub is still mapped, and the stub log shows in what
 * order the stubs were loaded and freed.
 */
#include "platform/loaded_library.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/stub_log.h"
#include "support/wine_path.h"

namespace {

using VerifyFunction = BOOL(WINAPI*)(HWND);

class LoadedLibraryTest : public ::testing::Test {
 protected:
  // GetModuleHandleA adds no reference, so asking does not keep the module loaded.
  static bool IsLoaded(const char* module) { return GetModuleHandleA(module) != nullptr; }
  StubLog log;
  const std::string verifier = WindowsPathOf(TIDEWISP_VERIFIER_STUB);
  const std::string changer = WindowsPathOf(TIDEWISP_CHANGER_STUB);
};

TEST_F(LoadedLibraryTest, FindsExportedEntriesOnly) {
  const auto library = LoadedLibrary::Load(verifier);
  ASSERT_TRUE(library);
  EXPECT_NE(library.Entry<VerifyFunction>("VerifyScreenSavePwd"), nullptr);
  EXPECT_EQ(library.Entry<VerifyFunction>("PwdChangePasswordA"), nullptr);
  EXPECT_EQ(library.Entry<VerifyFunction>("DllMain"), nullptr);
}

TEST_F(LoadedLibraryTest, MissingFileGivesNothing) {
  EXPECT_FALSE(LoadedLibrary::Load(verifier + ".missing"));
}

TEST_F(LoadedLibraryTest, MovesKeepTheModuleUntilItsLastOwnerFreesItOnce) {
  {
    std::optional<LoadedLibrary> first = LoadedLibrary::Load(verifier);
    // The star matters: `first` alone would only say that the optional holds an object, not that
    // the load worked.
    ASSERT_TRUE(*first);
    std::optional<LoadedLibrary> second(std::move(*first));
    first.reset();
    EXPECT_TRUE(IsLoaded("verifier_stub.dll"));

    auto other = LoadedLibrary::Load(changer);
    ASSERT_TRUE(other);
    other = std::move(*second);  // frees the changer, takes over the verifier
    second.reset();
    EXPECT_FALSE(IsLoaded("changer_stub.dll"));
    EXPECT_TRUE(IsLoaded("verifier_stub.dll"));
  }
  EXPECT_FALSE(IsLoaded("verifier_stub.dll"));
  // One load and one free of the verifier, though `first`, `second` and `other` held it in turn.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"load verifier_stub", "load changer_stub", "free changer_stub",
                                                   "free verifier_stub"}));
}

}  // namespace
