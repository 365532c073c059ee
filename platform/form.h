#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/unique_window.h"

// The base of the program's forms: a top-level window of its own (never owned by a hidden
// application window) that belongs to this object.
//
// Creation is two-phase, so that overrides run: Create() runs FormCreate (the form is set up, no
// window yet), then fills the creation parameters (FillCreateParams, which descendants extend) and
// creates the window. Each message goes first to HandleFormMessage, the form's own handlers by
// message number; what that does not handle goes to the control that sent it (a notification, see
// Control::Reflect), becomes one of the events below, or gets the default processing.
class Form {
 public:
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  void Create();
  // Shows the window and runs FormShow.
  void Show();
  // Runs FormClose and then the closed hook (the application ends its main loop for the main form).
  // The window stays until the object is destroyed.
  void Close();

  HWND Handle() const { return window_.get(); }
  // Position and size in screen pixels; before the window exists they are kept for its creation.
  void SetBounds(int left, int top, int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetCaption(std::string caption);
  const std::string& Caption() const { return caption_; }

  void SetClosedHook(std::function<void()> hook) { closedHook_ = std::move(hook); }

  // Lets a form take messages before the main loop dispatches them (dialog keyboard handling).
  virtual bool PreTranslateMessage(MSG&) { return false; }

  // Used by the window procedure.
  void AttachHandle(HWND window) { window_.reset(window); }
  void DetachHandle() { static_cast<void>(window_.release()); }  // the window is going already
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  Form() = default;

  struct CreateParams {
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // the owner of a top-level window
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    const char* className = "TidewispForm";  // one class per form type: the class style goes with it
    UINT classStyle = CS_HREDRAW | CS_VREDRAW;
    HBRUSH background = nullptr;
    // A dialog: the window class reserves the dialog's extra bytes and the default processing is
    // the system's dialog processing (DefDlgProc): the dialog keyboard through IsDialogMessage with
    // the default button following the focus, and the focus kept while another window is active.
    bool dialog = false;
  };
  // The hook that fills in the parameters for creating the window. An override calls the base first.
  virtual void FillCreateParams(CreateParams& params);
  // Sizes the window so that its client area is `clientWidth` by `clientHeight` with the style that
  // `params` holds, and places it in the middle of the screen. For FillCreateParams overrides.
  static void CentreOnScreen(CreateParams& params, int clientWidth, int clientHeight);

  // Events, all on the main thread; the base versions do nothing.
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormPaint() {}
  virtual void FormClose() {}
  virtual void FormMouseDown() {}
  virtual void FormMouseMove() {}
  virtual void FormMouseUp() {}

  // The form's own message handlers by number. Returns the message's result when handled;
  // nullopt lets the base turn it into an event or give it the default processing.
  virtual std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void PaintWithoutDrawing();

  UniqueWindow window_;  // destroyed with the form
  bool dialog_ = false;
  std::string caption_;
  int left_ = CW_USEDEFAULT;
  int top_ = CW_USEDEFAULT;
  int width_ = CW_USEDEFAULT;
  int height_ = CW_USEDEFAULT;
  std::function<void()> closedHook_;
};
