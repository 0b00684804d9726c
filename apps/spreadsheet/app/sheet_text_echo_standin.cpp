/*
 * Answers false for whatever grid and host it is given.
 */
#include "apps/spreadsheet/app/sheet_text_echo_standin.h"

bool StartSheetTextEcho(SpreadSheetWindow*, SpreadSheetModuleWindow*) { return false; }
