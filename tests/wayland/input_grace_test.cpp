// The rule by which input ends the saver, counted across outputs and seats.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "wayland/input_grace.h"

namespace {

using Input = InputGrace::Input;
using std::chrono::milliseconds;

struct Event {
  // Counted from the start time handed to InputGrace, and listed in ascending order within a case.
  int atMilliseconds;
  Input input;
};

// A press ends it by itself, while motions and button releases share one count that a tick clears.
// Six in one interval are tolerated and the seventh ends it, so four releases mixed with three
// motions are enough.
TEST(InputGrace, PressesEndItAtOnceAndMotionsOnlyPastSixBetweenTicks) {
  static const struct {
    const char* name;
    // No tick is ever delivered: the rule has to derive them from the event times. With ticks 2000
    // ms apart, six motions up to 6 and six from 2001 fall into different intervals. In the phase
    // case, 2000 opens a new interval, and the motions from 2000 to 3999 make seven. After a
    // silence until 9000, several ticks have passed at once and the count starts again from zero.
    std::vector<Event> events;
    bool ends;
  } cases[] = {
      {"a key", {{10, Input::kKeyPressed}}, true},
      {"a button", {{10, Input::kButtonPressed}}, true},
      {"a touch", {{10, Input::kTouchDown}}, true},
      {"six motions", {{1, Input::kPointerMotion}, {2, Input::kPointerMotion}, {3, Input::kPointerMotion},
                       {4, Input::kPointerMotion}, {5, Input::kPointerMotion}, {6, Input::kPointerMotion}}, false},
      {"seven motions", {{1, Input::kPointerMotion}, {2, Input::kPointerMotion}, {3, Input::kPointerMotion},
                         {4, Input::kPointerMotion}, {5, Input::kPointerMotion}, {6, Input::kPointerMotion},
                         {7, Input::kPointerMotion}}, true},
      {"button releases count as motions", {{1, Input::kButtonReleased}, {2, Input::kPointerMotion},
                                            {3, Input::kButtonReleased}, {4, Input::kPointerMotion},
                                            {5, Input::kButtonReleased}, {6, Input::kPointerMotion},
                                            {7, Input::kButtonReleased}}, true},
      {"a tick between six and six", {{1, Input::kPointerMotion}, {2, Input::kPointerMotion}, {3, Input::kPointerMotion},
                                      {4, Input::kPointerMotion}, {5, Input::kPointerMotion}, {6, Input::kPointerMotion},
                                      {2001, Input::kPointerMotion}, {2002, Input::kPointerMotion},
                                      {2003, Input::kPointerMotion}, {2004, Input::kPointerMotion},
                                      {2005, Input::kPointerMotion}, {2006, Input::kPointerMotion}}, false},
      {"the ticks keep their phase: seven between 1999 and 3999",
       {{1999, Input::kPointerMotion}, {2000, Input::kPointerMotion}, {2500, Input::kPointerMotion},
        {3000, Input::kPointerMotion}, {3500, Input::kPointerMotion}, {3900, Input::kPointerMotion},
        {3950, Input::kPointerMotion}, {3999, Input::kPointerMotion}}, true},
      {"six after many ticks", {{1, Input::kPointerMotion}, {2, Input::kPointerMotion}, {3, Input::kPointerMotion},
                                {4, Input::kPointerMotion}, {5, Input::kPointerMotion}, {6, Input::kPointerMotion},
                                {9000, Input::kPointerMotion}, {9001, Input::kPointerMotion}, {9002, Input::kPointerMotion},
                                {9003, Input::kPointerMotion}, {9004, Input::kPointerMotion}, {9005, Input::kPointerMotion}}, false},
  };
  // An arbitrary origin: the test never reads the real clock, so intervals of seconds are checked
  // without waiting.
  const InputGrace::Clock::time_point start{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, as the count and the phase of the ticks would otherwise carry
    // over.
    InputGrace grace(start);
    for (const Event& event : c.events) grace.Take(event.input, start + milliseconds(event.atMilliseconds));
    // Asked only after the last event, so a case shows whether the sequence ends the saver, not
    // which event did it.
    EXPECT_EQ(grace.Ends(), c.ends);
  }
}

}  // namespace
