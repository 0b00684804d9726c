// The Fade I/O slider in the graph window's toolbar: it takes the place of
// the toolbar's buttons while it is open, and the panel that was shown comes
// back when it closes.
#pragma once

#include <cstdint>

class PegThing;

// The toolbar's value kept while the slider is shown: 1 + the shown panel,
// 0 when no panel was shown (or the toolbar has none).
uint32_t HideToolbarPanels(PegThing* toolbar);
// The panel of the kept value shown again and the toolbar redrawn.
void RestoreToolbarPanel(PegThing* toolbar, uint32_t saved);
