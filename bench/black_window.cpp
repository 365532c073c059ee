// The yardstick for the saver's start-up: the least a Win32 program does to put a black top-most
// window over the screen, or with "/p <window>" a black child window into that window. A key or
// WM_CLOSE closes it.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

LRESULT CALLBACK BlackWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The window named by "/p <decimal handle>", or none.
HWND ParentNamedIn(const char* commandLine) {
  if (std::strncmp(commandLine, "/p ", 3) != 0) return nullptr;
  const auto value = static_cast<std::intptr_t>(std::strtoll(commandLine + 3, nullptr, 10));
  return reinterpret_cast<HWND>(value);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = BlackWindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = "TidewispBenchBlackWindow";
  if (RegisterClassA(&windowClass) == 0) return 1;
  const HWND parent = ParentNamedIn(commandLine);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (parent != nullptr) GetClientRect(parent, &area);
  const DWORD exStyle = parent != nullptr ? 0 : WS_EX_TOPMOST;
  const DWORD style = (parent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
  if (CreateWindowExA(exStyle, windowClass.lpszClassName, "Black", style, 0, 0, area.right, area.bottom, parent,
                      nullptr, instance, nullptr) == nullptr) {
    return 1;
  }
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
