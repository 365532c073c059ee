#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// A window of a class of the test's own, registered on first use with `procedure` and `classStyle`.
inline HWND CreateTestWindow(const char* className, WNDPROC procedure, DWORD style, int left, int top, int width,
                             int height, HWND parent = nullptr, const char* title = "", UINT classStyle = 0) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassExA(&windowClass);  // fails harmlessly when already registered
  return CreateWindowExA(0, className, title, style, left, top, width, height, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A plain visible top-level window of the test's own, at the given screen position and outer size,
// destroyed with the object (or earlier with Destroy).
class TestWindow {
 public:
  TestWindow(int left, int top, int width, int height, const char* title = "Tidewisp test window") {
    window_ = CreateTestWindow("TidewispTestWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, left, top, width, height,
                               nullptr, title);
    if (window_ == nullptr) ADD_FAILURE() << "cannot create a test window: " << GetLastError();
  }
  ~TestWindow() { Destroy(); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return window_; }
  void Destroy() {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  }

 private:
  HWND window_ = nullptr;
};
