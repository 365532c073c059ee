/*
 * Drives the configuration dialog's preset list as a user does, by arrow keys, mouse and typing,
 * and compares what the dialog then shows with the expected preset or defaults. Each test gets a
 * fresh dialog from the fixture, with the focus already in the list. Every expected result keeps
 * the stored speed of 1, so the tests also prove that picking a preset leaves the speed alone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "config/config_form.h"
#include "core/presets.h"
#include "config_dialog_session.h"

namespace {

// The dialog over stored values whose speed (1) no preset has, with the focus in the preset list.
class PresetListTest : public ConfigDialogTest {
 protected:
  PresetListTest() {
    TSaverSettings stored;
    stored.Speed = 1;
    StoreAll(sandbox, stored);
    open_.emplace(application, store);
    SetFocus(dialog().ComboBox1.Handle());
  }
  TfrmConfig& dialog() { return open_->dialog; }
  // Start 0 and end -1 cover the whole text, so the next key typed replaces it instead of adding
  // to it.
  void SelectAllText() { SendMessageA(dialog().ComboBox1.Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

  // Being optional delays building the dialog until the constructor body has stored the settings;
  // a plain member would be built before that.
  std::optional<OpenConfigDialog> open_;
};

TEST_F(PresetListTest, ArrowKeysPickEveryEntryInTurn) {
  // The list is closed: each Down picks the next entry, and the list reports the pick before the
  // edit box shows the entry's name.
  for (const TPreset& preset : kPresets) {
    SCOPED_TRACE(std::string(preset.Name));
    Press(dialog(), VK_DOWN);
    EXPECT_EQ(ShownBy(dialog()), ShowingPreset(preset, 1, std::string(preset.Name)));
  }
  // The loop ends on the last entry and one Up goes back to the entry before it, so index 10 is
  // right only while kPresets has twelve entries.
  Press(dialog(), VK_UP);
  EXPECT_EQ(ShownBy(dialog()), ShowingPreset(kPresets[10], 1, std::string(kPresets[10].Name)));
}

TEST_F(PresetListTest, AMouseClickInTheDroppedListPicksTheEntry) {
  const HWND combo = dialog().ComboBox1.Handle();
  for (const char* name : {"Reset", "Preset2", "Preset10", "Default"}) {
    SCOPED_TRACE(name);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ServeMessages(dialog());
    const auto index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_NE(index, CB_ERR);
    RECT item{};
    // Scrolling has to come before asking for the rectangle, which is in the list's client
    // coordinates and moves with the top entry.
    SendMessageA(parts.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    SendMessageA(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(parts.hwndList, WM_MOUSEMOVE, 0, point);
    SendMessageA(parts.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(parts.hwndList, WM_LBUTTONUP, 0, point);
    ServeMessages(dialog());
    EXPECT_EQ(ShownBy(dialog()), ShowingPreset(*PresetNamed(name), 1, name));
  }
}

// "Preset10" is reached through "Preset1", so the last key must replace values that the key before
// it has just loaded.
TEST_F(PresetListTest, TypingANameKeyByKeyLoadsEveryNameItPasses) {
  Type(dialog(), "Preset");
  EXPECT_EQ(ShownBy(dialog()), Showing({21, 20, 20, 440, 440, 400, 341, 298, 511}, "Lines", 1, "Preset"));
  Type(dialog(), "1");
  EXPECT_EQ(ShownBy(dialog()), ShowingPreset(*PresetNamed("Preset1"), 1, "Preset1"));
  Type(dialog(), "0");
  EXPECT_EQ(ShownBy(dialog()), ShowingPreset(*PresetNamed("Preset10"), 1, "Preset10"));
}

TEST_F(PresetListTest, DefaultAfterAnotherPresetRestoresTheDefaults) {
  Type(dialog(), "Preset9");
  ASSERT_EQ(ShownBy(dialog()), ShowingPreset(*PresetNamed("Preset9"), 1, "Preset9"));
  // Without the selection the text would grow to "Preset9Default".
  SelectAllText();
  Type(dialog(), "Default");
  Shown expected = ShowingDefaults("Default");
  expected.speed = 1;
  EXPECT_EQ(ShownBy(dialog()), expected);
}

TEST_F(PresetListTest, OtherCaseOrBlanksMatchNothing) {
  const struct {
    const char* name;
    const char* typed;
    int caretLeft;  // then moves the caret left this far
    const char* more;
    const char* text;  // the text in the end
  } cases[] = {
      {"lower case", "preset2", 0, "", "preset2"},
      {"upper case", "PRESET2", 0, "", "PRESET2"},
      {"blank before", " Preset2", 0, "", " Preset2"},
      {"blank after", "Preset ", 1, "2", "Preset2 "},  // without passing through "Preset2"
      {"blank inside", "Preset 2", 0, "", "Preset 2"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // One dialog serves all the cases, so the text left by the case before has to be replaced.
    SelectAllText();
    Type(dialog(), test.typed);
    // Typed in order, "Preset2 " would match for one key and load that preset, and the defaults
    // expected below would not show.
    for (int i = 0; i < test.caretLeft; ++i) Press(dialog(), VK_LEFT);
    Type(dialog(), test.more);
    Shown expected = ShowingDefaults(test.text);
    expected.speed = 1;
    EXPECT_EQ(ShownBy(dialog()), expected);
  }
}

}  // namespace
