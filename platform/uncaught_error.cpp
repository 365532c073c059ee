#include "platform/uncaught_error.h"

#include <stdexcept>
#include <utility>

namespace {

UncaughtErrorHandler& InstalledHandler() {
  static UncaughtErrorHandler handler;
  return handler;
}

}  // namespace

UncaughtErrorHandler SetUncaughtErrorHandler(UncaughtErrorHandler handler) {
  return std::exchange(InstalledHandler(), std::move(handler));
}

void ReportUncaughtError(std::exception_ptr error) {
  if (const UncaughtErrorHandler& handler = InstalledHandler()) {
    handler(std::move(error));
    return;
  }
  std::terminate();  // nobody installed a handler: there is no sound way on
}

std::string DescribeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return "An unknown error occurred.";
  }
}
