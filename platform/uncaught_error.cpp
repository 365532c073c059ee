/*
 * Keeps one handler and a list of preparations, and brings them together when an error is
 * reported. ErrorReportPreparation objects add and remove their own entries; a report runs those
 * entries first, then hands the error to the handler.
 */
#include "platform/uncaught_error.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

UncaughtErrorHandler& InstalledHandler() {
  static UncaughtErrorHandler handler;
  return handler;
}

// Holds addresses of the `prepare_` members, not copies, so each entry must be removed before its
// object goes.
std::vector<const std::function<void()>*>& Preparations() {
  static std::vector<const std::function<void()>*> preparations;
  return preparations;
}

void RunPreparations() {
  const auto preparations = Preparations();  // a preparation may end the life of another
  for (auto it = preparations.rbegin(); it != preparations.rend(); ++it) (**it)();
}

}  // namespace

UncaughtErrorHandler SetUncaughtErrorHandler(UncaughtErrorHandler handler) {
  return std::exchange(InstalledHandler(), std::move(handler));
}

void ReportUncaughtError(std::exception_ptr error) {
  RunPreparations();
  // An empty std::function tests false, which leads to std::terminate below.
  if (const UncaughtErrorHandler& handler = InstalledHandler()) {
    handler(std::move(error));
    return;
  }
  std::terminate();  // nobody installed a handler: there is no sound way on
}

ErrorReportPreparation::ErrorReportPreparation(std::function<void()> prepare) : prepare_(std::move(prepare)) {
  Preparations().push_back(&prepare_);
}

// Finds its entry by address, so equal-looking preparations are not confused.
ErrorReportPreparation::~ErrorReportPreparation() { std::erase(Preparations(), &prepare_); }

std::string DescribeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return "An unknown error occurred.";
  }
}
