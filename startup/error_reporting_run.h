#pragma once

#include <functional>

#include "platform/application.h"

// Runs `host` with the program's application object, so that every error nothing else handled ends
// the same way: shown in a message box titled with the application's title, then exit status 1. That
// covers an error that escapes a window procedure or ends an animation (the application's handler)
// and one that escapes `host` itself (a window that cannot be made, a frame buffer that cannot be
// had); the forms `host` made have put the system back on their way out by then. Returns 0 when the
// host returns.
int RunReportingErrors(const std::function<void(Application&)>& host);
