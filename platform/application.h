#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "platform/form.h"
#include "platform/uncaught_error.h"

// The program's application object: its title, its message box, the main loop that runs until the
// main form closes, and the handler for uncaught errors. It makes no window of its own.
class Application {
 public:
  // Installs the product's uncaught-error handler (message box, exit status 1) for its lifetime.
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void SetTitle(std::string title) { title_ = std::move(title); }

  // A message box with `caption`, or the application's title when `caption` is null. With an
  // `owner`, the box belongs to that window, which takes no input while the box is open.
  int MessageBox(const std::string& text, const char* caption, UINT flags, HWND owner = nullptr) const;

  // Shows `mainForm` and serves messages until it has closed.
  void Run(Form& mainForm);

  // Shows `error` in a message box titled with the application's title and ends the process with
  // exit status 1.
  void ShowErrorAndExit(std::exception_ptr error) const;

 private:
  std::string title_;
  UncaughtErrorHandler previousHandler_;
};
