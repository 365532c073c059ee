#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/handoff.h"

// What every Handoff must do, instantiated for each implementation with
// INSTANTIATE_TYPED_TEST_SUITE_P(Name, HandoffConformance, TheHandoffType).
template <class T>
class HandoffConformance : public ::testing::Test {
 protected:
  T handoff;
};

TYPED_TEST_SUITE_P(HandoffConformance);

TYPED_TEST_P(HandoffConformance, AWordGivenBeforeTheWaitIsKept) {
  this->handoff.Give();
  this->handoff.Wait();  // returns at once; a lost word would hang the test here
  SUCCEED();
}

TYPED_TEST_P(HandoffConformance, TheWaiterWaitsUntilTheWordIsGiven) {
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    this->handoff.Wait();
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned) << "Wait returned before Give";
  this->handoff.Give();
  waiter.join();
  EXPECT_TRUE(returned);
}

// Two threads answering each other, as a worker and the main thread do once a frame: no word is
// lost, none is taken twice, and what was written before a Give is seen after the Wait.
TYPED_TEST_P(HandoffConformance, ThousandsOfAnswersBackAndForthLoseNone) {
  constexpr int kRounds = 5000;
  TypeParam reply;
  int shared = 0;  // written by each side only between its Wait and its Give
  std::thread other([&] {
    for (int round = 0; round < kRounds; ++round) {
      this->handoff.Wait();
      ++shared;
      reply.Give();
    }
  });
  int mismatches = 0;
  for (int round = 0; round < kRounds; ++round) {
    this->handoff.Give();
    reply.Wait();
    if (shared != round + 1) ++mismatches;
  }
  other.join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(shared, kRounds);
}

REGISTER_TYPED_TEST_SUITE_P(HandoffConformance, AWordGivenBeforeTheWaitIsKept, TheWaiterWaitsUntilTheWordIsGiven,
                            ThousandsOfAnswersBackAndForthLoseNone);
