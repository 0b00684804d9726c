// What the shared dialogs have in common: "OK" (1002) and "Cancel" (1003),
// each 98 × 35 pixels, at the client's bottom-left and bottom-right, not
// taking the focus.
#pragma once

#include <cstdint>

class PegThing;

namespace graphtable {

// The labels of the dialogs' rows, and the signals of their line edits
// (LineEdit): 11 the up key, 12 the down key, 13 EXE.
inline constexpr uint16_t kDialogLabelStyle = 0x41;
inline constexpr uint16_t kFieldSignalUp = 11, kFieldSignalDown = 12, kFieldSignalExe = 13;

// A pixel coordinate as the kit's rectangles hold it.
inline int16_t DialogPx(int value) { return static_cast<int16_t>(value); }

// One button of that look at x, 40 pixels above the client's bottom; its
// text is the message's, else the fallback.
void AddDialogButton(PegThing* dialog, uint16_t id, int32_t message, const char* fallback, int x);

void AddOkCancelButtons(PegThing* dialog);

}  // namespace graphtable
