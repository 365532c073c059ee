/*
 * Calls the host with a fresh Application and passes whatever it throws to ReportUncaughtError.
 */
#include "startup/error_reporting_run.h"

#include <exception>

#include "platform/uncaught_error.h"

int RunReportingErrors(const std::function<void(Application&)>& host) {
  Application application;
  try {
    host(application);
  } catch (...) {
    ReportUncaughtError(std::current_exception());
  }
  return 0;
}
