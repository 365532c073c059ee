// The dialog following a change of its monitor's resolution (WM_DPICHANGED). Wine's monitors keep
// the resolution they start with, so nothing there sends the message: the test sends it as the
// system does, with the window rectangle the system suggests.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/config_form.h"
#include "config/config_form_layout.h"
#include "config_dialog_session.h"
#include "platform/dpi_scale.h"

namespace {

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// What the system suggests for a dialog whose monitor changes to `dpi`: the same top-left corner and
// a window whose client area has the layout's size at that resolution.
RECT SuggestedFor(HWND dialog, int dpi) {
  RECT window{};
  GetWindowRect(dialog, &window);
  RECT suggested{0, 0, MulDiv(kClientWidth, dpi, kLayoutDpi), MulDiv(kClientHeight, dpi, kLayoutDpi)};
  AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  OffsetRect(&suggested, window.left - suggested.left, window.top - suggested.top);
  return suggested;
}

int FontHeight(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  LOGFONTA description{};
  if (font == nullptr || GetObjectA(font, sizeof description, &description) == 0) return 0;
  return -description.lfHeight;
}

enum class Fit {
  exact,      // stands exactly at its scaled rectangle
  textWidth,  // a label: as wide as its text, the rest as laid out
  closedBox,  // a drop-down list: its closed box's height follows from the font
  spinField,  // the edit box, and its buttons at its right end, fill the scaled rectangle
};

struct Expected {
  const char* name;
  const Control& control;
  const LayoutRect& at;
  int textHeight;  // at the layout's resolution; 0: shows no text
  Fit fit;
};

std::vector<Expected> ExpectedLayout(const TfrmConfig& d) {
  return {
      {"butOK", d.butOK, kButOK, kButtonHeight, Fit::exact},
      {"butCancel", d.butCancel, kButCancel, kButtonHeight, Fit::exact},
      {"AboutButton", d.AboutButton, kAboutButton, kButtonHeight, Fit::exact},
      {"GroupBox1", d.GroupBox1, kGroupBox1, kFormTextHeight, Fit::exact},
      {"GroupBox2", d.GroupBox2, kGroupBox2, kFormTextHeight, Fit::exact},
      {"SpeedBar", d.SpeedBar, kSpeedBar, 0, Fit::exact},
      {"Label1", d.Label1, kLabel1, kTextHeight, Fit::textWidth},
      {"Label6", d.Label6, kLabel6, kTextHeight, Fit::textWidth},
      {"Label7", d.Label7, kLabel7, kTextHeight, Fit::textWidth},
      {"labb", d.labb, kLabb, kTextHeight, Fit::textWidth},
      {"Label28", d.Label28, kLabel28, kTextHeight, Fit::textWidth},
      {"Label21", d.Label21, kLabel21, kTextHeight, Fit::textWidth},
      {"Label26", d.Label26, kLabel26, kTextHeight, Fit::textWidth},
      {"Label27", d.Label27, kLabel27, kTextHeight, Fit::textWidth},
      {"s1", d.s1, kS1, kTextHeight, Fit::textWidth},
      {"s2", d.s2, kS2, kTextHeight, Fit::textWidth},
      {"l3", d.l3, kL3, kTextHeight, Fit::textWidth},
      {"l4", d.l4, kL4, kTextHeight, Fit::textWidth},
      {"ComboBox1", d.ComboBox1, kComboBox1, kTextHeight, Fit::closedBox},
      {"DrawingType", d.DrawingType, kDrawingType, kTextHeight, Fit::closedBox},
      {"NPoints", d.NPoints, kNPoints, kTextHeight, Fit::spinField},
      {"MF1", d.MF1, kMF1, kTextHeight, Fit::spinField},
      {"MF2", d.MF2, kMF2, kTextHeight, Fit::spinField},
      {"AX", d.AX, kAX, kTextHeight, Fit::spinField},
      {"AY", d.AY, kAY, kTextHeight, Fit::spinField},
      {"sx1", d.sx1, kSx1, kTextHeight, Fit::spinField},
      {"sx2", d.sx2, kSx2, kTextHeight, Fit::spinField},
      {"sy1", d.sy1, kSy1, kTextHeight, Fit::spinField},
      {"sy2", d.sy2, kSy2, kTextHeight, Fit::spinField},
  };
}

// Every window of the dialog, the spin fields' buttons included, where it stands in the client area.
std::vector<std::pair<std::string, RECT>> WindowsOf(const TfrmConfig& d) {
  std::vector<std::pair<std::string, RECT>> windows;
  for (const Expected& expected : ExpectedLayout(d)) {
    windows.emplace_back(expected.name, BoundsIn(d.Handle(), expected.control.Handle()));
    if (expected.fit == Fit::spinField) {
      const auto& field = static_cast<const SpinEdit&>(expected.control);
      windows.emplace_back(std::string(expected.name) + " buttons", BoundsIn(d.Handle(), field.UpDownHandle()));
    }
  }
  return windows;
}

// Checks that every control stands where the layout puts it at `dpi`, in the fonts of that
// resolution.
void ExpectLaidOutFor(const TfrmConfig& d, int dpi) {
  const DpiScale scale(kLayoutDpi, dpi);
  RECT client{};
  GetClientRect(d.Handle(), &client);
  EXPECT_EQ(client.right, scale(kClientWidth));
  EXPECT_EQ(client.bottom, scale(kClientHeight));
  for (const Expected& expected : ExpectedLayout(d)) {
    SCOPED_TRACE(expected.name);
    const RECT want{scale(expected.at.left), scale(expected.at.top),
                    scale(expected.at.left) + scale(expected.at.width), scale(expected.at.top) + scale(expected.at.height)};
    RECT got = BoundsIn(d.Handle(), expected.control.Handle());
    if (expected.textHeight != 0) {
      EXPECT_EQ(FontHeight(expected.control.Handle()), scale(expected.textHeight));
    }
    switch (expected.fit) {
      case Fit::exact:
        break;
      case Fit::textWidth:
        got.right = want.right;
        break;
      case Fit::closedBox:
        got.bottom = want.bottom;
        break;
      case Fit::spinField: {
        // Aligned to the box, the buttons cover its right border and end a pixel or two short of
        // where the box was placed: the box gives up its right end to them.
        const RECT buttons = BoundsIn(d.Handle(), static_cast<const SpinEdit&>(expected.control).UpDownHandle());
        EXPECT_TRUE(buttons.left < got.right && got.right <= buttons.right && buttons.top == got.top &&
                    buttons.bottom == got.bottom)
            << "buttons at " << Describe(buttons) << ", box at " << Describe(got);
        EXPECT_TRUE(buttons.right <= want.right && buttons.right >= want.right - 3)
            << "buttons end at " << buttons.right << ", the field at " << want.right;
        got.right = want.right;
        break;
      }
    }
    EXPECT_TRUE(EqualRect(&got, &want)) << Describe(got) << " and not " << Describe(want);
  }
  RECT bar{};
  GetClientRect(d.SpeedBar.Handle(), &bar);
  EXPECT_EQ(SendMessageA(d.SpeedBar.Handle(), TBM_GETTHUMBLENGTH, 0, 0), std::max<LONG>(bar.bottom - 14, 6))
      << "the speed bar's thumb does not fill the room between its ticks";
}

TEST_F(ConfigDialogTest, FollowsTheMonitorsResolutionWhenTheSystemReportsAChange) {
  OpenConfigDialog open(application, store);
  TfrmConfig& d = open.dialog;
  const int startDpi = ScreenDpi();
  SCOPED_TRACE("made at " + std::to_string(startDpi) + " dpi");
  ExpectLaidOutFor(d, startDpi);
  const auto windowsAtStart = WindowsOf(d);

  // Up, further up, and back to where it started: the last step must give the layout it was made with.
  for (const int dpi : {144, 192, 120, startDpi}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const RECT suggested = SuggestedFor(d.Handle(), dpi);
    SendMessageA(d.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ServeMessages(d);
    RECT window{};
    GetWindowRect(d.Handle(), &window);
    EXPECT_TRUE(EqualRect(&window, &suggested)) << "the dialog is at " << Describe(window);
    ExpectLaidOutFor(d, dpi);
  }
  const auto windowsAtEnd = WindowsOf(d);
  ASSERT_EQ(windowsAtEnd.size(), windowsAtStart.size());
  for (std::size_t i = 0; i < windowsAtStart.size(); ++i) {
    SCOPED_TRACE(windowsAtStart[i].first);
    EXPECT_TRUE(EqualRect(&windowsAtEnd[i].second, &windowsAtStart[i].second))
        << Describe(windowsAtEnd[i].second) << " after the round trip, " << Describe(windowsAtStart[i].second)
        << " when made";
  }
  EXPECT_FALSE(open.closed);
}

}  // namespace
