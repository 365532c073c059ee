/*
 * Makes the window behind a form object and turns its messages into virtual calls. Create passes
 * `this` to CreateWindowExA so that the window procedure can find the form, and HandleMessage then
 * offers each message to the form, to the controls and to the built-in cases in that order. The
 * stored bounds are first the request for creation and afterwards a copy of the window's real
 * place, refreshed by SetBounds and by WM_WINDOWPOSCHANGED.
 */
#include "platform/form.h"

#include <stdexcept>

#include "platform/control.h"
#include "platform/window_class.h"
#include "platform/window_procedure.h"

// The window goes first, while every member its last messages may reach still exists.
Form::~Form() { DestroyOwnedWindow(window_); }

void Form::Create() {
  FormCreate();
  CreateParams params;
  FillCreateParams(params);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = params.classStyle;
  windowClass.lpfnWndProc = OwnedWindowProc<Form>;
  windowClass.cbWndExtra = params.dialog ? DLGWINDOWEXTRA : 0;
  windowClass.hInstance = ProgramInstance();
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = params.background;
  windowClass.lpszClassName = params.className;
  if (!RegisterWindowClass(windowClass)) throw std::runtime_error("Cannot register the form's window class.");
  // Set before the window is made, because messages sent during CreateWindowExA can already reach
  // DefaultProcessing, which chooses the dialog procedure by this flag.
  dialog_ = params.dialog;
  if (CreateWindowExA(params.exStyle, params.className, caption_.c_str(), params.style, params.left, params.top,
                      params.width, params.height, params.parent, nullptr, ProgramInstance(), this) == nullptr) {
    throw std::runtime_error("Cannot create the form's window.");
  }
  // Replaces any CW_USEDEFAULT still stored with the place and size the system chose.
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  left_ = bounds.left;
  top_ = bounds.top;
  width_ = bounds.right - bounds.left;
  height_ = bounds.bottom - bounds.top;
}

void Form::FillCreateParams(CreateParams& params) {
  params.left = left_;
  params.top = top_;
  params.width = width_;
  params.height = height_;
}

void Form::CentreOnScreen(CreateParams& params, int clientWidth, int clientHeight) {
  // The rectangle grows outwards from the client area, so its left and top may turn negative. With
  // -8 and 408 around a client width of 400, the window is 416 wide, and on a 1920-pixel screen
  // its left edge lands at 752.
  RECT bounds{0, 0, clientWidth, clientHeight};
  if (AdjustWindowRectEx(&bounds, params.style, FALSE, params.exStyle) == FALSE) {
    throw std::runtime_error("Cannot size the form's window.");
  }
  params.width = bounds.right - bounds.left;
  params.height = bounds.bottom - bounds.top;
  params.left = (GetSystemMetrics(SM_CXSCREEN) - params.width) / 2;
  params.top = (GetSystemMetrics(SM_CYSCREEN) - params.height) / 2;
}

void Form::Show() {
  ShowWindow(Handle(), SW_SHOW);
  FormShow();
}

void Form::Close() {
  FormClose();
  if (closedHook_) closedHook_();
}

void Form::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (window_) SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (window_) SetWindowTextA(Handle(), caption_.c_str());
}

std::optional<LRESULT> Form::HandleFormMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

LRESULT Form::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
  if (dialog_) return DefDlgProcA(Handle(), message, wParam, lParam);
  return DefWindowProcA(Handle(), message, wParam, lParam);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto result = HandleFormMessage(message, wParam, lParam)) return *result;
  if (const auto result = Control::Reflect(message, wParam, lParam)) return *result;
  switch (message) {
    case WM_PAINT:
      PaintWithoutDrawing();
      return 0;
    // Answered here because the default processing would destroy the window, which has to last as
    // long as the form.
    case WM_CLOSE:
      Close();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      // With SWP_NOMOVE or SWP_NOSIZE set, the matching fields describe no change, so the stored
      // values stay.
      if ((position->flags & SWP_NOMOVE) == 0) {
        left_ = position->x;
        top_ = position->y;
      }
      if ((position->flags & SWP_NOSIZE) == 0) {
        width_ = position->cx;
        height_ = position->cy;
      }
      // The default processing is what sends WM_SIZE and WM_MOVE; without it a form's handlers
      // would not get them.
      return DefaultProcessing(message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      FormMouseDown();
      return message == WM_XBUTTONDOWN ? TRUE : 0;
    case WM_MOUSEMOVE:
      FormMouseMove();
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      FormMouseUp();
      return message == WM_XBUTTONUP ? TRUE : 0;
    default:
      return DefaultProcessing(message, wParam, lParam);
  }
}

// BeginPaint marks the window as painted even if FormPaint draws nothing; without it the system
// would keep sending WM_PAINT.
void Form::PaintWithoutDrawing() {
  PAINTSTRUCT paint{};
  BeginPaint(Handle(), &paint);
  FormPaint();
  EndPaint(Handle(), &paint);
}
