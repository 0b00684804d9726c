// Stands in for the grid's text-echo mode, in which tapped cells type their
// references into the entry line: until the grid has it, pointing does not
// start and the entry is committed instead.
#pragma once

class SpreadSheetModuleWindow;
class SpreadSheetWindow;

// True when the grid now echoes the entry line's text.
bool StartSheetTextEcho(SpreadSheetWindow* grid, SpreadSheetModuleWindow* host);
