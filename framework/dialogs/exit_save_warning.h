// The warning shown when the calculator's state cannot be saved as it ends:
// the error's message and "Cannot save changes. Tap MEM to view memory usage
// or OK to exit without saving." in a dialog titled "WARNING!" with the
// buttons OK, MEM (id 1008) and Cancel. The presentation manager shows it
// through the kit's hook of the same name, which InstallFrameworkServices
// fills; MEM and Cancel call the close off.
#pragma once

#include <cstdint>

class QVDialog;

// The warning's text: the message of the error code (353 "Insufficient
// Memory" for a code of 0 or less, or when the code has no message of its
// own), then message 2207, which begins with two CR bytes.
void ExitSaveWarningText(int32_t code, char* buffer, uint32_t size);

// The dialog, not yet shown: size class 1, the buttons of mask 0x620 with
// 1008 captioned "MEM", a read-only text box over the client area inset by
// 7 pixels that ends 7 pixels above the buttons (with a vertical scroll bar
// once the text runs to 10 lines or more).
QVDialog* MakeExitSaveWarning(int32_t code);

// Centres the dialog, runs it modally and destroys it; answers the id of the
// button that closed it.
uint32_t ShowExitSaveWarning(uint32_t code);
