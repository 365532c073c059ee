#pragma once

#include <windows.h>

#include "core/settings_store.h"

// Plays the wave inside the display settings' preview box `parent` until that box goes away: a
// disabled child window of class "Corvina2ScreenSaverPreview" with its own message loop. Returns at
// once, drawing nothing, when `parent` names no window.
void RunPreview(HWND parent, SettingsStore& settings);

// The preview child's window procedure.
LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
