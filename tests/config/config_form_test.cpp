/*
 * Drives a real configuration dialog through key presses, clicks and window messages, then
 * compares its fields and the registry with expected values. The tests share the key of
 * ConfigDialogTest's sandbox: a case stores values there, opens an OpenConfigDialog, acts on it
 * and reads the result back. Table-driven tests that touch the registry make a new RegistrySandbox
 * for each case, so nothing carries over from the one before. The About test differs in that it
 * has to examine a modal box while the call that opened it is still running.
 */
#include "config/config_form.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config_dialog_session.h"
#include "platform/dpi_scale.h"
#include "platform/message_window.h"
#include "support/sample_settings.h"

namespace {

// The stored settings as the fields show them, with some values changed.
Shown ShowingStored(const std::function<void(TSaverSettings&)>& change, std::int32_t speed) {
  // Starts from the settings the cases store, so `change` names only the fields that show
  // something other than their stored value. The speed is passed separately and s.Speed is
  // ignored: a stored 9 is shown as 5, and a stored -2 as 0.
  TSaverSettings s = NonDefaultSettings();
  change(s);
  return Showing(FieldNumbersOf(s), s.Drawing, speed);
}

void DeleteValue(const RegistrySandbox& sandbox, const char* name) {
  // A failed ASSERT_EQ leaves only this function, so the calling case still goes on to open its
  // dialog.
  ASSERT_EQ(RegDeleteKeyValueA(HKEY_CURRENT_USER, sandbox.path().c_str(), name), ERROR_SUCCESS);
}

// One case: what `store` leaves in the key before the dialog opens, and what the dialog must then
// show.
struct RegistryState {
  const char* name;
  std::function<void(const RegistrySandbox&)> store;
  Shown shown;
};

TEST_F(ConfigDialogTest, ShowsTheStoredSettingsByTheReadingRule) {
  // Returns a step for later rather than storing at once, because the sandbox of a case is made
  // only in the loop below. The closure keeps its own copy of `change`, whose argument is often a
  // temporary that is gone by then.
  const auto all = [](const std::function<void(TSaverSettings&)>& change) {
    return [change](const RegistrySandbox& s) {
      TSaverSettings settings = NonDefaultSettings();
      change(settings);
      StoreAll(s, settings);
    };
  };
  const auto same = [](TSaverSettings&) {};
  const RegistryState states[] = {
      {"no key", [](const RegistrySandbox&) {}, ShowingDefaults()},
      {"all values", all(same), ShowingStored(same, 2)},
      {"Speed 9", all([](TSaverSettings& s) { s.Speed = 9; }), ShowingStored(same, 5)},
      {"Speed -2", all([](TSaverSettings& s) { s.Speed = -2; }), ShowingStored(same, 0)},
      {"MaxDistX 0, all values", all([](TSaverSettings& s) { s.MaxDistX = 0; }),
       ShowingStored([](TSaverSettings& s) { s.MaxDistX = 5; }, 2)},
      {"MaxDistY -7, all values", all([](TSaverSettings& s) { s.MaxDistY = -7; }),
       ShowingStored([](TSaverSettings& s) { s.MaxDistY = 5; }, 2)},
      {"MaxDistX 0, SpeedY2 missing",
       [&](const RegistrySandbox& s) {
         // Everything is written first, because DeleteValue expects the value to be there.
         all([](TSaverSettings& settings) { settings.MaxDistX = 0; })(s);
         DeleteValue(s, "SpeedY2");
       },
       ShowingStored(
           [](TSaverSettings& s) {
             s.MaxDistX = 1;  // the field's minimum: the special 5 needs a complete read
             // The missing number affects more than its own field: Drawing and the speed show
             // Lines and 4 here instead of what was stored, while the fields not named in this
             // change keep their stored numbers.
             s.SpeedY2 = 511;
             s.Drawing = "Lines";
           },
           4)},
      {"NumPoints 5000", all([](TSaverSettings& s) { s.NumPoints = 5000; }),
       ShowingStored([](TSaverSettings& s) { s.NumPoints = 3000; }, 2)},
      {"NumPoints -3", all([](TSaverSettings& s) { s.NumPoints = -3; }),
       ShowingStored([](TSaverSettings& s) { s.NumPoints = 10; }, 2)},
      {"Drawing an unlisted text", all([](TSaverSettings& s) { s.Drawing = "Spirals"; }),
       ShowingStored([](TSaverSettings& s) { s.Drawing = "Spirals"; }, 2)},
      {"Drawing missing", [&](const RegistrySandbox& s) {
         all(same)(s);
         DeleteValue(s, "Drawing");
       },
       ShowingStored([](TSaverSettings& s) { s.Drawing = ""; }, 2)},
      {"Drawing as REG_DWORD",
       [&](const RegistrySandbox& s) {
         all(same)(s);
         // Replaces the string just stored. A value of the wrong type is not treated like a
         // missing one: without Drawing the text is empty and the speed stays 2, but here the
         // dialog shows Lines and 4.
         s.SetDword("Drawing", 1);
       },
       ShowingStored([](TSaverSettings& s) { s.Drawing = "Lines"; }, 4)},
  };
  for (const RegistryState& state : states) {
    SCOPED_TRACE(state.name);
    RegistrySandbox fresh;  // the test's key, emptied
    // Has to come before the dialog is opened, which reads the settings while it is being created.
    state.store(fresh);
    OpenConfigDialog open(application, store);
    EXPECT_EQ(ShownBy(open.dialog), state.shown);
    EXPECT_EQ(open.dialog.Caption(), "Tidewisp 1.0");
  }
}

// The value names in the sandbox key.
std::set<std::string> ValueNames(const RegistrySandbox& sandbox) {
  std::set<std::string> names;
  HKEY key = nullptr;
  // A key that cannot be opened gives the same empty set as a key without values.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, sandbox.path().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    char name[256];
    // Goes in as the buffer's size and comes back as the name's length without its NUL, so it is
    // set again for every value.
    DWORD length = sizeof name;
    if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace(name, length);
  }
  RegCloseKey(key);
  return names;
}

// Keeps every stored byte, so a terminating NUL in the registry would make a comparison fail.
std::string TextOf(const RegistrySandbox::RawValue& value) { return std::string(value.bytes.begin(), value.bytes.end()); }

TEST_F(ConfigDialogTest, OkWritesTheElevenValuesAsShown) {
  {
    OpenConfigDialog open(application, store);
    open.dialog.SpeedBar.SetPosition(1);
    Click(open.dialog, open.dialog.butOK.Handle());
    EXPECT_TRUE(open.closed);
  }
  std::set<std::string> expectedNames{std::string(kDrawingValueName)};
  const TSaverSettings defaults;
  for (const IntegerSetting& setting : kIntegerSettings) {
    SCOPED_TRACE(std::string(setting.name));
    expectedNames.emplace(setting.name);
    const auto raw = sandbox.Raw(std::string(setting.name));
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(raw->bytes.size(), 4u);
    // Only Speed was changed in the dialog. Nothing was stored beforehand, so the other numbers
    // must come out as the defaults.
    EXPECT_EQ(sandbox.Dword(std::string(setting.name)), setting.name == "Speed" ? 1 : defaults.*setting.field);
  }
  const auto drawing = sandbox.Raw("Drawing");
  ASSERT_TRUE(drawing.has_value());
  EXPECT_EQ(drawing->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(TextOf(*drawing), "Lines");  // the 5 characters, no NUL
  // Comparing whole sets catches a value too many as well as one that is missing.
  EXPECT_EQ(ValueNames(sandbox), expectedNames);
}

// Nothing is edited between opening and OK. The 5000 points are cut to the field's maximum of 3000
// when they are loaded, and that is what OK writes, while the unlisted drawing text passes through
// unchanged.
TEST_F(ConfigDialogTest, OkWritesBackAnUnlistedDrawingAndNumbersBroughtIntoRange) {
  TSaverSettings stored = NonDefaultSettings();
  stored.Drawing = "Spirals";
  stored.NumPoints = 5000;
  StoreAll(sandbox, stored);
  {
    OpenConfigDialog open(application, store);
    Click(open.dialog, open.dialog.butOK.Handle());
  }
  EXPECT_EQ(TextOf(*sandbox.Raw("Drawing")), "Spirals");
  EXPECT_EQ(sandbox.Dword("NumPoints"), 3000);
  EXPECT_EQ(sandbox.Dword("Speed"), 2);
}

enum class Finish { enter, clickOK };

struct TypedCase {
  const char* name;
  // A pointer to member, because the table is built before the dialogs whose field it selects.
  SpinEdit TfrmConfig::*field;
  const char* typed;  // into the emptied field; "\b" empties it
  Finish finish;
  const char* valueName;
  std::int32_t written;
};

TEST_F(ConfigDialogTest, ATypedNumberIsWrittenAsReadWhenOkIsPressed) {
  // Enter writes a typed number even when it is out of range: 5000 points are stored as 5000, and
  // 0 for AX as 0. With a click on OK the same entries are stored as 3000 and 1, the nearest
  // limits of their fields. An emptied AX gives its minimum of 1 either way.
  const TypedCase cases[] = {
      {"0 typed into AX, Enter", &TfrmConfig::AX, "0", Finish::enter, "MaxDistX", 0},
      {"0 typed into AX, OK clicked", &TfrmConfig::AX, "0", Finish::clickOK, "MaxDistX", 1},
      {"AX emptied, OK clicked", &TfrmConfig::AX, "\b", Finish::clickOK, "MaxDistX", 1},
      {"AX emptied, Enter", &TfrmConfig::AX, "\b", Finish::enter, "MaxDistX", 1},
      {"5000 typed into NPoints, Enter", &TfrmConfig::NPoints, "5000", Finish::enter, "NumPoints", 5000},
      {"5000 typed into NPoints, OK clicked", &TfrmConfig::NPoints, "5000", Finish::clickOK, "NumPoints", 3000},
      {"-20 typed into sy2, Enter", &TfrmConfig::sy2, "-20", Finish::enter, "SpeedY2", -20},
  };
  for (const TypedCase& test : cases) {
    SCOPED_TRACE(test.name);
    RegistrySandbox fresh;
    OpenConfigDialog open(application, store);
    SpinEdit& field = open.dialog.*test.field;
    SetFocus(field.Handle());
    // Selects the whole text, so the first character typed replaces it and a lone backspace
    // empties the field.
    SendMessageA(field.Handle(), EM_SETSEL, 0, -1);
    Type(open.dialog, test.typed);
    if (test.finish == Finish::enter) {
      Press(open.dialog, VK_RETURN);
    } else {
      Click(open.dialog, open.dialog.butOK.Handle());
    }
    EXPECT_TRUE(open.closed);
    EXPECT_EQ(fresh.Dword(test.valueName), test.written);
  }
}

// Each number field against literal values: the caption beside it, its range and step, and the
// stored value OK writes it to. A field bound to the wrong setting, label or range fails here.
TEST_F(ConfigDialogTest, EachNumberFieldHasItsCaptionRangeStepAndStoredValue) {
  const struct {
    const char* name;
    SpinEdit TfrmConfig::*field;
    Label TfrmConfig::*label;
    const char* caption;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t step;
    const char* valueName;
  } cases[] = {
      {"NPoints", &TfrmConfig::NPoints, &TfrmConfig::labb, "No. of points", 10, 3000, 10, "NumPoints"},
      {"MF1", &TfrmConfig::MF1, &TfrmConfig::Label28, "Max Frequency 1", 10, 1000, 1, "MaxFrq1"},
      {"MF2", &TfrmConfig::MF2, &TfrmConfig::Label21, "Max Frequency 2", 10, 1000, 1, "MaxFrq2"},
      {"AX", &TfrmConfig::AX, &TfrmConfig::Label26, "Attraction X", 1, 1000, 1, "MaxDistX"},
      {"AY", &TfrmConfig::AY, &TfrmConfig::Label27, "Attraction Y", 1, 1000, 1, "MaxDistY"},
      {"sx1", &TfrmConfig::sx1, &TfrmConfig::s1, "Speed X 1", 10, 1000, 1, "SpeedX1"},
      {"sx2", &TfrmConfig::sx2, &TfrmConfig::s2, "Speed X 2", 10, 1000, 1, "SpeedX2"},
      {"sy1", &TfrmConfig::sy1, &TfrmConfig::l3, "Speed Y 1", 10, 1000, 1, "SpeedY1"},
      {"sy2", &TfrmConfig::sy2, &TfrmConfig::l4, "Speed Y 2", 10, 1000, 1, "SpeedY2"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    RegistrySandbox fresh;
    RegistrySettingsStore freshStore{HKEY_CURRENT_USER, fresh.path()};
    OpenConfigDialog open(application, freshStore);
    SpinEdit& field = open.dialog.*test.field;
    EXPECT_EQ((open.dialog.*test.label).Text(), test.caption);
    // Far below every minimum in the table, as 2000000000 is far above every maximum, so both show
    // where the field stops. For NPoints the texts are 10, then 20 after the Up key, then 3000,
    // and OK finally stores 20.
    field.SetValue(-2000000000);
    EXPECT_EQ(field.Text(), std::to_string(test.minimum));
    SendMessageA(field.Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(field.Text(), std::to_string(test.minimum + test.step));
    field.SetValue(2000000000);
    EXPECT_EQ(field.Text(), std::to_string(test.maximum));
    field.SetValue(test.minimum + test.step);
    Click(open.dialog, open.dialog.butOK.Handle());
    EXPECT_TRUE(open.closed);
    EXPECT_EQ(fresh.Dword(test.valueName), test.minimum + test.step);
  }
}

struct ClosingWay {
  const char* name;
  std::function<void(TfrmConfig&)> close;
  // Whether the preset chosen in the dialog must be in the registry afterwards.
  bool writes;
};

TEST_F(ConfigDialogTest, EveryWayOfClosingGivesTheOwnerBackAndOnlyOkWrites) {
  const ClosingWay ways[] = {
      {"OK clicked", [](TfrmConfig& d) { Click(d, d.butOK.Handle()); }, true},
      {"Enter", [](TfrmConfig& d) { Press(d, VK_RETURN); }, true},
      {"Cancel clicked", [](TfrmConfig& d) { Click(d, d.butCancel.Handle()); }, false},
      {"Esc", [](TfrmConfig& d) { Press(d, VK_ESCAPE); }, false},
      {"close box", [](TfrmConfig& d) {
         // Posted and then served, so the command arrives through the message loop with no sender
         // waiting for it.
         PostMessageA(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         ServeMessages(d);
       },
       false},
      {"Alt+F4", [](TfrmConfig& d) {
         PostAltKey(GetFocus(), VK_F4);
         ServeMessages(d);
       },
       false},
  };
  const TPreset& preset = *PresetNamed("Preset2");
  for (const ClosingWay& way : ways) {
    SCOPED_TRACE(way.name);
    RegistrySandbox fresh;
    StoreAll(fresh, NonDefaultSettings());
    // Declared outside the dialog's scope so that it outlives the dialog: Windows destroys owned
    // windows together with their owner.
    TestOwnerWindow owner;
    {
      OpenConfigDialog open(application, store, owner.get());
      EXPECT_EQ(GetWindow(open.dialog.Handle(), GW_OWNER), owner.get());
      EXPECT_FALSE(IsWindowEnabled(owner.get()));
      SetFocus(open.dialog.ComboBox1.Handle());
      Type(open.dialog, "Preset2");
      // Typing the name has loaded the preset but left the speed at the stored 2. The dialog now
      // differs from the registry, without which a closing that writes could not be told from one
      // that does not.
      ASSERT_EQ(ShownBy(open.dialog), ShowingPreset(preset, 2, "Preset2"));
      EXPECT_FALSE(open.closed);

      way.close(open.dialog);

      // Checked while the dialog object still exists, so it is the closing itself, and not the
      // destructor, that must give the owner back.
      EXPECT_TRUE(open.closed);
      EXPECT_TRUE(IsWindowEnabled(owner.get()));
      EXPECT_EQ(GetForegroundWindow(), owner.get());
    }
    // A second dialog on the same key shows what the first one left there. The preset's name is
    // not among the stored values, so its box is empty even after OK.
    OpenConfigDialog next(application, store);
    EXPECT_EQ(ShownBy(next.dialog), way.writes ? ShowingPreset(preset, 2, "") : ShowingStored([](TSaverSettings&) {}, 2));
  }
}

TEST_F(ConfigDialogTest, WithoutAnOwnerNothingIsDisabledOrActivated) {
  // A visible window of the same thread that is never passed to the dialog. It must stay enabled
  // throughout and must not come to the front when the dialog closes.
  const HWND bystander = CreateWindowExA(0, "STATIC", "Tidewisp bystander", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                         200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(bystander, nullptr);
  {
    OpenConfigDialog open(application, store);
    EXPECT_EQ(GetWindow(open.dialog.Handle(), GW_OWNER), nullptr);
    EXPECT_TRUE(IsWindowEnabled(bystander));
    EXPECT_EQ(GetForegroundWindow(), open.dialog.Handle());
    Press(open.dialog, VK_ESCAPE);
    EXPECT_TRUE(open.closed);
    EXPECT_NE(GetForegroundWindow(), bystander);
  }
  EXPECT_TRUE(IsWindowEnabled(bystander));
  DestroyWindow(bystander);
}

TEST_F(ConfigDialogTest, StartsWithTheFocusOnOkAndTabsInTheDialogsOrder) {
  OpenConfigDialog open(application, store);
  TfrmConfig& d = open.dialog;
  EXPECT_EQ(GetFocus(), d.butOK.Handle());
  // Where the focus must be after each Tab, counted from OK. The fifteenth Tab returns to OK, so
  // the list covers the full circle, and an extra or missing tab stop shifts every entry after it.
  const std::pair<const char*, HWND> order[] = {
      {"butCancel", d.butCancel.Handle()}, {"AboutButton", d.AboutButton.Handle()}, {"MF1", d.MF1.Handle()},
      {"MF2", d.MF2.Handle()},             {"AX", d.AX.Handle()},                   {"AY", d.AY.Handle()},
      {"sx1", d.sx1.Handle()},             {"sx2", d.sx2.Handle()},                 {"sy1", d.sy1.Handle()},
      {"sy2", d.sy2.Handle()},             {"SpeedBar", d.SpeedBar.Handle()},       {"NPoints", d.NPoints.Handle()},
      {"DrawingType", d.DrawingType.Handle()}, {"ComboBox1", d.ComboBox1.Handle()}, {"butOK", d.butOK.Handle()},
  };
  for (const auto& [name, control] : order) {
    SCOPED_TRACE(name);
    Press(d, VK_TAB);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == control || GetParent(focus) == control);  // a drop-down list focuses its edit box
  }
  EXPECT_FALSE(open.closed);
}

TEST_F(ConfigDialogTest, EnterPressesTheButtonThatHasTheFocus) {
  const struct {
    const char* name;
    // Tab presses from OK, where the focus starts; one reaches Cancel.
    int tabs;
    bool closes;
    bool writes;
  } cases[] = {{"OK", 0, true, true}, {"Cancel", 1, true, false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    RegistrySandbox fresh;
    OpenConfigDialog open(application, store);
    for (int tab = 0; tab < test.tabs; ++tab) Press(open.dialog, VK_TAB);
    Press(open.dialog, VK_RETURN);
    EXPECT_EQ(open.closed, test.closes);
    // Opening the dialog only reads, so after Cancel the key must not even have been created.
    EXPECT_EQ(fresh.Exists(), test.writes);
  }
}

// Passed through EnumThreadWindows as its LPARAM: the title to look for goes in, the window comes
// out. `found` stays null when nothing matches.
struct BoxSearch {
  const char* caption;
  HWND found;
};

BOOL CALLBACK TestWindowForBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<BoxSearch*>(context);
  char className[64] = {};
  char title[128] = {};
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, title, sizeof title);
  // "#32770" is the system's dialog class, which message boxes use, so a window of another class
  // with the same title is passed over. TRUE continues the enumeration and FALSE ends it at the
  // first match.
  if (std::string(className) != "#32770" || std::string(title) != search->caption) return TRUE;
  search->found = window;
  return FALSE;
}

// Shared edges count as inside.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT common{};
  // Rectangles that only touch do not overlap, since the right and bottom edges are exclusive: one
  // ending at 100 and one starting at 100 have nothing in common.
  return IntersectRect(&common, &a, &b) != FALSE;
}

TEST_F(ConfigDialogTest, IsLaidOutForTheScreensResolutionWithEveryControlInItsPlace) {
  OpenConfigDialog open(application, store);
  TfrmConfig& d = open.dialog;
  const int dpi = ScreenDpi();
  RECT client{};
  GetClientRect(d.Handle(), &client);
  // The layout is given at 120 dpi. At 96 dpi its 501 by 390 become 401 (400.8 rounded) by 312.
  EXPECT_EQ(client.right, MulDiv(501, dpi, 120));
  EXPECT_EQ(client.bottom, MulDiv(390, dpi, 120));
  RECT window{};
  GetWindowRect(d.Handle(), &window);
  // For a centred window the two edges add up to the screen's width. The tolerance of 1 covers an
  // odd remainder: a window 401 wide on a 1920 screen can stand at 759 to 1160, which adds up to
  // 1919.
  EXPECT_NEAR(window.left + window.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(window.top + window.bottom, GetSystemMetrics(SM_CYSCREEN), 1);

  const struct {
    const char* name;
    const GroupBox& group;
    std::vector<const Control*> members;
  } groups[] = {
      {"Drawing type and speed", d.GroupBox2, {&d.Label6, &d.SpeedBar, &d.Label7, &d.labb, &d.NPoints, &d.DrawingType}},
      {"Calculation parameters", d.GroupBox1,
       {&d.Label28, &d.MF1, &d.Label21, &d.MF2, &d.Label26, &d.AX, &d.Label27, &d.AY, &d.s1, &d.sx1, &d.s2, &d.sx2,
        &d.l3, &d.sy1, &d.l4, &d.sy2}},
  };
  std::vector<std::pair<std::string, RECT>> placed;  // every control but the group boxes
  for (const auto& group : groups) {
    const RECT frame = BoundsIn(d.Handle(), group.group.Handle());
    EXPECT_TRUE(Inside(frame, client)) << group.name;
    for (const Control* member : group.members) {
      const RECT bounds = BoundsIn(d.Handle(), member->Handle());
      char text[64] = {};
      GetWindowTextA(member->Handle(), text, sizeof text);
      SCOPED_TRACE(std::string(group.name) + ": " + text);
      EXPECT_TRUE(Inside(bounds, frame));
      placed.emplace_back(text, bounds);
    }
  }
  // The casts give the braced list one element type; pointers to different control classes would
  // not deduce one.
  for (const Control* outside : {static_cast<const Control*>(&d.Label1), static_cast<const Control*>(&d.ComboBox1),
                                 static_cast<const Control*>(&d.butOK), static_cast<const Control*>(&d.butCancel),
                                 static_cast<const Control*>(&d.AboutButton)}) {
    placed.emplace_back("outside " + outside->Text(), BoundsIn(d.Handle(), outside->Handle()));
  }
  // Labels fit their text, so a label that reached into its neighbour would show as an overlap.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares a control with itself.
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      EXPECT_FALSE(Overlap(placed[i].second, placed[j].second)) << placed[i].first << " and " << placed[j].first;
    }
  }
}

// Finds this thread's message box titled `caption`.
HWND FindMessageBox(const char* caption) {
  BoxSearch search{caption, nullptr};
  // The enumeration calls back before it returns, so the callback can safely write into the local
  // `search`.
  EnumThreadWindows(GetCurrentThreadId(), &TestWindowForBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A copy of what the box showed, because its windows are gone by the time the test checks them.
struct MessageBoxLook {
  HWND owner = nullptr;
  std::string text;
  std::vector<std::string> buttons;
  bool icon = false;
};

MessageBoxLook LookAt(HWND box) {
  MessageBoxLook look;
  look.owner = GetWindow(box, GW_OWNER);
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message box's text control
  look.text = text;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    // The type has to be compared under SS_TYPEMASK, because static types are numbers and not
    // single flags: SS_CENTER is 1 and SS_ICON is 3, so a plain bit test would take centred text
    // for an icon.
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
    if (std::string(className) == "Button") {
      char caption[64] = {};
      GetWindowTextA(child, caption, sizeof caption);
      look.buttons.emplace_back(caption);
    } else if (std::string(className) == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
      // An icon control counts only when it actually holds an icon.
      look.icon = look.icon || SendMessageA(child, STM_GETICON, 0, 0) != 0;
    }
  }
  return look;
}

TEST_F(ConfigDialogTest, AboutIsAModalBoxOfTheDialogThatChangesNothing) {
  TestOwnerWindow owner;
  OpenConfigDialog open(application, store, owner.get());
  TfrmConfig& d = open.dialog;
  SetFocus(d.ComboBox1.Handle());
  Type(d, "Preset7");
  // Taken after the preset was typed, so the comparison at the end also covers changes that are
  // not stored yet.
  const Shown before = ShownBy(d);

  // The box runs its own message loop: it is looked at and closed from a message that loop serves.
  std::optional<MessageBoxLook> look;
  bool dialogEnabled = true;
  bool ownerEnabled = true;
  int attempts = 0;
  MessageWindow inspector([&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_APP) return std::nullopt;
    const HWND box = FindMessageBox("About Tidewisp ");
    if (box == nullptr) {
      // The message can be served before the box exists, so it posts itself again, up to a
      // thousand looks in all.
      if (++attempts < 1000) PostMessageA(inspector.Handle(), WM_APP, 0, 0);
      return 0;
    }
    look = LookAt(box);
    // Both states are sampled while the box is open, since closing it enables the dialog again.
    dialogEnabled = IsWindowEnabled(d.Handle()) != FALSE;
    ownerEnabled = IsWindowEnabled(owner.get()) != FALSE;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return 0;
  });
  // Has to be queued before the click, which does not return until the box has closed.
  PostMessageA(inspector.Handle(), WM_APP, 0, 0);
  Click(d, d.AboutButton.Handle());

  ASSERT_TRUE(look.has_value()) << "no message box titled \"About Tidewisp \"";
  EXPECT_EQ(look->owner, d.Handle());
  // With position 0, rfind can match only at the very start, so this tests how the text begins.
  EXPECT_EQ(look->text.rfind("TIDEWISP - 1.0", 0), 0u) << look->text;
  EXPECT_TRUE(look->text.ends_with("\nSee readme.txt file.")) << look->text;
  EXPECT_EQ(look->buttons, std::vector<std::string>{"OK"});
  EXPECT_FALSE(look->icon);
  EXPECT_FALSE(dialogEnabled);
  EXPECT_FALSE(ownerEnabled);

  EXPECT_FALSE(open.closed);
  EXPECT_EQ(ShownBy(d), before);
  // Closing the box gives input back to the dialog alone. The dialog is still open, so its own
  // owner must remain disabled.
  EXPECT_TRUE(IsWindowEnabled(d.Handle()));
  EXPECT_FALSE(IsWindowEnabled(owner.get()));
  EXPECT_EQ(GetActiveWindow(), d.Handle());
}

}  // namespace
