// The bitmap editor's place in the system: window id 232 in the window
// factory (the editor in work-copy mode beside the window that opens it, as
// Main's window drop-down does) and its text form for headless checks.
#pragma once

#include <cstdint>
#include <cstdio>

class BitmapEditorModule;

// Registers window id 232 with the window factory.
void RegisterBitmapEditor();

// The editor the frame shows as its active window, or null.
BitmapEditorModule* ActiveBitmapEditor();
// The black pixels of the picture.
int32_t CountBlackPixels(const BitmapEditorModule& editor);
// When the active window is the editor:
//   bitmap mode=M zoom=Z colour=C width=W fill=F opaque=0|1 toolbar=0|1 client=WxH
//   title TEXT
//   picture WxH black=N
//   selection L T R B        (while a selection floats)
// and true; false (nothing written) otherwise.
bool DumpBitmapEditor(std::FILE* out);
