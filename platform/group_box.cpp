/*
 * Builds the frame from the BUTTON class, clipped around overlapping siblings.
 */
#include "platform/group_box.h"

GroupBox::GroupBox() : Control("BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS) {}
