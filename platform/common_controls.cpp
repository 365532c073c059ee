/*
 * Has the system register the track bar and up-down control classes, and throws if that fails.
 */
#include "platform/common_controls.h"

#include <windows.h>

#include <commctrl.h>

#include <stdexcept>

void InitialiseCommonControls() {
  INITCOMMONCONTROLSEX classes{};
  classes.dwSize = sizeof classes;
  classes.dwICC = ICC_BAR_CLASSES | ICC_UPDOWN_CLASS;
  if (InitCommonControlsEx(&classes) == FALSE) throw std::runtime_error("Cannot initialise the common controls.");
}
