// Stand-in for the sheet's chart record until the spreadsheet charts exist:
// a sheet has no chart record, so the chart words of its stored form are
// written 0 and no record is written. A stored sheet that carries a record
// is read up to it and then marked damaged (1509), keeping the cells read.
#pragma once

#include <cstdint>

class QVReadFile;

// The two chart cell words of the stored form.
inline uint16_t SheetChartCellWordStandin(int /*which*/) { return 0; }
// A stored chart record follows: the stream is marked damaged; false.
bool ReadSheetChartRecordStandin(QVReadFile& file);
