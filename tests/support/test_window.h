#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// A plain visible top-level window of the test's own, at the given screen position and outer size,
// destroyed with the object (or earlier with Destroy).
class TestWindow {
 public:
  TestWindow(int left, int top, int width, int height, const char* title = "Tidewisp test window") {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TidewispTestWindow";
    RegisterClassExA(&windowClass);  // fails harmlessly when already registered
    window_ = CreateWindowExA(0, "TidewispTestWindow", title, WS_POPUP | WS_VISIBLE, left, top, width, height,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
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
