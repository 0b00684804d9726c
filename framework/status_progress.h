// A progress read-out from 0 to 100 laid over the status bar of the frame
// (or of the presentation manager when there is no frame). There is one at
// a time; it is a top-level child of the presentation manager while shown.
#pragma once

#include <cstdint>

class QVProgressBar;

// Shows the bar at value 0 (nothing when one is shown already or no status
// bar is found).
void ShowStatusProgress();
// Sets the value and draws the bar inside a drawing bracket.
void SetStatusProgress(uint16_t value);
// Removes and destroys the bar, then redraws the status bar.
void HideStatusProgress();
// The bar while it is shown, else null.
QVProgressBar* GetStatusProgress();
