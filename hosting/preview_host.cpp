#include "hosting/preview_host.h"

#include "hosting/animation_stage.h"
#include "platform/window_class.h"
#include "wave/saver_thread.h"

namespace {

constexpr const char* kPreviewClassName = "Corvina2ScreenSaverPreview";
constexpr const char* kPreviewTitle = "Lumenbox";
constexpr DWORD kPreviewStyle = WS_CHILD | WS_VISIBLE | WS_DISABLED;  // 0x58000000: shown, takes no input

void RegisterPreviewClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_PARENTDC;  // drawing is clipped by the parent, not by the child
  windowClass.lpfnWndProc = PreviewWndProc;
  windowClass.hInstance = ProgramInstance();
  windowClass.lpszClassName = kPreviewClassName;
  RegisterWindowClass(windowClass);  // a failure shows as a failed CreateWindowEx below
}

void ServeUntilQuit() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

void RunPreview(HWND parent, SettingsStore& settings) {
  RegisterPreviewClass();
  RECT parentRect{};
  if (!GetWindowRect(parent, &parentRect)) return;  // no such window: nothing to play in
  const int width = parentRect.right - parentRect.left;
  const int height = parentRect.bottom - parentRect.top;
  const HWND child = CreateWindowExA(0, kPreviewClassName, kPreviewTitle, kPreviewStyle, 0, 0, width, height, parent,
                                     nullptr, ProgramInstance(), nullptr);
  if (child == nullptr) return;  // the parent went away meanwhile; never fall back to the screen

  AnimationStage stage(child, width, height);
  const SaverThreadRef animation = stage.Start<TSaverThread>(settings);
  ServeUntilQuit();
  animation.Terminate();
}  // the stage waits for the animation's run to end before it releases its surface
