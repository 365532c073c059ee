#pragma once

#include <exception>
#include <utility>

#include "platform/uncaught_error.h"

// While it exists, keeps the first error that reaches the uncaught-error handler (an animation's
// run ended by an error) instead of the product's message box and exit; Rethrow hands it on.
class RecordedErrors {
 public:
  RecordedErrors()
      : previous_(SetUncaughtErrorHandler([this](std::exception_ptr error) {
          if (!first_) first_ = std::move(error);
        })) {}
  ~RecordedErrors() { SetUncaughtErrorHandler(std::move(previous_)); }
  RecordedErrors(const RecordedErrors&) = delete;
  RecordedErrors& operator=(const RecordedErrors&) = delete;

  void Rethrow() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  UncaughtErrorHandler previous_;
  std::exception_ptr first_;
};
