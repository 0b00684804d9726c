// The chart side of a sheet's colour undo records: one SheetChartColours per
// sheet document, living as long as the program, that finds the document's
// open chart window when a record is undone. A record made by Style thus
// never points at a closed window: with none open there is nothing to
// recolour (the cells come back through the record's snapshot).
#pragma once

#include "sheet/model/documents/sheet_undo.h"

class CalcGraphModuleWindow;
class QVSpreadSheetDocument;

SheetChartColours* ChartColoursOf(QVSpreadSheetDocument* sheet);

// The chart windows open now (each registers itself while it lives).
void AddLiveChartWindow(CalcGraphModuleWindow* window);
void RemoveLiveChartWindow(CalcGraphModuleWindow* window);
