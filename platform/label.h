#pragma once

#include "platform/control.h"

// A line of static text. It never wraps, and its width follows its text: when the window is made,
// whenever the text changes and when it is placed anew, the label becomes as wide as its text in its
// font, so no text is cut whatever the font turns out to be.
class Label final : public Control {
 public:
  Label();

 protected:
  void WindowCreated() override { FitToText(); }
  void TextChanged() override { FitToText(); }
  void Placed(const ControlBounds&) override { FitToText(); }

 private:
  void FitToText();
};
