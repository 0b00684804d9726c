// Our own pictures of the applications' toolbar buttons and drop-down items:
// each a short label in a small block font, drawn in code as one-bit
// pictures.
#pragma once

struct PegBitmap;

// The picture of a label of up to four characters from "0-9 A-Z . = + -";
// the same label answers the same picture for the life of the program.
PegBitmap* ToolbarLabelPicture(const char* label);
