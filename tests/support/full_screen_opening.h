#pragma once

#include <chrono>

#include "core/grace_count.h"
#include "hosting/full_screen_form.h"
#include "support/message_pump.h"

// Creates and shows `form` as the application does, counting its closes in `closes`, then forgets
// what its appearance under a still cursor may have counted.
inline void OpenAsTheApplicationDoes(TfrmFullScreen& form, int& closes) {
  form.Create();
  form.SetClosedHook([&closes] { ++closes; });
  form.Show();
  PumpMessagesFor(std::chrono::milliseconds(50));
  form.GraceCount = kGraceCount;
}
