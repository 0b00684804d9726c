// The text form of what the top of the screen shows, for the headless
// script's `dump`: a modal message window ("box TITLE: TEXT"), a modal
// dialog ("dialog TITLE" and its fields), else the active window of the
// applications that have a text form (Program's loader and text window,
// Main's work area).
#pragma once

#include <cstdio>

// False (nothing written) when nothing on top has a text form.
// A dialog on top of the frame that an application registered a dump for;
// false for none (other dialogs keep their place in the dump chain).
bool DumpDialogOnTop(std::FILE* out);
// A message window in front of the frame and of every modal window
// ("box TITLE: TEXT"); false for none.
bool DumpBoxOnTop(std::FILE* out);
bool DumpTopOfScreen(std::FILE* out);
