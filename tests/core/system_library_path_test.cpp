/*
 * Checks how a system directory and a file name are joined into one path, and how the directory is
 * read through a callable that fills a buffer. The joining test is a plain table. The reading test
 * hands ReadSystemDirectory a fake that records each buffer size it is offered, so a row checks
 * both the text returned and the exact sequence of calls.
 */
#include "core/system_library_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(JoinSystemLibraryPath, AddsOneBackslashOnlyWhereNeeded) {
  const struct {
    const char* directory;
    const char* name;
    const char* expected;
  } cases[] = {
      {"C:\\WINDOWS\\SYSTEM", "PASSWORD.CPL", "C:\\WINDOWS\\SYSTEM\\PASSWORD.CPL"},
      {"C:\\WINDOWS\\system32", "MPR.DLL", "C:\\WINDOWS\\system32\\MPR.DLL"},
      {"C:\\", "PASSWORD.CPL", "C:\\PASSWORD.CPL"},
      {"C:\\WINDOWS\\SYSTEM\\", "MPR.DLL", "C:\\WINDOWS\\SYSTEM\\MPR.DLL"},
      {"", "PASSWORD.CPL", "PASSWORD.CPL"},
      {"C:", "MPR.DLL", "C:\\MPR.DLL"},
      {"C:/WINDOWS", "MPR.DLL", "C:/WINDOWS\\MPR.DLL"},  // only a backslash counts as one
      {"\\\\server\\share\\", "MPR.DLL", "\\\\server\\share\\MPR.DLL"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string("[") + test.directory + "] + " + test.name);
    EXPECT_EQ(JoinSystemLibraryPath(test.directory, test.name), test.expected);
  }
}

// Answers like GetSystemDirectoryA for the system directory `text`; `growBy` makes the directory
// longer after every call, which the real one never does.
class FakeSystemDirectory {
 public:
  FakeSystemDirectory(std::string text, bool fails, std::size_t growBy)
      : text_(std::move(text)), fails_(fails), growBy_(growBy) {}

  std::uint32_t operator()(std::span<char> buffer) {
    // Recorded before the failure check, so a failing call still counts as one.
    bufferSizes.push_back(buffer.size());
    if (fails_) return 0;
    // Copied before the growth, so this call answers with the old length and only the next one
    // meets the longer text.
    const std::string now = text_;
    text_.append(growBy_, 'x');
    // An equal size is already too small, as the NUL needs a place: 260 characters in 260 bytes
    // report 261, NUL included, while success reports the length without it.
    if (now.size() >= buffer.size()) return static_cast<std::uint32_t>(now.size() + 1);
    std::fill(buffer.begin(), buffer.end(), '#');  // nothing beyond the reported length may be read
    std::copy(now.begin(), now.end(), buffer.begin());
    buffer[now.size()] = '\0';
    return static_cast<std::uint32_t>(now.size());
  }

  std::vector<std::size_t> bufferSizes;

 private:
  std::string text_;
  bool fails_;
  std::size_t growBy_;
};

// In the growing row the first call reports 1001 and the text becomes 1005 long, so the second
// call fails too; the result must be empty, with no third call.
TEST(ReadSystemDirectory, AsksAgainWithTheReportedSizeWhen260IsTooSmall) {
  const std::string dir259 = "C:\\" + std::string(256, 'd');
  const std::string dir260 = dir259 + "e";
  const std::string dir1000 = "C:\\" + std::string(997, 'd');
  const struct {
    const char* name;
    std::string directory;
    bool fails;
    std::size_t growBy;
    std::string expected;
    std::vector<std::size_t> bufferSizes;
  } cases[] = {
      {"short", "C:\\windows\\system32", false, 0, "C:\\windows\\system32", {260}},
      {"259 characters fit with their NUL", dir259, false, 0, dir259, {260}},
      {"260 characters need 261", dir260, false, 0, dir260, {260, 261}},
      {"1000 characters", dir1000, false, 0, dir1000, {260, 1001}},
      {"the call fails", "C:\\windows", true, 0, "", {260}},
      {"still too long at the second call", dir1000, false, 5, "", {260, 1001}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    FakeSystemDirectory system(test.directory, test.fails, test.growBy);
    // Passed by reference so the sizes are recorded in this object, which the next check reads.
    EXPECT_EQ(ReadSystemDirectory(std::ref(system)), test.expected);
    EXPECT_EQ(system.bufferSizes, test.bufferSizes);
  }
}

}  // namespace
