// The text forms of the sheet dialogs whose controls the kit dialog's dump
// does not show: the Search dialog with its two check boxes.
#pragma once

#include <cstdio>

class PegThing;

// "dialog Search", "field 1 TEXT", "field 2 RANGE", "combo 3 BY", "combo 4
// IN", "check 5 on|off" (Match Case), "check 6 on|off" (Match Entire Cell);
// false for another window.
bool DumpSheetFindDialog(PegThing* dialog, std::FILE* out);
