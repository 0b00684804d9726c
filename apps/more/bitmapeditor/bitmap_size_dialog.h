// The bitmap editor's size dialog ("New Bitmap", "Resize Bitmap"): a width
// and a height of 1 to 1000, and room on the heap for a picture of that
// size.
#pragma once

#include <cstdint>

// Runs the dialog titled with the message over the proposed size; true (the
// size in width and height) when OK closed it.
bool RunBitmapSizeDialog(uint32_t titleMessage, int32_t& width, int32_t& height);
