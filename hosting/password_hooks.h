#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The system's screen-saver password facilities. The saver keeps no password of its own: a per-user
// registry flag tells whether there is one, PASSWORD.CPL asks for it and verifies it, MPR.DLL lets
// the user change it. Each function loads its library (or opens its key) and releases it again;
// every failure is silent. Main thread only: the verifier and the changer show modal dialogs whose
// own message loops serve the thread's queue while they are open.

enum TPasswordVerdict {
  pvAccepted,     // the verifier accepted the password
  pvRefused,      // the verifier did not accept it
  pvUnavailable,  // the verifier library cannot be loaded, or it lacks the entry point
};

// Where the current user's flag lives, under HKEY_CURRENT_USER.
inline constexpr std::string_view kPasswordFlagKeyPath = "Control Panel\\desktop";
inline constexpr std::string_view kPasswordFlagValueName = "ScreenSaveUsePassword";

// The full path of the file `name` in the system directory; the bare name when the system directory
// cannot be had.
std::string SystemLibraryPath(std::string_view name);

// Whether the current user has a screen-saver password: the flag is a REG_DWORD other than 0.
// A missing key or value, or a value of any other type or size, counts as no password. Read afresh
// at every call; the key is never created.
bool PasswordIsSet();
// The same rule for the flag in the key `keyPath` under `root`.
bool PasswordFlagIsSet(HKEY root, std::string_view keyPath);

// Has PASSWORD.CPL ask for the password, with `window` as the owner of its dialog; returns when the
// dialog has closed.
TPasswordVerdict VerifyPassword(HWND window);
// The same with the verifier library at the full path `libraryPath`.
TPasswordVerdict VerifyPasswordWith(const std::string& libraryPath, HWND window);

// Has MPR.DLL show the system's dialog for changing the screen-saver password, owned by `owner`;
// returns when it has closed. Nothing happens when the library or its entry point is missing.
void ChangePassword(HWND owner);
// The same with the changer library at the full path `libraryPath`.
void ChangePasswordWith(const std::string& libraryPath, HWND owner);
