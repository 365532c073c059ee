#pragma once

#include "platform/control.h"

// A frame with a caption around a group of controls. The controls are its siblings, placed inside
// its rectangle; make it after them, so that it lies beneath them and draws around them.
class GroupBox final : public Control {
 public:
  GroupBox();
};
