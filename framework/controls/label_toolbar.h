// Toolbar buttons with our own label pictures (toolbar_label_picture.h):
// bitmap buttons of type 12, style 0x8000, appended in order to a window's
// toolbar.
#pragma once

#include <cstddef>
#include <cstdint>

class PegThing;

struct LabelToolButton {
  uint16_t id;
  const char* label;  // up to four characters of the label pictures' font
};

// Appends the buttons; nothing when the toolbar already holds the first
// (the frame set the window up again without a new toolbar).
void FillLabelToolbar(PegThing* toolbar, const LabelToolButton* buttons, size_t count);
