/*
 * Sets two rules for the same stored attraction side by side: for -7 the dialog shows 5, while the
 * engine draws with -7.
 */
#include "core/attraction_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(AttractionRules, TheDialogMendsEveryValueBelowOneTheEngineOnlyZero) {
  const struct {
    // The first row writes the smallest value as a difference because 2147483648 does not fit a
    // 32-bit int.
    std::int32_t stored;
    std::int32_t shownByDialog;
    std::int32_t drawnByEngine;
  } cases[] = {
      {-2147483647 - 1, 5, -2147483647 - 1},
      {-7, 5, -7},
      {-1, 5, -1},
      {0, 5, 5},
      {1, 1, 1},
      {5, 5, 5},
      {440, 440, 440},
      {1000, 1000, 1000},
      {5000, 5000, 5000},  // the field, not this rule, brings it down to 1000
  };
  for (const auto& test : cases) {
    SCOPED_TRACE("stored " + std::to_string(test.stored));
    EXPECT_EQ(AttractionShownByDialog(test.stored), test.shownByDialog);
    EXPECT_EQ(AttractionDrawnByEngine(test.stored), test.drawnByEngine);
  }
}

}  // namespace
