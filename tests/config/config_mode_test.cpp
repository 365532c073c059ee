#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/config_control_ids.h"
#include "core/saver_settings.h"
#include "support/message_pump.h"
#include "support/prefix_state_lock.h"
#include "support/saver_process.h"
#include "support/window_description.h"

namespace {

// A window that is to come to the front does so within milliseconds; a busy machine gets seconds.
constexpr std::chrono::milliseconds kForegroundTimeout{5000};

// The current user's real settings key, saved on construction and put back as it was on
// destruction; in between the test has it to itself, emptied.
class SavedUserSettings {
 public:
  SavedUserSettings() {
    HKEY key = nullptr;
    existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (existed_) {
      for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameLength = sizeof name;
        DWORD size = 0;
        Value value;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
          break;
        }
        value.name.assign(name, nameLength);
        value.bytes.resize(size);
        RegQueryValueExA(key, value.name.c_str(), nullptr, nullptr, value.bytes.data(), &size);
        values_.push_back(std::move(value));
      }
      RegCloseKey(key);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }
  ~SavedUserSettings() {
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    if (!existed_) return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      ADD_FAILURE() << "cannot restore the user's settings key";
      return;
    }
    for (const Value& value : values_) {
      RegSetValueExA(key, value.name.c_str(), 0, value.type, value.bytes.data(),
                     static_cast<DWORD>(value.bytes.size()));
    }
    RegCloseKey(key);
  }
  SavedUserSettings(const SavedUserSettings&) = delete;
  SavedUserSettings& operator=(const SavedUserSettings&) = delete;

  void SetDword(const std::string& name, std::int32_t value) const {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
  }
  void SetText(const std::string& name, const std::string& text) const {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  std::optional<std::int32_t> Dword(const std::string& name) const {
    std::int32_t value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, path_.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return value;
  }
  std::optional<std::string> Text(const std::string& name) const {
    char text[256] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(HKEY_CURRENT_USER, path_.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::string(text);
  }

 private:
  struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
  };
  std::string path_{kSettingsKeyPath};
  bool existed_ = false;
  std::vector<Value> values_;
};

HWND DialogOf(DWORD processId) {
  const HWND dialog = FindWindowA(nullptr, "Tidewisp 1.0");
  if (dialog == nullptr) return nullptr;
  DWORD owner = 0;
  GetWindowThreadProcessId(dialog, &owner);
  return owner == processId && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Which window owns the dialog: none, the window in front, or a window named on the command line.
enum class Owner { kNone, kFront, kNamed };

struct ModeCase {
  const char* arguments;  // "/c:" alone is followed by the named window's handle in decimal
  Owner owner;            // owns the dialog and is disabled meanwhile; enabled and in front afterwards
  int button;             // the dialog's button that gets `message`
  UINT message;
  WPARAM wParam;
  bool writes;
};

HWND CreateTestWindow(const char* title, int left) {
  return CreateWindowExA(0, "STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 0, 300, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

std::string ArgumentsFor(const ModeCase& test, HWND named) {
  std::string arguments = test.arguments;
  if (arguments == "/c:")
    arguments += std::to_string(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(named)));
  return arguments;
}

TEST(ConfigMode, TheDialogRunsAsTheProgramsMainFormOwnedByTheWindowInFrontOrTheNamedOne) {
  PrefixStateLock lock;  // the real settings key is seen by every test program of the prefix
  const ModeCase cases[] = {
      {"/c", Owner::kFront, kButOKId, BM_CLICK, 0, true},
      {"", Owner::kNone, kButOKId, WM_KEYDOWN, VK_ESCAPE, false},
      {"/c:", Owner::kNamed, kButOKId, BM_CLICK, 0, true},
      {"/c:", Owner::kNamed, kButCancelId, BM_CLICK, 0, false},
      {"-C:settings", Owner::kFront, kButCancelId, BM_CLICK, 0, false},  // names no window
  };
  for (const ModeCase& test : cases) {
    const SavedUserSettings settings;
    for (const IntegerSetting& setting : kIntegerSettings) settings.SetDword(std::string(setting.name), 100);
    settings.SetDword("NumPoints", 5000);  // shown as 3000, so stored as 3000 by OK
    settings.SetText("Drawing", "Points");
    const HWND named = CreateTestWindow("Tidewisp test window named", 320);
    const HWND front = CreateTestWindow("Tidewisp test window in front", 0);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(front, nullptr);
    SetForegroundWindow(front);
    ASSERT_EQ(GetForegroundWindow(), front);
    const HWND owner = test.owner == Owner::kNamed ? named : test.owner == Owner::kFront ? front : nullptr;
    const std::string arguments = ArgumentsFor(test, named);
    SCOPED_TRACE("arguments \"" + arguments + "\"");

    SaverProcess saver(arguments);
    ASSERT_TRUE(saver.started());
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (dialog = DialogOf(saver.id())) != nullptr; }, kSaverTimeout))
        << "no dialog titled \"Tidewisp 1.0\" appeared";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
    EXPECT_NE(IsWindowEnabled(named) != FALSE, owner == named);
    EXPECT_NE(IsWindowEnabled(front) != FALSE, owner == front);

    // Pressed any sooner, the button can send the owner to the front before the display server has
    // given the dialog the keyboard; the dialog then takes it from the owner, and Wine, which has no
    // window manager here, puts the desktop in front.
    ASSERT_TRUE(saver.WaitUntilIdle()) << "the saver never waited for input";
    const HWND button = GetDlgItem(dialog, test.button);
    ASSERT_NE(button, nullptr);
    PostMessageA(button, test.message, test.wParam, 0);
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return WaitForSingleObject(saver.handle(), 0) == WAIT_OBJECT_0; }, kSaverTimeout));
    EXPECT_EQ(saver.WaitForExit(), 0u);

    EXPECT_TRUE(IsWindowEnabled(named));
    EXPECT_TRUE(IsWindowEnabled(front));
    if (owner != nullptr) {
      // The owner comes to the front as the dialog goes; Wine passes that on through the X server's
      // focus events, which this thread may read only after the saver has ended.
      PumpMessagesUntil([&] { return GetForegroundWindow() == owner; }, kForegroundTimeout);
      EXPECT_EQ(GetForegroundWindow(), owner) << "in front: " << DescribeWindow(GetForegroundWindow())
                                              << "; the owner: " << DescribeWindow(owner);
    }
    EXPECT_EQ(settings.Dword("NumPoints"), test.writes ? 3000 : 5000);
    for (const IntegerSetting& setting : kIntegerSettings) {
      SCOPED_TRACE(std::string(setting.name));
      if (setting.name == "NumPoints") continue;
      const std::int32_t expected = setting.name == "Speed" && test.writes ? 5 : 100;
      EXPECT_EQ(settings.Dword(std::string(setting.name)), expected);
    }
    EXPECT_EQ(settings.Text("Drawing"), "Points");
    DestroyWindow(front);
    DestroyWindow(named);
  }
}

}  // namespace
