/*
 * Prints one line from the wall time since `started` and the processor time of the whole process,
 * all its threads included.
 */
#include "hack/frame_report.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6; }

}  // namespace

void PrintFrameReport(std::chrono::steady_clock::time_point started, std::int64_t frames, const std::string& shownBy,
                      std::int64_t pictures) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User plus system time; with several busy threads the share per second can exceed 1.
  const double processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  std::printf("frames %lld in %.2f s: %.1f per second; processor %.2f s: %.3f s per second; %s; shown %lld\n",
              static_cast<long long>(frames), seconds, static_cast<double>(frames) / seconds, processor,
              processor / seconds, shownBy.c_str(), static_cast<long long>(pictures));
  // Output to a pipe or file is buffered, so without this the line could appear late.
  std::fflush(stdout);
}
