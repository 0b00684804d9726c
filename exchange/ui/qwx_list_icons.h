// The exchange views' eleven 16 x 16 icons, drawn from our own artwork by
// image index (the objects' GetIconIndex): closed and open folder, the
// handhelds root, the computer, flash and memory images (the state file),
// two kinds of plain file, an add-in, exported data, and the alias mark
// laid over a row's icon.
#pragma once

#include <cstdint>

class PegThing;

constexpr int kListIconAliasOverlay = 10;
constexpr int kListIconCount = 11;

// Draws the icon with its top-left at (x, y) on the screen; a pale icon
// (an object that is cut) is drawn in grey. Unknown indexes draw nothing.
void DrawListIcon(PegThing* caller, int index, int x, int y, bool pale);
