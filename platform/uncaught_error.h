#pragma once

#include <exception>
#include <functional>
#include <string>

// The one place an error that nothing else handled ends up: one that ended an animation's run, or
// one that escaped a window procedure. The installed handler decides what happens; the product's
// shows the error in a message box titled with the application's title and ends the process with
// exit status 1. Tests install one that records instead. Main thread only.
using UncaughtErrorHandler = std::function<void(std::exception_ptr)>;

// Installs `handler` and returns the one it replaces.
UncaughtErrorHandler SetUncaughtErrorHandler(UncaughtErrorHandler handler);
// Runs every registered preparation (newest first), then the handler.
void ReportUncaughtError(std::exception_ptr error);

// While it lives, `prepare` runs before an uncaught error is reported: a window that covers the
// screen steps aside and puts back what it changed in the system (cursor, screen-saver flag), so the
// report is seen and nothing is left behind when the process ends. Main thread only; objects of this
// type must be destroyed in the reverse order of their creation.
class ErrorReportPreparation {
 public:
  explicit ErrorReportPreparation(std::function<void()> prepare);
  ~ErrorReportPreparation();
  ErrorReportPreparation(const ErrorReportPreparation&) = delete;
  ErrorReportPreparation& operator=(const ErrorReportPreparation&) = delete;

 private:
  std::function<void()> prepare_;
};

// The text an error is shown with: what() of a standard exception, else a generic text.
std::string DescribeError(std::exception_ptr error);
