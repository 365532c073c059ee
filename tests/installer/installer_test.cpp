// The installer tools/package makes, run silently as an administrator runs it: where it puts the
// screen saver, what it registers, what "make current" does to the user's screen saver, and that
// its uninstaller takes everything away again and gives the user back the screen saver they had.
//
// The release installer is a 32-bit program; where 32-bit programs cannot run, only the same script
// built as a 64-bit program runs, and the 32-bit one is reported as skipped. Where the test command
// has found that they run (TIDEWISP_WINE32_ROUTE "native" or "emulated"), an installer that cannot
// start is a failure instead.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/prefix_state_lock.h"
#include "support/saved_registry_value.h"
#include "support/started_process.h"
#include "support/wine_path.h"

#ifndef TIDEWISP_INSTALLER_X86
#error "TIDEWISP_INSTALLER_X86 and TIDEWISP_INSTALLER_AMD64 name the installers tools/package makes"
#endif

namespace {

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tidewisp";
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
constexpr const char* kSaverValue = "SCRNSAVE.EXE";
constexpr DWORD kTimeoutMs = 60000;

std::string SystemFolder() {
  char path[MAX_PATH] = {};
  GetSystemDirectoryA(path, MAX_PATH);  // a 64-bit program sees the real System32
  return path;
}

std::string Wow64Folder() {
  char path[MAX_PATH] = {};
  GetSystemWow64DirectoryA(path, MAX_PATH);
  return path;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// "64", "32", or empty when `path` is no Windows program.
std::string BitnessOf(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::vector<char> head(4096);
  DWORD read = 0;
  ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &read, nullptr);
  CloseHandle(file);
  if (read < sizeof(IMAGE_DOS_HEADER)) return "";
  IMAGE_DOS_HEADER dos{};
  std::memcpy(&dos, head.data(), sizeof dos);
  const auto offset = static_cast<std::size_t>(dos.e_lfanew);
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || offset + 6 > read) return "";
  WORD machine = 0;
  std::memcpy(&machine, head.data() + offset + 4, sizeof machine);
  if (machine == IMAGE_FILE_MACHINE_AMD64) return "64";
  if (machine == IMAGE_FILE_MACHINE_I386) return "32";
  return "";
}

// A text value, or nothing when it is missing. `view` picks the 64- or 32-bit registry view.
std::optional<std::string> TextValue(HKEY root, const char* key, const char* name, REGSAM view = 0) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ | view, &opened) != ERROR_SUCCESS) return std::nullopt;
  char text[1024] = {};
  DWORD size = sizeof text - 1;
  DWORD type = REG_NONE;
  const LONG read = RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(opened);
  if (read != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::string(text);
}

bool KeyExists(HKEY root, const char* key, REGSAM view) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ | view, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

void SetSaver(const std::optional<std::string>& saver) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (saver) {
    RegSetValueExA(key, kSaverValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(saver->c_str()),
                   static_cast<DWORD>(saver->size() + 1));
  } else {
    RegDeleteValueA(key, kSaverValue);
  }
  RegCloseKey(key);
}

// The text of a window of another process (a title, a button's or a label's text), or nothing.
std::string TextOf(HWND window) {
  char text[256] = {};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, nullptr);
  return text;
}

// The visible top-level windows of process `id`, and the child windows of one window.
std::vector<HWND> VisibleWindowsOf(DWORD id) {
  struct Search {
    DWORD id;
    std::vector<HWND> found;
  } search{id, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == wanted->id && IsWindowVisible(window) != FALSE) wanted->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}
std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// The titles of the visible windows of process `id`, each with the texts of its controls, for saying
// what a program that does not end is showing (a message box, a page waiting for an answer).
std::string WindowTextsOf(DWORD id) {
  std::string texts;
  for (const HWND window : VisibleWindowsOf(id)) {
    texts += "[" + TextOf(window) + ":";
    for (const HWND child : ChildrenOf(window)) {
      const std::string text = TextOf(child);
      if (!text.empty()) texts += " " + text;
    }
    texts += "] ";
  }
  return texts.empty() ? "none visible" : texts;
}

// How a program run ended: it could not be started (startError), or it and every process it
// started have ended (exitCode is the first program's).
struct RunResult {
  DWORD startError = 0;
  std::optional<DWORD> exitCode;
};

// Runs `commandLine` and waits until it and every process it started have ended: an NSIS
// uninstaller copies itself to the temporary folder, starts the copy and ends at once. A job
// object collects the whole tree and reports when its last process is gone.
RunResult RunToTheEnd(const std::string& commandLine) {
  RunResult result;
  const HANDLE job = CreateJobObjectA(nullptr, nullptr);
  const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{job, port};
  if (job == nullptr || port == nullptr ||
      SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association, sizeof association) ==
          FALSE) {
    ADD_FAILURE() << "cannot set up a job object: " << GetLastError();
    if (job != nullptr) CloseHandle(job);
    if (port != nullptr) CloseHandle(port);
    return result;
  }
  PROCESS_INFORMATION process{};
  if (!StartProcess(commandLine, CREATE_SUSPENDED, process)) {
    result.startError = GetLastError();
  } else {
    if (AssignProcessToJobObject(job, process.hProcess) == FALSE) {
      ADD_FAILURE() << "cannot put " << commandLine << " into a job: " << GetLastError();
    }
    ResumeThread(process.hThread);
    const DWORD deadline = GetTickCount() + kTimeoutMs;
    bool allEnded = false;
    while (!allEnded) {
      const DWORD now = GetTickCount();
      if (static_cast<LONG>(deadline - now) <= 0) break;
      DWORD message = 0;
      ULONG_PTR key = 0;
      LPOVERLAPPED detail = nullptr;
      if (GetQueuedCompletionStatus(port, &message, &key, &detail, deadline - now) == FALSE) break;
      allEnded = message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO;
    }
    if (allEnded) {
      DWORD code = 0;
      if (GetExitCodeProcess(process.hProcess, &code) != FALSE) result.exitCode = code;
    } else {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      ADD_FAILURE() << commandLine << " or a process it started still running after " << kTimeoutMs
                    << " ms; ended. The program's exit code: " << code << " (" << STILL_ACTIVE
                    << ": still running); its windows: " << WindowTextsOf(process.dwProcessId);
      TerminateJobObject(job, 0xDEAD);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(port);
  CloseHandle(job);
  return result;
}

// What the test command found out about this machine before the tests ran.
bool ThirtyTwoBitProgramsRunHere() {
  char route[16] = {};
  const DWORD length = GetEnvironmentVariableA("TIDEWISP_WINE32_ROUTE", route, sizeof route);
  const std::string found(route, length < sizeof route ? length : 0);
  return found == "native" || found == "emulated";
}

struct Installer {
  const char* name;
  const char* path;
};

void PrintTo(const Installer& installer, std::ostream* out) { *out << installer.name; }

std::string PrintInstaller(const ::testing::TestParamInfo<Installer>& info) { return info.param.name; }

class InstallerTest : public ::testing::TestWithParam<Installer> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Exists(installer_)) << installer_ << " is missing: tools/package makes it";
    RemoveEverything();
    // Wine starts its desktop process (explorer.exe /desktop) for the first program that asks for the
    // desktop while none runs. Started for an installer, it would join the installer's job and keep
    // the job from ever ending; asked for here, it is this program's.
    GetDesktopWindow();
  }
  // Whatever a failing case left, so that the prefix is as it was for the next case and program.
  void TearDown() override { RemoveEverything(); }

  // Runs the installer silently with `options`. Skips the test when the installer cannot start at
  // all: a 32-bit program on a machine that cannot run 32-bit code.
  void Install(const std::string& options) {
    const RunResult run = RunToTheEnd("\"" + installer_ + "\" /S" + options);
    SkipWhenItCannotStart(run.startError);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << "installer " << installer_ << options;
  }

  // An installer that could not start (CreateProcess error `startError`, 0 when it started) fails the
  // test where 32-bit programs run, and skips it where they cannot.
  void SkipWhenItCannotStart(DWORD startError) {
    if (startError != 0 && ThirtyTwoBitProgramsRunHere()) {
      FAIL() << "the " << GetParam().name << " installer did not start (CreateProcess error " << startError
             << ") although 32-bit programs run here";
    }
    if (startError != 0) {
      GTEST_SKIP() << "the " << GetParam().name << " installer was not run: this machine cannot start it "
                   << "(CreateProcess error " << startError << "; 32-bit programs cannot run here)";
    }
  }

  void Uninstall() {
    const auto command = TextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString", KEY_WOW64_64KEY);
    ASSERT_TRUE(command.has_value()) << "no QuietUninstallString";
    const RunResult run = RunToTheEnd(*command);
    ASSERT_EQ(run.startError, 0u) << *command;
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << *command;
  }

  static std::string InstallLocation() {
    return TextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation", KEY_WOW64_64KEY).value_or("");
  }

  // What an installation leaves: the saver in both system folders, the uninstaller, the readme and the
  // licence in their folder, the uninstall key in the 64-bit view (and none in the 32-bit one).
  void ExpectInstalled() {
    EXPECT_EQ(BitnessOf(saver64_), "64") << saver64_;
    EXPECT_EQ(BitnessOf(saver32_), "32") << saver32_;
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName", KEY_WOW64_64KEY),
              std::optional<std::string>("Tidewisp screen saver"));
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion", KEY_WOW64_64KEY),
              std::optional<std::string>("1.0"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY)) << "registered in the 32-bit view";
    const std::string folder = InstallLocation();
    EXPECT_FALSE(folder.empty()) << "no InstallLocation";
    EXPECT_EQ(TextValue(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", KEY_WOW64_64KEY),
              std::optional<std::string>("\"" + folder + "\\Uninstall.exe\""));
    EXPECT_TRUE(Exists(folder + "\\Uninstall.exe"));
    EXPECT_TRUE(Exists(folder + "\\readme.txt"));
    EXPECT_TRUE(Exists(folder + "\\LICENSE.txt"));
  }

  void ExpectNothingLeft(const std::string& folder) {
    EXPECT_FALSE(Exists(saver64_)) << saver64_;
    EXPECT_FALSE(Exists(saver32_)) << saver32_;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_64KEY)) << "the uninstall key is left";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY)) << "the uninstall key is left";
    EXPECT_FALSE(Exists(folder)) << folder << " is left";
  }

  const std::string installer_ = WindowsPathOf(GetParam().path);
  const std::string saver64_ = SystemFolder() + "\\Tidewisp.scr";
  const std::string saver32_ = Wow64Folder() + "\\Tidewisp.scr";

 private:
  // The folder the installer registered, and the one it chooses when not told otherwise: the
  // uninstall key that names the first may be gone already.
  void RemoveEverything() {
    char programs[MAX_PATH] = {};
    GetEnvironmentVariableA("ProgramFiles", programs, MAX_PATH);
    DeleteFileA(saver64_.c_str());
    DeleteFileA(saver32_.c_str());
    for (const std::string& folder : {InstallLocation(), std::string(programs) + "\\Tidewisp"}) {
      if (folder.empty()) continue;
      DeleteFileA((folder + "\\Uninstall.exe").c_str());
      DeleteFileA((folder + "\\readme.txt").c_str());
      DeleteFileA((folder + "\\LICENSE.txt").c_str());
      RemoveDirectoryA(folder.c_str());
    }
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_64KEY, 0);
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_WOW64_32KEY, 0);
  }

  // Declared first, so taken before and given back after the values below.
  PrefixStateLock lock_;
  SavedRegistryValue userSaver_{HKEY_CURRENT_USER, kDesktopKey, kSaverValue};
};

TEST_P(InstallerTest, InstallsForTheMachineAndUninstallsWithoutATrace) {
  const std::string ours = SystemFolder() + "\\Tidewisp.scr";
  const std::string other = SystemFolder() + "\\other.scr";
  const std::string chosenLater = SystemFolder() + "\\chosen-later.scr";
  const std::optional<std::string> none;
  static const struct {
    const char* name;
    bool hadOne;         // the user's screen saver before installing: `other`, or none
    const char* options;
    bool choseAnother;   // the user picks `chosenLater` between installing and uninstalling
  } cases[] = {
      {"not made current, another saver before", true, "", false},
      {"made current, another saver before", true, " /CURRENT", false},
      {"made current, no saver before", false, " /CURRENT", false},
      {"made current, then the user chose another", true, " /CURRENT", true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::optional<std::string> before = row.hadOne ? std::optional<std::string>(other) : none;
    SetSaver(before);
    Install(row.options);
    if (IsSkipped() || HasFatalFailure()) return;
    ExpectInstalled();
    const bool madeCurrent = std::string(row.options).find("/CURRENT") != std::string::npos;
    EXPECT_EQ(TextValue(HKEY_CURRENT_USER, kDesktopKey, kSaverValue), madeCurrent ? std::optional<std::string>(ours) : before);
    if (row.choseAnother) SetSaver(chosenLater);

    const std::string folder = InstallLocation();
    Uninstall();
    ExpectNothingLeft(folder);
    const std::optional<std::string> after = row.choseAnother ? std::optional<std::string>(chosenLater) : before;
    EXPECT_EQ(TextValue(HKEY_CURRENT_USER, kDesktopKey, kSaverValue), after);
  }
}

// All the text of a control of another process, however long.
std::string WholeTextOf(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
  std::string text(length + 1, '\0');
  const auto copied = static_cast<std::size_t>(
      SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied < length ? copied : length);
  return text;
}

// The text of the first rich-edit control in a visible window of process `id` (how the installer
// shows its licence), or nothing when there is none yet.
std::optional<std::string> RichEditTextOf(DWORD id) {
  for (const HWND window : VisibleWindowsOf(id)) {
    for (const HWND child : ChildrenOf(window)) {
      char name[64] = {};
      GetClassNameA(child, name, sizeof name);
      if (std::strncmp(name, "RichEdit", 8) == 0) return WholeTextOf(child);
    }
  }
  return std::nullopt;
}

// Started by a person, the installer's first page is the licence, before anything is installed.
TEST_P(InstallerTest, ShowsTheLicenceBeforeItInstalls) {
  PROCESS_INFORMATION process{};
  const bool started = StartProcess("\"" + installer_ + "\"", 0, process);
  SkipWhenItCannotStart(started ? 0 : GetLastError());
  if (IsSkipped() || HasFatalFailure()) return;
  std::optional<std::string> licence;
  for (const DWORD deadline = GetTickCount() + kTimeoutMs; !licence && static_cast<LONG>(deadline - GetTickCount()) > 0;) {
    if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
    licence = RichEditTextOf(process.dwProcessId);
  }
  EXPECT_FALSE(Exists(saver64_)) << "installed before the licence was accepted";
  TerminateProcess(process.hProcess, 0xDEAD);
  WaitForSingleObject(process.hProcess, kTimeoutMs);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_TRUE(licence.has_value()) << "no licence page";
  EXPECT_NE(licence->find("MIT License"), std::string::npos) << *licence;
  EXPECT_NE(licence->find("Copyright (c) 2026 The Tidewisp authors"), std::string::npos) << *licence;
  EXPECT_NE(licence->find("Permission is hereby granted, free of charge"), std::string::npos) << *licence;
}

INSTANTIATE_TEST_SUITE_P(, InstallerTest,
                         ::testing::Values(Installer{"x86", TIDEWISP_INSTALLER_X86},
                                           Installer{"amd64", TIDEWISP_INSTALLER_AMD64}),
                         PrintInstaller);

}  // namespace
