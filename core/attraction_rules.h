#pragma once

#include <cstdint>

// A stored attraction ("MaxDistX", "MaxDistY") divides the wave's per-point angle step. The dialog
// stores only 1 to 1000, but the store may hold anything. The dialog and the engine mend a stored
// value differently, on purpose: the dialog brings the value into a field the user edits and
// stores again, while the engine draws what is stored and only has to avoid dividing by zero.

// The attraction that stands in for one that cannot be used.
inline constexpr std::int32_t kAttractionInPlaceOfNone = 5;

// The dialog, after a complete read: 0 or less shows as 5 rather than as the field's minimum.
constexpr std::int32_t AttractionShownByDialog(std::int32_t stored) {
  return stored <= 0 ? kAttractionInPlaceOfNone : stored;
}

// The engine: only 0 is replaced, as the dialog would show it; a negative attraction is drawn as
// stored (it mirrors the step along the chain).
constexpr std::int32_t AttractionDrawnByEngine(std::int32_t stored) {
  return stored == 0 ? kAttractionInPlaceOfNone : stored;
}
