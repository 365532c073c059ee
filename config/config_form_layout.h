#pragma once

// Where the configuration dialog's controls stand, as laid out for a 120 dpi screen: pixels of the
// client area, scaled to the screen's actual resolution when the dialog is made. A control inside a
// group box is given relative to the box (Within).
//
// A label's text lines up with the text of the field beside it when the label stands 4 pixels lower
// than the field (a field's text sits inside its border); the speed bar's labels are centred on it.
// The speed bar is 30 pixels high, centred where a 22-pixel bar would stand: lower, the track bar
// has no room for its thumb between the ticks on both sides.
struct LayoutRect {
  int left;
  int top;
  int width;
  int height;
};

constexpr LayoutRect Within(const LayoutRect& group, const LayoutRect& inner) {
  return {group.left + inner.left, group.top + inner.top, inner.width, inner.height};
}

inline constexpr int kLayoutDpi = 120;
inline constexpr int kClientWidth = 501;
inline constexpr int kClientHeight = 390;

// Text heights in pixels at the layout's resolution.
inline constexpr int kTextHeight = 13;    // labels, fields and lists
inline constexpr int kButtonHeight = 15;  // push buttons
inline constexpr int kFormTextHeight = 15;  // the form's font, which the group captions take
inline constexpr const char* kTextFace = "MS Sans Serif";
inline constexpr const char* kFormFace = "Arial";

inline constexpr LayoutRect kLabel1{19, 20, 122, 16};
inline constexpr LayoutRect kComboBox1{206, 16, 175, 24};
inline constexpr LayoutRect kButOK{407, 15, 85, 28};
inline constexpr LayoutRect kButCancel{409, 55, 84, 28};
inline constexpr LayoutRect kAboutButton{409, 95, 84, 28};

inline constexpr LayoutRect kGroupBox2{8, 59, 389, 122};
inline constexpr LayoutRect kLabel6 = Within(kGroupBox2, {11, 35, 29, 16});
inline constexpr LayoutRect kSpeedBar = Within(kGroupBox2, {54, 28, 224, 30});
inline constexpr LayoutRect kLabel7 = Within(kGroupBox2, {292, 35, 26, 16});
inline constexpr LayoutRect kLabb = Within(kGroupBox2, {11, 84, 74, 16});
inline constexpr LayoutRect kNPoints = Within(kGroupBox2, {120, 80, 57, 26});
inline constexpr LayoutRect kDrawingType = Within(kGroupBox2, {198, 80, 175, 24});

inline constexpr LayoutRect kGroupBox1{8, 189, 389, 191};
inline constexpr LayoutRect kLabel28 = Within(kGroupBox1, {10, 33, 102, 16});
inline constexpr LayoutRect kMF1 = Within(kGroupBox1, {120, 29, 57, 26});
inline constexpr LayoutRect kLabel21 = Within(kGroupBox1, {10, 72, 102, 16});
inline constexpr LayoutRect kMF2 = Within(kGroupBox1, {120, 68, 57, 26});
inline constexpr LayoutRect kLabel26 = Within(kGroupBox1, {10, 112, 66, 16});
inline constexpr LayoutRect kAX = Within(kGroupBox1, {120, 108, 57, 26});
inline constexpr LayoutRect kLabel27 = Within(kGroupBox1, {10, 151, 67, 16});
inline constexpr LayoutRect kAY = Within(kGroupBox1, {120, 147, 57, 26});
inline constexpr LayoutRect kS1 = Within(kGroupBox1, {208, 33, 62, 16});
inline constexpr LayoutRect kSx1 = Within(kGroupBox1, {319, 29, 57, 26});
inline constexpr LayoutRect kS2 = Within(kGroupBox1, {208, 72, 62, 16});
inline constexpr LayoutRect kSx2 = Within(kGroupBox1, {319, 68, 57, 26});
inline constexpr LayoutRect kL3 = Within(kGroupBox1, {208, 112, 63, 16});
inline constexpr LayoutRect kSy1 = Within(kGroupBox1, {319, 108, 57, 26});
inline constexpr LayoutRect kL4 = Within(kGroupBox1, {208, 151, 63, 16});
inline constexpr LayoutRect kSy2 = Within(kGroupBox1, {319, 147, 57, 26});
