// Stand-in for the calculator clipboard's main-memory copy, which the
// application frame loads at its start and stores at its end: the clipboards
// build it later. Until then the frame starts with an empty kit clipboard and
// stores nothing.
#include "framework/frame_clipboard_standin.h"

void LoadClipData() {}

void SaveClipData() {}
