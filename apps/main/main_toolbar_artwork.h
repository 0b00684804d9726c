// Our own pictures of the Main toolbar: its four action buttons and the
// items of the Base-N and window drop-downs, each a short label in a small
// block font, drawn in code as one-bit pictures.
#pragma once

struct PegBitmap;

// The picture of a label of up to four characters from "0-9 A-Z . = + -";
// the same label answers the same picture for the life of the program.
PegBitmap* MainToolbarPicture(const char* label);
