// Statistics of sheet ranges: a range's columns become the statistics work
// lists "SprdXLST", "SprdYLST" and "SprdFREQ" of "system" for one
// calculation (one-variable, two-variable or a regression), and the
// wizards' services turn a range text into a list "cells" + two digits or
// into a matrix text.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/model/cell_address.h"

class QVMainFrame;
class QVModuleWindow;
class QVSpreadSheetDocument;
struct StatCalcSetup;

inline constexpr const char* kSheetStatX = "SprdXLST";
inline constexpr const char* kSheetStatY = "SprdYLST";
inline constexpr const char* kSheetStatFrequency = "SprdFREQ";
inline constexpr int32_t kSheetStatBreak = 1;
inline constexpr int32_t kSheetStatBadArgument = 8;
inline constexpr int32_t kSheetStatBadDimension = 9;
inline constexpr int32_t kSheetStatNoResults = 33;

// Calculation types: 1 one-variable, 2 two-variable, 3 .. 13 the
// regressions. The range's columns: for type 1 data (and frequencies), else
// y alone (against x = 1, 2, 3 ...), x and y, or x, y and frequencies. A
// first row without a number is a heading row; empty positions are
// skipped. 0 with the three lists made (*frequencies: a frequency column),
// or 9, 8 or 1 (Break) with none left.
int32_t FillSheetStatLists(const QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                          bool* frequencies);
void DeleteSheetStatLists();
// The calculation on the range: the lists filled, the calculation run and
// stored (a regression's residuals as "residual" of "system"), the results
// collected into results, the lists deleted. 0, the list codes, the
// calculation's code, or 33 when the results cannot be collected.
int32_t RunSheetStatistics(const QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                           StatCalcSetup* results);

// Called with the three lists made, just before the calculation runs (a
// test's view of the lists); null for none.
using SheetStatListsWatcher = void (*)();
void SetSheetStatListsWatcher(SheetStatListsWatcher watcher);

// The list "cells" + index ("%02u") in the folder from a one-column range
// text: the numbers down the column, positions before the first skipped;
// a gap after it (or a range that does not parse or is wider) makes no
// list. True when the list was made.
bool MakeListFromRangeText(const QVSpreadSheetDocument& sheet, const char* rangeText, uint32_t index,
                           const char* folder);
// "[[a,b],[c,d]]" from the range's values, an empty position empty between
// its commas; empty for a text that does not parse.
std::string RangeTextToMatrixText(const QVSpreadSheetDocument& sheet, const char* rangeText);

// The Spreadsheet's module window as its charts and the charts'
// regressions see it: its show-statistics flag, which a chart window beside
// it shares as its "DispStat" item, and the calculation type of the last
// statistics calculation whose results were shown (a later change of the
// sheet runs it again over the statistics range).
class SheetStatisticsWindow {
 public:
  virtual uint8_t ShowStatistics() const = 0;
  virtual void SetShowStatistics(uint8_t on) = 0;
  virtual void SetLastStatCalculation(int32_t type) = 0;

 protected:
  ~SheetStatisticsWindow() = default;
};

// The window as a Spreadsheet window (the one window that offers these
// services), else null.
SheetStatisticsWindow* AsSheetStatisticsWindow(QVModuleWindow* window);
// The frame's Spreadsheet window: its base window (the application's own
// sheet, also while a result window stands in its place) or a window it
// shows; else null.
SheetStatisticsWindow* FindSheetStatisticsWindow(QVMainFrame* frame);
