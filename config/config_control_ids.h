#pragma once

#include <windows.h>

// The control IDs of the configuration dialog. Other programs find its controls by them (the
// end-to-end tests do), so they are part of what the dialog shows the outside. The buttons that
// close the dialog take the system's IDs, which the dialog keyboard sends for Enter and Esc.
inline constexpr int kButOKId = IDOK;
inline constexpr int kButCancelId = IDCANCEL;
inline constexpr int kAboutButtonId = 100;

// The fields.
inline constexpr int kMF1Id = 101;
inline constexpr int kMF2Id = 102;
inline constexpr int kAXId = 103;
inline constexpr int kAYId = 104;
inline constexpr int kSx1Id = 105;
inline constexpr int kSx2Id = 106;
inline constexpr int kSy1Id = 107;
inline constexpr int kSy2Id = 108;
inline constexpr int kSpeedBarId = 109;
inline constexpr int kNPointsId = 110;
inline constexpr int kDrawingTypeId = 111;
inline constexpr int kComboBox1Id = 112;

// The labels and the group boxes.
inline constexpr int kLabel1Id = 120;
inline constexpr int kLabel6Id = 121;
inline constexpr int kLabel7Id = 122;
inline constexpr int kLabbId = 123;
inline constexpr int kLabel28Id = 124;
inline constexpr int kLabel21Id = 125;
inline constexpr int kLabel26Id = 126;
inline constexpr int kLabel27Id = 127;
inline constexpr int kS1Id = 128;
inline constexpr int kS2Id = 129;
inline constexpr int kL3Id = 130;
inline constexpr int kL4Id = 131;
inline constexpr int kGroupBox2Id = 140;
inline constexpr int kGroupBox1Id = 141;
