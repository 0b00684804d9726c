// The Fade I/O slider in the graph window's toolbar: it takes the place of
// the toolbar's buttons while it is open, and the panel that was shown comes
// back when it closes.
#pragma once

#include <cstdint>

class PegThing;
class QVSliderWindow;

// The toolbar's value kept while the slider is shown: 1 + the shown panel,
// 0 when no panel was shown (or the toolbar has none).
uint32_t HideToolbarPanels(PegThing* toolbar);
// The panel of the kept value shown again and the toolbar redrawn.
void RestoreToolbarPanel(PegThing* toolbar, uint32_t saved);
// The slider (control id 2100, 0 to 100 in steps of 5) at the level, put
// straight into the toolbar (not into one of its panels, now hidden) and
// drawn; *saved takes HideToolbarPanels' value. Null, the toolbar as it
// was, when the slider cannot be made.
QVSliderWindow* OpenToolbarFadeSlider(PegThing* toolbar, uint32_t level, uint32_t* saved);
// The slider destroyed and the kept panel shown again.
void CloseToolbarFadeSlider(PegThing* slider, PegThing* toolbar, uint32_t saved);
