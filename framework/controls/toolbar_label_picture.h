// Our own toolbar pictures: a short label in a small block font, drawn in
// code as a one-bit picture (the applications' action buttons and their
// drop-down items).
#pragma once

struct PegBitmap;

// The picture of a label of up to four printable ASCII characters (a blank
// leaves its place empty);
// the same label answers the same picture for the life of the program.
PegBitmap* ToolbarLabelPicture(const char* label);
