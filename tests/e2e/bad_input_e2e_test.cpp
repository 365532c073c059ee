// The built saver against every kind of bad stored input, in every mode the system starts it in:
// whatever the current user's settings key holds, the saver starts, shows its animation or its
// dialog, ends cleanly with status 0 when asked, and writes nothing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/config_control_ids.h"
#include "hosting/password_hooks.h"
#include "platform/exact_registry_value.h"
#include "platform/window_handle.h"
#include "core/saver_settings.h"
#include "support/message_pump.h"
#include "support/pixel_capture.h"
#include "support/saved_registry_key.h"
#include "support/saved_registry_value.h"
#include "support/saver_process.h"
#include "support/screensaver_running.h"
#include "support/stub_log.h"
#include "support/system_directory_stub.h"
#include "support/test_window.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A healthy saver answers a message within milliseconds; one that does not within this is stuck.
constexpr std::chrono::milliseconds kAnswerTimeout = 5s;
// From the request to end until the process has gone: a frame pause of up to 1 s, the window's
// destruction, Wine's process teardown.
constexpr std::chrono::milliseconds kEndTimeout = 10s;

// ---------------------------------------------------------------------------------------------
// The registry states

struct StoredValue {
  std::string name;
  DWORD type;
  std::vector<BYTE> bytes;
};

StoredValue Dword(std::string name, std::int32_t value) {
  std::vector<BYTE> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return {std::move(name), REG_DWORD, std::move(bytes)};
}
StoredValue Text(std::string name, const std::string& text, DWORD type = REG_SZ) {
  return {std::move(name), type, std::vector<BYTE>(text.begin(), text.end())};
}
// The number followed by four zero bytes: a reader that takes the first four bytes of longer data
// would find the number.
StoredValue EightBytes(std::string name, DWORD type, std::int64_t value) {
  std::vector<BYTE> bytes(8);
  std::memcpy(bytes.data(), &value, 8);
  return {std::move(name), type, std::move(bytes)};
}

// Values all in range and none at its default, so what a reader took from the key shows.
constexpr std::int32_t kValidIntegers[] = {3, 50, 300, 600, 30, 40, 100, 200, 300, 400};
constexpr const char* kValidDrawing = "Points";

std::vector<StoredValue> ValidValues() {
  std::vector<StoredValue> values;
  for (std::size_t i = 0; i < kIntegerSettings.size(); ++i) {
    values.push_back(Dword(std::string(kIntegerSettings[i].name), kValidIntegers[i]));
  }
  values.push_back(Text(std::string(kDrawingValueName), kValidDrawing));
  return values;
}

std::vector<StoredValue> ValidWith(StoredValue replacement) {
  auto values = ValidValues();
  for (StoredValue& value : values) {
    if (value.name == replacement.name) value = std::move(replacement);
  }
  return values;
}

std::vector<StoredValue> ValidWithout(const std::string& name) {
  auto values = ValidValues();
  std::erase_if(values, [&](const StoredValue& value) { return value.name == name; });
  return values;
}

enum class PasswordFlag { kAbsent, kText1, kNegative };
enum class Picture { kFigure, kBlack };

// What the configuration dialog shows in one control, found by its control ID. The speed bar's text
// is its position.
struct Shows {
  int control;
  std::string text;
};

struct RegistryState {
  std::string name;
  std::optional<std::vector<StoredValue>> key;  // empty: no key at all
  PasswordFlag password = PasswordFlag::kAbsent;
  Picture picture = Picture::kFigure;  // what the full-screen saver's frames show
  std::vector<Shows> dialog;           // a few fields the dialog must show
  // A kind of bad value the first two integer settings' rows have already (the integers share one
  // reading; between them those rows hold every kind, both ways of eight bytes among them).
  bool repeatsAKind = false;
};

RegistryState Row(std::string name, std::optional<std::vector<StoredValue>> key,
                  PasswordFlag password = PasswordFlag::kAbsent) {
  RegistryState state;
  state.name = std::move(name);
  state.key = std::move(key);
  state.password = password;
  return state;
}

const std::string& LongText() {
  static const std::string text = [] {
    std::string built;
    while (built.size() < 100000) built += "Waves" + std::to_string(built.size());
    built.resize(100000);
    return built;
  }();
  return text;
}

std::vector<RegistryState> BuildStates() {
  const std::string drawing(kDrawingValueName);
  std::vector<RegistryState> states;
  states.push_back(Row("all eleven valid", ValidValues()));
  for (std::size_t i = 0; i < kIntegerSettings.size(); ++i) {
    const std::string name(kIntegerSettings[i].name);
    const std::int32_t valid = kValidIntegers[i];
    const std::size_t first = states.size();
    states.push_back(Row(name + " missing", ValidWithout(name)));
    states.push_back(Row(name + " as text", ValidWith(Text(name, std::to_string(valid)))));
    // Eight bytes: of another integer type, or of the right type but too long; every other value
    // takes one of the two (the integers share one reading).
    if (i % 2 == 0) {
      states.push_back(Row(name + " as REG_QWORD", ValidWith(EightBytes(name, REG_QWORD, valid))));
    } else {
      states.push_back(Row(name + " as REG_DWORD of 8 bytes", ValidWith(EightBytes(name, REG_DWORD, valid))));
    }
    states.push_back(Row(name + " INT32_MIN", ValidWith(Dword(name, kMin))));
    states.push_back(Row(name + " INT32_MAX", ValidWith(Dword(name, kMax))));
    for (std::size_t row = first; row < states.size(); ++row) states[row].repeatsAKind = i >= 2;
  }
  states.push_back(Row("Drawing missing", ValidWithout(drawing)));
  states.push_back(Row("Drawing as REG_DWORD", ValidWith(Dword(drawing, 1))));
  states.push_back(
      Row("Drawing as REG_BINARY of 8 bytes", ValidWith(Text(drawing, std::string("Points\0\0", 8), REG_BINARY))));
  states.push_back(Row("Drawing empty", ValidWith(Text(drawing, ""))));
  states.push_back(Row("Drawing of 100000 characters", ValidWith(Text(drawing, LongText()))));
  states.push_back(Row("Drawing with an embedded NUL", ValidWith(Text(drawing, std::string("Points\0Lines", 12)))));
  states.push_back(Row("no key at all", std::nullopt));
  {
    auto values = ValidWith(Dword("MaxDistX", kMin));
    std::erase_if(values, [](const StoredValue& value) { return value.name == "SpeedY2"; });
    states.push_back(Row("MaxDistX INT32_MIN and SpeedY2 missing", std::move(values)));
  }
  states.push_back(Row("password flag as text \"1\"", ValidValues(), PasswordFlag::kText1));
  states.push_back(Row("password flag -1", ValidValues(), PasswordFlag::kNegative));

  // What the dialog must show: the stored value where it is read and in range, the field's range
  // where it is not, the defaults after the first failed read, and the speed only after a
  // complete read.
  // An expectation that names no row would silently check nothing: renaming a row must fail here.
  const auto row = [&](const std::string& name) -> RegistryState& {
    for (RegistryState& state : states) {
      if (state.name == name) return state;
    }
    throw std::logic_error("no row named '" + name + "' for its expectation");
  };
  const auto expect = [&](const std::string& name, std::vector<Shows> shows) { row(name).dialog = std::move(shows); };
  expect("all eleven valid", {{kSpeedBarId, "3"}, {kNPointsId, "50"}, {kAXId, "300"}, {kDrawingTypeId, "Points"}});
  expect("Speed missing", {{kSpeedBarId, "4"}, {kNPointsId, "21"}, {kDrawingTypeId, "Lines"}});
  expect("Speed INT32_MIN", {{kSpeedBarId, "0"}});
  expect("Speed INT32_MAX", {{kSpeedBarId, "5"}});
  expect("NumPoints as text", {{kSpeedBarId, "4"}, {kNPointsId, "21"}, {kAXId, "440"}});
  expect("NumPoints INT32_MIN", {{kNPointsId, "10"}, {kSpeedBarId, "3"}});
  expect("NumPoints INT32_MAX", {{kNPointsId, "3000"}, {kSpeedBarId, "3"}});
  expect("MaxDistX INT32_MIN", {{kAXId, "5"}});
  expect("MaxDistX INT32_MAX", {{kAXId, "1000"}});
  expect("MaxDistX INT32_MIN and SpeedY2 missing", {{kAXId, "1"}, {kSpeedBarId, "4"}, {kSy2Id, "511"}});
  expect("SpeedY2 as REG_DWORD of 8 bytes", {{kSy2Id, "511"}, {kAXId, "300"}, {kSpeedBarId, "4"}});
  expect("Drawing missing", {{kDrawingTypeId, ""}, {kSpeedBarId, "3"}});
  expect("Drawing as REG_DWORD", {{kDrawingTypeId, "Lines"}, {kSpeedBarId, "4"}});
  expect("Drawing as REG_BINARY of 8 bytes", {{kDrawingTypeId, "Lines"}, {kSpeedBarId, "4"}});
  expect("Drawing empty", {{kDrawingTypeId, ""}, {kSpeedBarId, "3"}});
  expect("Drawing of 100000 characters", {{kDrawingTypeId, LongText()}, {kSpeedBarId, "3"}});
  expect("Drawing with an embedded NUL", {{kDrawingTypeId, "Points"}, {kSpeedBarId, "3"}});
  expect("no key at all", {{kSpeedBarId, "4"}, {kNPointsId, "21"}, {kAXId, "440"}, {kDrawingTypeId, "Lines"}});

  row("NumPoints INT32_MIN").picture = Picture::kBlack;  // no point: the clear alone
  return states;
}

const std::vector<RegistryState>& States() {
  static const std::vector<RegistryState> states = BuildStates();
  return states;
}

// ---------------------------------------------------------------------------------------------
// Laying a state down in the real registry

const std::wstring kSettingsPath(kSettingsKeyPath.begin(), kSettingsKeyPath.end());

// Makes the user's settings key hold exactly `values`, through the 8-bit calls the saver reads
// with; returns the key as it then stands.
std::optional<RegistryKeyContents> LayDown(const std::optional<std::vector<StoredValue>>& values) {
  EXPECT_TRUE(ReplaceRegistryKey(HKEY_CURRENT_USER, kSettingsPath, std::nullopt));
  if (!values) return std::nullopt;
  HKEY key = nullptr;
  const std::string path(kSettingsKeyPath);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot create the settings key";
    return std::nullopt;
  }
  for (const StoredValue& value : *values) {
    EXPECT_EQ(SetExactRegistryValue(key, value.name, value.type, value.bytes), ERROR_SUCCESS) << value.name;
  }
  RegCloseKey(key);
  return RegistryKeyContentsOf(HKEY_CURRENT_USER, kSettingsPath);
}

void SetPasswordFlag(const SavedRegistryValue& flag, PasswordFlag state) {
  switch (state) {
    case PasswordFlag::kAbsent:
      flag.Remove();
      break;
    case PasswordFlag::kText1:
      EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, std::string(kPasswordFlagKeyPath).c_str(),
                                std::string(kPasswordFlagValueName).c_str(), REG_SZ, "1", 2),
                ERROR_SUCCESS);
      break;
    case PasswordFlag::kNegative:
      flag.Set(-1);
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Talking to the saver from outside

bool Running(const SaverProcess& saver) { return WaitForSingleObject(saver.handle(), 0) == WAIT_TIMEOUT; }

bool OwnedBy(HWND window, const SaverProcess& saver) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return window != nullptr && process == saver.id();
}

// Sends `message` and waits for the answer; empty when none came within kAnswerTimeout (the saver's
// thread is stuck). The result itself cannot tell a failure from an answer of 0.
std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, static_cast<UINT>(kAnswerTimeout.count()),
                          &result) == 0 &&
      GetLastError() == ERROR_TIMEOUT) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

// Waits for the saver to end; a saver that does not is killed and the test fails.
void ExpectEndsWithStatusZero(SaverProcess& saver) {
  PumpMessagesUntil([&] { return !Running(saver); }, kEndTimeout);
  EXPECT_EQ(saver.WaitForExit(std::chrono::milliseconds(1)), 0u);
}

// A band across the middle of the screen, a quarter of its height: the figure is centred, so whatever
// is drawn crosses it, and a look reads a quarter of the pixels (a row waits for many looks).
std::vector<std::uint32_t> MiddleBand() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  return CaptureScreen(0, height * 3 / 8, width, height / 4);
}

bool AllBlack(const std::vector<std::uint32_t>& pixels) {
  for (const std::uint32_t pixel : pixels) {
    if ((pixel & 0xFFFFFF) != 0) return false;
  }
  return !pixels.empty();
}

struct FindControl {
  int id;
  HWND found = nullptr;
};
BOOL CALLBACK MatchControl(HWND window, LPARAM search) {
  auto* find = reinterpret_cast<FindControl*>(search);
  if (GetDlgCtrlID(window) != find->id) return TRUE;
  find->found = window;
  return FALSE;
}

// The control with `id` anywhere in the dialog (group boxes hold some).
HWND ControlOf(HWND dialog, int id) {
  FindControl find{id};
  EnumChildWindows(dialog, MatchControl, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// What a control of another process shows, as the system hands it over.
std::optional<std::string> ShownBy(HWND dialog, int id) {
  const HWND control = ControlOf(dialog, id);
  if (control == nullptr) return std::nullopt;
  if (id == kSpeedBarId) {
    const auto position = Ask(control, TBM_GETPOS);
    if (!position) return std::nullopt;
    return std::to_string(*position);
  }
  const auto length = Ask(control, WM_GETTEXTLENGTH);
  if (!length) return std::nullopt;
  std::vector<char> text(static_cast<std::size_t>(*length) + 1);
  const auto copied = Ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  if (!copied) return std::nullopt;
  return std::string(text.data(), static_cast<std::size_t>(*copied));
}

// ---------------------------------------------------------------------------------------------
// One run per mode

const char* const kFullScreenCaption = "Full Screen - Screen Saver Window ";

// /s: the full-screen window covers the screen and the frames draw; a key ends it (through the
// verifier when a password is set), and the system's running flag is off again.
void RunFullScreen(const RegistryState& state) {
  const StubLog log;
  SaverProcess saver("/s");
  HWND window = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    window = FindWindowA(nullptr, kFullScreenCaption);
    return OwnedBy(window, saver) || !Running(saver);
  }, kSaverTimeout));
  ASSERT_TRUE(OwnedBy(window, saver)) << "no full-screen window appeared";

  if (state.picture == Picture::kFigure) {
    const auto first = MiddleBand();
    EXPECT_TRUE(PumpMessagesUntil([&] {
      const auto now = MiddleBand();
      return now != first && !AllBlack(now);
    }, kSaverTimeout)) << "no figure drawn";
  } else {
    EXPECT_TRUE(PumpMessagesUntil([&] { return AllBlack(MiddleBand()); }, kSaverTimeout)) << "the screen is not black";
  }
  EXPECT_TRUE(Running(saver));

  const bool answered = Ask(window, WM_KEYDOWN, VK_SPACE).has_value();
  EXPECT_TRUE(answered) << "the saver does not answer a key within " << kAnswerTimeout.count() << " ms";
  ExpectEndsWithStatusZero(saver);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);

  std::vector<std::string> asked;
  for (const std::string& line : log.Lines()) {
    if (line.starts_with("VerifyScreenSavePwd")) asked.push_back(line);
  }
  if (state.password == PasswordFlag::kNegative) {
    EXPECT_EQ(asked, std::vector<std::string>{"VerifyScreenSavePwd " + std::to_string(PointerValueOf(window))});
  } else {
    EXPECT_TRUE(asked.empty()) << "the verifier was asked without a password";
  }
}

// A top-level window of the test's own, made and served by a thread of its own until it is
// closed. Destroying a window whose child belongs to another process waits for that process, so a
// saver stuck in a frame must hold up only this thread, never the test's: the test then kills the
// saver, which lets the destruction finish.
class WindowOnItsOwnThread {
 public:
  WindowOnItsOwnThread(int left, int top, int width, int height)
      : created_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
        thread_([=, this] { Serve(left, top, width, height); }) {
    WaitForSingleObject(created_, INFINITE);
  }
  ~WindowOnItsOwnThread() {
    Close();
    thread_.join();
    CloseHandle(created_);
  }
  WindowOnItsOwnThread(const WindowOnItsOwnThread&) = delete;
  WindowOnItsOwnThread& operator=(const WindowOnItsOwnThread&) = delete;

  HWND handle() const { return window_; }
  // Asks the window's thread to destroy it, and returns at once.
  void Close() const {
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
  }

 private:
  void Serve(int left, int top, int width, int height) {
    TestWindow window(left, top, width, height);
    window_ = window.handle();
    SetEvent(created_);
    MSG message{};
    while (IsWindow(window_) && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  }

  HANDLE created_;
  HWND window_ = nullptr;
  std::thread thread_;
};

// /p: the preview child appears in a window of ours and plays until that window goes.
void RunPreview(const RegistryState&) {
  const WindowOnItsOwnThread parent(100, 200, 152, 112);
  ASSERT_NE(parent.handle(), nullptr);
  SaverProcess saver("/p " + std::to_string(static_cast<std::int32_t>(PointerValueOf(parent.handle()))));
  HWND child = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    child = FindWindowExA(parent.handle(), nullptr, "Corvina2ScreenSaverPreview", nullptr);
    return child != nullptr || !Running(saver);
  }, kSaverTimeout));
  ASSERT_NE(child, nullptr) << "no preview child appeared";
  EXPECT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(child) != FALSE; }, kAnswerTimeout));

  // The frames are drawn on the child's thread: a thread stuck in one cannot answer.
  EXPECT_TRUE(Ask(child, WM_NULL).has_value())
      << "the preview does not answer within " << kAnswerTimeout.count() << " ms";
  EXPECT_TRUE(Running(saver));
  parent.Close();
  ExpectEndsWithStatusZero(saver);
}

HWND DialogOf(const SaverProcess& saver) {
  const HWND dialog = FindWindowA(nullptr, "Tidewisp 1.0");
  return OwnedBy(dialog, saver) && IsWindowVisible(dialog) ? dialog : nullptr;
}

// /c: the dialog shows what the key holds as the reading rule gives it; Cancel ends it.
void RunConfig(const RegistryState& state) {
  SaverProcess saver("/c");
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] { return (dialog = DialogOf(saver)) != nullptr || !Running(saver); },
                                kSaverTimeout));
  ASSERT_NE(dialog, nullptr) << "no dialog titled \"Tidewisp 1.0\" appeared";

  for (const Shows& shows : state.dialog) {
    SCOPED_TRACE("control " + std::to_string(shows.control));
    const auto text = ShownBy(dialog, shows.control);
    ASSERT_TRUE(text.has_value());
    if (text->size() > 100) {  // long texts compared without printing them
      EXPECT_EQ(text->size(), shows.text.size());
      EXPECT_TRUE(*text == shows.text);
    } else {
      EXPECT_EQ(*text, shows.text);
    }
  }

  const HWND cancel = GetDlgItem(dialog, kButCancelId);
  ASSERT_NE(cancel, nullptr);
  PostMessageA(cancel, BM_CLICK, 0, 0);
  ExpectEndsWithStatusZero(saver);
}

// ---------------------------------------------------------------------------------------------

struct Mode {
  const char* arguments;
  const char* name;
  void (*run)(const RegistryState&);
};

// The user's settings key and password flag are the real ones every process of the prefix sees:
// both are saved and put back exactly, and the prefix state lock is held meanwhile. Our stand-in
// verifier lies in the system directory throughout and accepts every password.
class BadInput : public ::testing::TestWithParam<Mode> {
 protected:
  SavedRegistryKey settings_{HKEY_CURRENT_USER, kSettingsPath};
  SavedRegistryValue passwordFlag_{HKEY_CURRENT_USER, std::string(kPasswordFlagKeyPath),
                                   std::string(kPasswordFlagValueName)};
  SystemDirectoryStub verifier_{TIDEWISP_VERIFIER_STUB, "PASSWORD.CPL"};
  ScopedEnvironment answer_{"TIDEWISP_VERIFY_ANSWER", "1"};
};

// Where every saver start costs seconds (32-bit programs under an emulator), the test command asks
// for the representative states alone: TIDEWISP_BAD_INPUT_STATES=representative leaves out the rows
// that repeat a kind of bad value and check no dialog field of their own, and the test says how many
// it left out.
bool RepresentativeStatesOnly() {
  char value[32] = {};
  const DWORD length = GetEnvironmentVariableA("TIDEWISP_BAD_INPUT_STATES", value, sizeof value);
  return length < sizeof value && std::string(value, length) == "representative";
}

TEST_P(BadInput, EveryStoredStateStartsShowsEndsWithStatusZeroAndWritesNothing) {
  ASSERT_TRUE(verifier_.placed());
  const bool representativeOnly = RepresentativeStatesOnly();
  std::size_t leftOut = 0;
  for (const RegistryState& state : States()) {
    if (representativeOnly && state.repeatsAKind && state.dialog.empty()) {
      ++leftOut;
      continue;
    }
    SCOPED_TRACE(std::string(GetParam().arguments) + ", " + state.name);
    const auto laidDown = LayDown(state.key);
    ASSERT_EQ(laidDown.has_value(), state.key.has_value());
    SetPasswordFlag(passwordFlag_, state.password);
    const auto flagBefore = RegistryKeyContentsOf(HKEY_CURRENT_USER, std::wstring(L"Control Panel\\desktop"));

    GetParam().run(state);

    EXPECT_EQ(settings_.Current(), laidDown) << "the saver changed its settings key";
    EXPECT_EQ(RegistryKeyContentsOf(HKEY_CURRENT_USER, std::wstring(L"Control Panel\\desktop")), flagBefore)
        << "the saver changed the desktop settings";
  }
  if (leftOut != 0) {
    std::printf("%s: left out %zu of %zu stored states that repeat a kind of bad value\n", GetParam().arguments,
                leftOut, States().size());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BadInput,
                         ::testing::Values(Mode{"/s", "FullScreen", RunFullScreen}, Mode{"/p", "Preview", RunPreview},
                                           Mode{"/c", "Config", RunConfig}),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return std::string(mode.param.name); });

}  // namespace
