#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "config/config_fields.h"
#include "config/config_form.h"
#include "core/presets.h"
#include "platform/application.h"
#include "platform/common_controls.h"
#include "platform/registry_settings_store.h"
#include "platform/uncaught_error.h"
#include "core/saver_settings.h"
#include "support/registry_sandbox.h"
#include "support/dialog_keyboard.h"

// What the dialog shows: the nine number fields in the order load_settings takes them, the drawing
// style, the speed bar and the preset list's text.
struct Shown {
  std::array<std::string, kNumberFields.size()> numbers;  // NPoints, MF1, MF2, AX, AY, sx1, sx2, sy1, sy2
  std::string drawing;
  std::int32_t speed;
  std::string preset;

  friend bool operator==(const Shown&, const Shown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    out << "{";
    for (const std::string& number : shown.numbers) out << number << " ";
    return out << "'" << shown.drawing << "' speed " << shown.speed << " preset '" << shown.preset << "'}";
  }
};

inline Shown ShownBy(const TfrmConfig& dialog) {
  Shown shown{{}, dialog.DrawingType.Text(), dialog.SpeedBar.Position(), dialog.ComboBox1.Text()};
  for (std::size_t i = 0; i < kNumberFields.size(); ++i) shown.numbers[i] = (dialog.*kNumberFields[i].field).Text();
  return shown;
}

// Numbers in load_settings order.
inline Shown Showing(FieldNumbers numbers, std::string drawing, std::int32_t speed, std::string preset = "") {
  Shown shown{{}, std::move(drawing), speed, std::move(preset)};
  for (std::size_t i = 0; i < numbers.size(); ++i) shown.numbers[i] = std::to_string(numbers[i]);
  return shown;
}

inline Shown ShowingDefaults(std::string preset = "") {
  const TSaverSettings d;
  return Showing(FieldNumbersOf(d), d.Drawing, d.Speed, std::move(preset));
}

inline Shown ShowingPreset(const TPreset& p, std::int32_t speed, std::string preset) {
  return Showing(FieldNumbersOf(WithPreset(TSaverSettings{}, p)), std::string(p.Drawing), speed, std::move(preset));
}

// Where `window` stands in the client area of `form`.
inline RECT BoundsIn(HWND form, HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

// Stores every value of `settings` in the sandbox key.
inline void StoreAll(const RegistrySandbox& sandbox, const TSaverSettings& settings) {
  for (const IntegerSetting& setting : kIntegerSettings) {
    sandbox.SetDword(std::string(setting.name), settings.*setting.field);
  }
  sandbox.SetString(std::string(kDrawingValueName), settings.Drawing);
}

// A top-level window of the test that stands for the window in front when the saver started, the
// dialog's owner.
class TestOwnerWindow {
 public:
  TestOwnerWindow()
      : window_(CreateWindowExA(0, "STATIC", "Tidewisp test owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                                200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {
    if (window_ == nullptr) {
      ADD_FAILURE() << "cannot create the owner window: " << GetLastError();
      return;
    }
    SetForegroundWindow(window_);
  }
  ~TestOwnerWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  TestOwnerWindow(const TestOwnerWindow&) = delete;
  TestOwnerWindow& operator=(const TestOwnerWindow&) = delete;

  HWND get() const { return window_; }

 private:
  HWND window_;
};

// A configuration dialog open in this thread, owned by `owner` (none by default): created, shown and
// served as the main loop would. Closing it is recorded rather than ending a loop.
class OpenConfigDialog {
 public:
  OpenConfigDialog(Application& application, SettingsStore& store, HWND owner = nullptr)
      : dialog(application, store, owner) {
    dialog.SetClosedHook([this] { closed = true; });
    dialog.Create();
    dialog.Show();
    ServeMessages(dialog);
  }

  TfrmConfig dialog;
  bool closed = false;
};

// The test program's stand-in for start-up: the common controls registered, an application object,
// and errors that escape a window procedure turned into test failures (not the product's message box
// and exit).
class ConfigDialogTest : public ::testing::Test {
 protected:
  ConfigDialogTest() {
    InitialiseCommonControls();
    previousHandler_ = SetUncaughtErrorHandler(
        [](std::exception_ptr error) { ADD_FAILURE() << "uncaught: " << DescribeError(std::move(error)); });
  }
  ~ConfigDialogTest() override { SetUncaughtErrorHandler(std::move(previousHandler_)); }

  Application application;
  RegistrySandbox sandbox;
  RegistrySettingsStore store{HKEY_CURRENT_USER, sandbox.path()};

 private:
  UncaughtErrorHandler previousHandler_;
};
