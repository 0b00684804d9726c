// The frame's calls into the calculator clipboard (see
// frame_clipboard_standin.cpp).
#pragma once

// Loads the clipboard stored in main memory into the kit's clipboard
// (without exporting it to the desktop).
void LoadClipData();
// Stores the kit's clipboard object in main memory.
void SaveClipData();
