/*
 * One handler for SIGTERM and SIGINT sets a flag and writes to a pipe, both at file level since a
 * handler receives no object; the flag is never cleared.
 */
#include "hack/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

volatile std::sig_atomic_t gArrived = 0;
int gPipe[2] = {-1, -1};

void OnStopSignal(int) {
  gArrived = 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);  // a full pipe already wakes
}

}  // namespace

StopSignals::StopSignals() {
  // Made before the handlers are installed, so they never write to descriptor -1.
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe for the stop signals");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

StopSignals::~StopSignals() {
  // Default actions come back before the pipe closes.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  close(gPipe[0]);
  close(gPipe[1]);
}

int StopSignals::WakeDescriptor() const { return gPipe[0]; }

bool StopSignals::Arrived() const { return gArrived != 0; }
