/*
 * Checks the ownership rules of UniqueHandle with plain integers as handles. NumberTraits::Close
 * appends to `closed`, so a test can read off which handles were closed, how often and in what
 * order.
 */
#include "platform/unique_handle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Handles are small numbers, 0 the invalid one; every close is logged.
std::vector<int> closed;

struct NumberTraits {
  using Handle = int;
  static constexpr Handle Invalid() noexcept { return 0; }
  static void Close(Handle handle) noexcept { closed.push_back(handle); }
};
using Owner = UniqueHandle<NumberTraits>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  // The log is shared by all tests here, so each one has to start by emptying it.
  UniqueHandleTest() { closed.clear(); }
};

TEST_F(UniqueHandleTest, ClosesWhatItOwnsExactlyOnceWhateverWayItGoes) {
  {
    Owner first(1);
    Owner second(2);
    Owner third(3);
    second = std::move(first);  // closes 2, takes 1
    EXPECT_FALSE(first);
    Owner moved(std::move(third));
    EXPECT_EQ(moved.get(), 3);
    moved.reset(4);  // closes 3
    EXPECT_EQ(moved.release(), 4);  // never closed
    Owner& alias = second;
    second = std::move(alias);  // a move onto itself keeps the handle
    EXPECT_EQ(second.get(), 1);
  }
  // The assignment closed 2, reset closed 3, and 1 went when `second` left the scope. The emptied
  // `first` and `third` add nothing, nor does the released 4.
  EXPECT_EQ(closed, (std::vector<int>{2, 3, 1}));
}

TEST_F(UniqueHandleTest, AnEmptyOwnerClosesNothingAndOrThrowNamesTheCall) {
  { const Owner empty; }
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(OrThrow(Owner(5), "Open").get(), 5);
  try {
    static_cast<void>(OrThrow(Owner(), "OpenSomething"));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "OpenSomething failed.");
  }
}

}  // namespace
