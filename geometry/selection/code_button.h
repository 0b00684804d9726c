// The measurement box's code button: a drop-down of one 29 x 24 one-bit icon
// per measurement code a selection offers, at the module window's fixed
// button rectangle. The icons are drawn once, black on white, and kept for
// the program's run.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class QVDropDownButton;
struct PegBitmap;

namespace geomsel {

constexpr int kCodeIconWidth = 29;
constexpr int kCodeIconHeight = 24;

// The button rectangle the module window's toolbar sets (shared by every
// selection).
PegRect& CodeButtonRect();
// The icon of a code (2060 as a triangle for polygons, as a circle else);
// null for a code without one.
const PegBitmap* CodeIcon(uint16_t code, bool polygon);
// The codes of a kind's button from the kind table, ended by 0 (none: an
// empty list).
const uint16_t* CodeButtonItemsOfKind(uint32_t kind);
// A new button over the codes (ended by 0); null when there is none.
QVDropDownButton* CreateCodeButtonFor(const uint16_t* codes, bool polygon);

}  // namespace geomsel
