// Stand-in for the sheet's chart record until the spreadsheet charts exist:
// the record carries only what the sheet itself reads and sets (the chart's
// kind, its orientation word, its colour-link byte and the two chart cell
// words). Its stored form is the charts' own, so a sheet writes no record
// (field 11 is 0, the chart words are the record's or 0), and a stored
// sheet that carries one is read up to it and then marked damaged (1509),
// keeping the cells read.
#pragma once

#include <cstdint>

class QVReadFile;

struct SheetChartRecord {
  int32_t kind = 0;
  // 1 when the series run along rows.
  uint16_t orientation = 0;
  uint8_t colourLink = 0;
  uint16_t cellWords[2] = {0, 0};
};

// The chart kind of a sheet without a chart record.
inline constexpr int32_t kNoChartKind = 5;

// A stored chart record follows: the stream is marked damaged; false.
bool ReadSheetChartRecordStandin(QVReadFile& file);
