/*
 * Drives the spin edit, track bar, label and combo box wrappers as real windows on a small dialog
 * form and checks the text, position or size they end up with. The fixtures make the form first,
 * then the control as its child, and give that control the focus. Keys posted with PostKey wait in
 * the message queue, so the form has to serve its messages before a result is read. Moving the
 * focus to the form's button is what makes a spin edit bring a typed number into its range.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/dialog_keyboard.h"
#include "platform/combo_box.h"
#include "platform/common_controls.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/push_button.h"
#include "platform/spin_edit.h"
#include "platform/track_bar.h"

namespace {

// A dialog form that holds the controls under test, with a button to take the focus away.
class HostForm final : public Form {
 public:
  // The window has to exist before the button, which is created with its handle as the parent.
  HostForm() {
    InitialiseCommonControls();
    Create();
    other.Create(Handle(), 1, ControlBounds{200, 10, 80, 24}, nullptr);
    Show();
  }
  // A true result means IsDialogMessageA has already dispatched the message, so it must not be
  // translated or dispatched again.
  bool PreTranslateMessage(MSG& message) override { return IsDialogMessageA(Handle(), &message) != FALSE; }
  void Serve() { ServeMessages(*this); }

  PushButton other;

 protected:
  void FillCreateParams(CreateParams& params) override {
    // The base class fills in its values first, so that the ones set below win.
    Form::FillCreateParams(params);
    params.className = "TidewispControlsTestHost";
    params.dialog = true;
    params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    params.left = 50;
    params.top = 50;
    params.width = 400;
    params.height = 200;
  }
};

class SpinEditTest : public ::testing::Test {
 protected:
  SpinEditTest() {
    field.Create(host.Handle(), 10, ControlBounds{10, 10, 80, 26}, nullptr);
    SetFocus(field.Handle());
  }
  void TypeOver(const std::string& text) {
    SetFocus(field.Handle());
    // Selects the whole text, so the first character typed replaces it. With an empty string
    // nothing is typed and the old text stays, still selected.
    SendMessageA(field.Handle(), EM_SETSEL, 0, -1);
    Type(host, text);
  }
  void LeaveField() {
    SetFocus(host.other.Handle());
    host.Serve();
  }

  HostForm host;
  // The range is 10 to 3000 and the step 10. Declared after the host, the field is built once the
  // parent window exists and goes before it does.
  SpinEdit field{10, 3000, 10};
};

TEST_F(SpinEditTest, SettingAValueBringsItIntoTheRange) {
  const struct {
    std::int32_t set;
    const char* shown;
  } cases[] = {{21, "21"}, {10, "10"}, {3000, "3000"}, {9, "10"}, {5000, "3000"}, {-3, "10"}, {INT32_MIN, "10"}};
  // Values outside the range go to the nearer end: 9 and INT32_MIN give 10, 5000 gives 3000.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.set);
    field.SetValue(test.set);
    EXPECT_EQ(field.Text(), test.shown);
  }
}

// Value does not apply the range: 5000 and -3 come back as written although the range is 10 to
// 3000. The minimum stands in only when the text is not a whole 32-bit number, as with 2147483648,
// which is one more than INT32_MAX, or with a leading space.
TEST_F(SpinEditTest, ValueIsTheWholeNumberWrittenOrTheMinimum) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"21", 21},  {"5000", 5000}, {"-3", -3},   {"+7", 7},     {"0", 0},      {"007", 7},          {"", 10},
      {"-", 10},   {"+", 10},      {"1.5", 10},  {"12x", 10},   {"+-5", 10},   {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},  {"2147483648", 10},          {" 12", 10},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    field.SetText(test.text);
    EXPECT_EQ(field.Value(), test.value);
  }
}

TEST_F(SpinEditTest, TypingTakesOnlyDigitsSignsAndTheDecimalSeparator) {
  // Windows allows a decimal separator of three characters and a terminating null. The cases use
  // the first character only.
  char separator[4] = {};
  ASSERT_NE(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator), 0);
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {"1234567890", "1234567890"},
      {"-+" + std::string(1, separator[0]), "-+" + std::string(1, separator[0])},
      {"a1 b2$", "12"},
      {"12\b3", "13"},  // backspace passes
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    // Refused characters are dropped one by one and the rest still arrive: "a1 b2$" leaves "12".
    TypeOver(test.typed);
    EXPECT_EQ(field.Text(), test.shown);
  }
}

TEST_F(SpinEditTest, LeavingTheFieldBringsATypedNumberIntoTheRange) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"5000", "3000"}, {"0", "10"}, {"-3", "10"}, {"500", "500"}, {"", ""}, {"1.5", "1.5"}, {"-", "-"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    TypeOver(test.typed);
    // Typing nothing leaves the text of the case before, "500", selected, so a backspace is needed
    // to empty the field.
    if (*test.typed == '\0') Type(host, "\b");
    EXPECT_EQ(field.Text(), test.typed);  // not while the field has the focus
    // Losing the focus changes only whole numbers: 5000 becomes 3000, while an empty text, "1.5"
    // and "-" stay as typed.
    LeaveField();
    EXPECT_EQ(field.Text(), test.shown);
  }
}

enum class Stepper { upKey, downKey, upButton, downButton };

// Makes one step by key or by mouse and serves the messages, so the caller can read the new text
// at once. The keys go to the edit field, the clicks to the up-down control beside it.
void Step(HostForm& host, SpinEdit& field, Stepper stepper) {
  RECT buttons{};
  GetClientRect(field.UpDownHandle(), &buttons);
  const int x = buttons.right / 2;
  switch (stepper) {
    case Stepper::upKey:
      PostKey(field.Handle(), VK_UP);
      break;
    case Stepper::downKey:
      PostKey(field.Handle(), VK_DOWN);
      break;
    case Stepper::upButton:
    case Stepper::downButton: {
      // The up button fills the upper half and the down button the lower, so a quarter and three
      // quarters of the height hit their middles. A height of 24 gives y = 6 and y = 18.
      const int y = stepper == Stepper::upButton ? buttons.bottom / 4 : buttons.bottom * 3 / 4;
      SendMessageA(field.UpDownHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      // The release has to follow the press, as an up-down control goes on stepping while the
      // button is held.
      SendMessageA(field.UpDownHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
      break;
    }
  }
  host.Serve();
}

TEST_F(SpinEditTest, ArrowsAndButtonsStepByTheIncrementWithinTheRange) {
  const struct {
    const char* name;
    const char* text;
    Stepper stepper;
    const char* shown;
  } cases[] = {
      {"up key", "21", Stepper::upKey, "31"},           {"down key", "21", Stepper::downKey, "11"},
      {"up key at the top", "2995", Stepper::upKey, "3000"}, {"down key at the bottom", "15", Stepper::downKey, "10"},
      {"up key above the range", "5000", Stepper::upKey, "3000"},
      {"down key below the range", "-40", Stepper::downKey, "10"},
      {"up key on no number", "abc", Stepper::upKey, "20"},
      {"up button", "21", Stepper::upButton, "31"},     {"down button", "21", Stepper::downButton, "11"},
      {"up button at the top", "3000", Stepper::upButton, "3000"},
      {"down button at the bottom", "10", Stepper::downButton, "10"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // SetText gets round the filter on typed characters, so even "abc" can be the starting text.
    // It counts as the minimum, and one step up gives 10 + 10 = 20. Near an end the step is cut
    // short: 2995 + 10 would be 3005 and shows 3000.
    field.SetText(test.text);
    Step(host, field, test.stepper);
    EXPECT_EQ(field.Text(), test.shown);
  }
}

// The range holds before there is a window too: 0 becomes 1. The value 440 set at that stage has
// to turn up as the text of the window made later.
TEST(SpinEdit, KeepsItsValueUntilItsWindowIsMade) {
  SpinEdit field(1, 1000, 1);
  field.SetValue(0);
  EXPECT_EQ(field.Value(), 1);
  field.SetValue(440);
  HostForm host;
  field.Create(host.Handle(), 10, ControlBounds{10, 10, 80, 26}, nullptr);
  EXPECT_EQ(field.Text(), "440");
  char text[16] = {};
  // Asks the window itself, so that a text remembered only by the object would not pass.
  GetWindowTextA(field.Handle(), text, sizeof text);
  EXPECT_STREQ(text, "440");
}

class TrackBarTest : public ::testing::Test {
 protected:
  TrackBarTest() {
    bar.Create(host.Handle(), 10, ControlBounds{10, 10, 180, 30}, nullptr);
    SetFocus(bar.Handle());
  }
  HostForm host;
  // Positions run from 0 to 5 and the bar starts at 4.
  TrackBar bar{0, 5, 4};
};

TEST_F(TrackBarTest, StartsWhereItWasToldAndStaysInItsRange) {
  EXPECT_EQ(bar.Position(), 4);
  // The count includes the ticks at both ends, so 0 to 5 gives 5 - 0 + 1 = 6.
  EXPECT_EQ(SendMessageA(bar.Handle(), TBM_GETNUMTICS, 0, 0), 6);  // one at every position
  const struct {
    std::int32_t set;
    std::int32_t position;
  } cases[] = {{0, 0}, {5, 5}, {9, 5}, {-2, 0}, {3, 3}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.set);
    bar.SetPosition(test.set);
    EXPECT_EQ(bar.Position(), test.position);
  }
}

// Up and page up lower the position, down and page down raise it. A page is one position here, the
// same as an arrow step, and a key at either end changes nothing.
TEST_F(TrackBarTest, ArrowAndPageKeysMoveByOne) {
  const struct {
    const char* name;
    std::int32_t from;
    UINT key;
    std::int32_t to;
  } cases[] = {
      {"right", 2, VK_RIGHT, 3}, {"left", 2, VK_LEFT, 1},          {"up", 2, VK_UP, 1},
      {"down", 2, VK_DOWN, 3},   {"page down", 2, VK_NEXT, 3},     {"page up", 2, VK_PRIOR, 1},
      {"right at the end", 5, VK_RIGHT, 5}, {"left at the start", 0, VK_LEFT, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    bar.SetPosition(test.from);
    PostKey(bar.Handle(), test.key);
    host.Serve();
    EXPECT_EQ(bar.Position(), test.to);
  }
}

// The width the text of `window` takes in the font the window draws it in.
LONG TextWidthOf(HWND window) {
  char text[256] = {};
  const int length = GetWindowTextA(window, text, sizeof text);
  const HDC dc = GetDC(window);
  auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
  // A DC from GetDC does not come with the window's font, so it is selected before measuring. A
  // null answer to WM_GETFONT means the window draws in the system font.
  const HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text, length, &extent);
  // The earlier font goes back before the DC is released, so the window's font is not left
  // selected in it.
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return extent.cx;
}

// The label starts 20 pixels wide with a longer text and must widen to fit, while its height stays
// at 16.
TEST(Label, GrowsAndShrinksWithItsText) {
  HostForm host;
  Label label;
  label.SetText("A label text wider than its place");
  label.Create(host.Handle(), 10, ControlBounds{10, 10, 20, 16}, nullptr);
  RECT client{};
  GetClientRect(label.Handle(), &client);
  EXPECT_GE(client.right, TextWidthOf(label.Handle()));
  EXPECT_EQ(client.bottom, 16);

  label.SetText("Short");
  GetClientRect(label.Handle(), &client);
  EXPECT_GE(client.right, TextWidthOf(label.Handle()));
  // The upper bound shows that the label shrank: the width needed by the long text would be more
  // than twice that of "Short".
  EXPECT_LT(client.right, TextWidthOf(label.Handle()) * 2);
}

class ComboBoxTest : public ::testing::Test {
 protected:
  ComboBoxTest() {
    for (const char* item : {"One", "Two", "Three"}) box.AddItem(item);
    // Each change records the text as the handler reads it, so a notification sent before the text
    // is updated would show up as an old entry.
    box.OnChange = [this] { seen.push_back(box.Text()); };
    box.Create(host.Handle(), 10, ControlBounds{10, 10, 150, 24}, nullptr);
    SetFocus(box.Handle());
  }
  HostForm host;
  ComboBox box;
  std::vector<std::string> seen;  // the text at every change
};

TEST_F(ComboBoxTest, EveryEditOfTheTextIsAChange) {
  Type(host, "Tw");
  Type(host, "\b");
  EXPECT_EQ(seen, (std::vector<std::string>{"T", "Tw", "T"}));
}

TEST_F(ComboBoxTest, APickIsAChangeThatSeesThePickedText) {
  // The typed "x" matches no item, so the first Down picks "One" and the second "Two". Clearing
  // the list drops the change made by the typing itself.
  Type(host, "x");
  seen.clear();
  // The key goes to whichever window has the focus, since a combo box with an edit field passes
  // the focus on to that child.
  PostKey(GetFocus(), VK_DOWN);
  host.Serve();
  PostKey(GetFocus(), VK_DOWN);
  host.Serve();
  // Stops the test here when nothing was recorded, as front and back need at least one entry.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "One");
  EXPECT_EQ(seen.back(), "Two");
  EXPECT_EQ(box.Text(), "Two");
}

TEST_F(ComboBoxTest, SettingTheTextIsNoChange) {
  box.SetText("Three");
  // Serving the queue first lets a change that was merely posted show up as well.
  host.Serve();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(box.Text(), "Three");
}

}  // namespace
