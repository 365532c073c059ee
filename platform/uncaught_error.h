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
void ReportUncaughtError(std::exception_ptr error);

// The text an error is shown with: what() of a standard exception, else a generic text.
std::string DescribeError(std::exception_ptr error);
