// The sheet's exchange with main-memory variables: Import writes the value
// of a variable (a list down a column, a matrix across rows and columns, a
// single value into one cell) from a target cell; Export evaluates a range
// and stores it as a list, a matrix or an expression variable. The names
// list1 to list6 stand for the six statistics lists of "system".
#pragma once

#include <cstdint>
#include <string>

#include "sheet/model/cell_address.h"

class QVSpreadSheetDocument;

inline constexpr int32_t kImportNoValue = 1623;
inline constexpr int32_t kImportUndefined = 251;

struct SheetImportJob {
  std::string variable;  // the item, or folder "\" item
  CellAddress target{};
  QVSpreadSheetDocument* sheet = nullptr;
  // The sheet's limits (Picture Plot's table has its own).
  int16_t rowLimit = kSheetRows;
  int16_t columnLimit = kSheetColumns;
  // Out: the largest row and column written and the range they span.
  int16_t lastRow = 0;
  int16_t lastColumn = 0;
  SheetRange range{};
  bool outside = false;  // data left out (the pending message 1504 set)
};

// 0, a kernel error code, 1623 (no value) or 251 (Undefined); what does not
// fit sets the sheet's pending message 1504 and stops writing.
int32_t ImportVariable(SheetImportJob& job);

enum SheetExportType : int32_t { kExportList = 0, kExportMatrix = 1, kExportExpression = 2 };
enum SheetExportStatus : int32_t {
  kExportFailed = 0,
  kExportPartly = 1,
  kExportStored = 2,
  kExportTooLarge = 3,
  kExportMatrixStrings = 4,
  kExportNoMemory = 5,
};

struct SheetExportJob {
  std::string item;
  std::string folder;
  SheetRange range{};
  int32_t type = kExportList;
  int32_t status = kExportStored;
  QVSpreadSheetDocument* sheet = nullptr;
};

// The status: the range evaluated against the sheet and stored.
int32_t ExportRange(SheetExportJob& job);

// list1 .. list6 (1 .. 6), else 0.
int32_t ReservedListIndex(const std::string& item);
// The main-memory name of a reserved list: its system-variable token.
std::string ReservedListToken(int32_t index);

// The Export dialog's checks after its fields: 0 to go on, 1628 a reserved
// name with a type other than LIST, 1625 EXPR of more than one cell.
int32_t ExportTypeCheck(const std::string& item, int32_t type, const SheetRange& range);
// True when both corners name the same cell (absolute markers aside): the
// dialog opens on EXPR, else on LIST.
bool RangeIsOneCell(const SheetRange& range);
