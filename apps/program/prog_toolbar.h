// The toolbar buttons of the Program windows: bitmap buttons (type 12, style
// 0x8000) with our own label pictures, appended in order.
#pragma once

#include <cstddef>
#include <cstdint>

class PegThing;

struct ProgToolButton {
  uint16_t id;
  const char* label;  // up to four characters of the label pictures' font
};

void FillProgToolbar(PegThing* toolbar, const ProgToolButton* buttons, size_t count);
