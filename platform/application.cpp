/*
 * Runs the main form's message loop and reports uncaught errors in a message box before ending the
 * process. The error handler captures this object, so the destructor puts the previous handler
 * back.
 */
#include "platform/application.h"

#include "platform/uncaught_error.h"

Application::Application()
    : previousHandler_(SetUncaughtErrorHandler([this](std::exception_ptr error) { ShowErrorAndExit(error); })) {}

Application::~Application() { SetUncaughtErrorHandler(std::move(previousHandler_)); }

int Application::MessageBox(const std::string& text, const char* caption, UINT flags, HWND owner) const {
  return ::MessageBoxA(owner, text.c_str(), caption != nullptr ? caption : title_.c_str(), flags);
}

void Application::Run(Form& mainForm) {
  mainForm.SetClosedHook([] { PostQuitMessage(0); });
  mainForm.Show();
  MSG message{};
  // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // The form sees each message first; one it consumes is neither translated nor dispatched.
    if (mainForm.PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  mainForm.SetClosedHook(nullptr);
}

void Application::ShowErrorAndExit(std::exception_ptr error) const {
  MessageBox(DescribeError(error), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  ExitProcess(1);
}
