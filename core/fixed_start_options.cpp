/*
 * Reads a fixed start from option text into the caller's FixedStart. The option callbacks hold
 * `start` by reference, so it must outlive any parsing that can run them.
 */
#include "core/fixed_start_options.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "core/parse_whole.h"

std::optional<std::array<double, 4>> ParseStartFactors(std::string_view text) {
  std::array<double, 4> factors{};
  std::string_view rest = text;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const auto comma = rest.find(',');
    const bool last = i + 1 == factors.size();
    // The comma must be missing at the fourth number and nowhere else: "1,1,1" fails at the third,
    // "1,1,1,1,1" at the fourth. Passing this check also guarantees that there is a comma to step
    // over below.
    if (!ParseWhole(rest.substr(0, comma), factors[i]) || (comma == std::string_view::npos) != last) return std::nullopt;
    if (!last) rest.remove_prefix(comma + 1);
  }
  return factors;
}

void AddFixedStartOptions(ProgramOptions& options, FixedStart& start) {
  options.AddValue("seed", "S", "seed of the random start (default: the clock, as the saver seeds)",
                   [&start](const std::string& text) {
                     start.seed = static_cast<std::uint32_t>(
                         WholeNumberIn(text, 0, std::numeric_limits<std::uint32_t>::max()));
                   });
  options.AddValue("start-factors", "X1,Y1,X2,Y2",
                   "put in these start factors FrqX1, FrqY1, FrqX2, FrqY2 instead of drawing them;\n"
                   "1,1,1,1 at 640x480 is the reference figure",
                   [&start](const std::string& text) {
                     // Assigned before the test, so refused text also clears factors set earlier,
                     // and then the exception carries the message.
                     start.startFactors = ParseStartFactors(text);
                     if (!start.startFactors) {
                       throw std::invalid_argument("'" + text + "' is not four numbers X1,Y1,X2,Y2, e.g. 1,1,1,1");
                     }
                   });
}
