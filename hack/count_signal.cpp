/*
 * Turns SIGUSR1 into readable data: the constructor blocks it and opens a signalfd, Take() drains
 * that, and the destructor undoes both.
 */
#include "hack/count_signal.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

sigset_t CountSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGUSR1);
  return set;
}

}  // namespace

CountSignal::CountSignal() {
  const sigset_t set = CountSignalSet();
  // Threads started later inherit this mask; an earlier one could still receive the signal and end
  // the process.
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) throw std::runtime_error("cannot block SIGUSR1");
  descriptor_ = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (descriptor_ < 0) {
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    throw std::runtime_error("cannot make a descriptor for SIGUSR1");
  }
}

// A signal still pending would end the process once unblocked: ignoring it discards it.
CountSignal::~CountSignal() {
  close(descriptor_);
  std::signal(SIGUSR1, SIG_IGN);
  const sigset_t set = CountSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::signal(SIGUSR1, SIG_DFL);
}

bool CountSignal::Take() const {
  signalfd_siginfo info{};
  bool arrived = false;
  while (read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) arrived = true;
  return arrived;
}
