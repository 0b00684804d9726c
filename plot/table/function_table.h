// Folder plot/table: the numeric table of the Graph & Table application,
// which the differential calculus's Deriv and D Trace pages show too — the
// stored table "FResult" (a matrix of 12-byte numbers in folder "system":
// the variable in column 0, then each function's value and, with the
// derivative setting on, its derivatives), the functions it tabulates, its
// building from the table range or a list, one row's computation, the table
// window with its scrolling grid, the status bar it shares with the graph
// window, and the dialogs it opens (dialogs/). It calls the graph window
// layer, the framework and the kernel; what only Graph & Table knows (the
// functions selected in its editor) it asks through table_app_services.h.
// Its names keep the graphtable namespace of the window's application.
//
// This file: the table's functions and the building and row computation,
// free of any window so that the window, the probe and the tests share them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

namespace graphtable {


// The system variables of the function table (two-byte tokens).
inline constexpr const char* kTableStartName = "\xe4\x2c";   // FStart
inline constexpr const char* kTableEndName = "\xe4\x2d";     // FEnd
inline constexpr const char* kTableStepName = "\xe4\x2e";    // FStep
inline constexpr const char* kTableResultName = "\xe4\x2f";  // FResult
inline constexpr const char* kTableListName = "StupList";

// Setup bytes the table reads.
inline constexpr uint8_t kSetupTableColumns = 6;  // shown columns minus 2
inline constexpr uint8_t kSetupTableInput = 8;    // 0 range, 1-6 list1-list6, 7 "StupList"
inline constexpr uint8_t kSetupTableListChoice = 9;
inline constexpr uint8_t kSetupDerivative = 22;
inline constexpr uint8_t kSetupTableType = 31;

// Limits.
inline constexpr int32_t kTableMaxRows = 9999;
inline constexpr int32_t kTableMaxFunctions = 32;
inline constexpr int32_t kTableDropLimit = 30;

// Error codes of building and editing.
enum : int32_t {
  kTableBreak = 1,
  kTableNoMemory = 4,
  kTableInvalidDimension = 9,
  kTableWrongArgument = 43,
  kTableNoneChecked = 49,
  kTableUndefinedVariable = 65,
  kTableFunctionType = 117,
  kTableInvalidInput = 118,
};

// The tables the table window serves, each laid out and stored its own
// way: Graph & Table's table of the graph functions, another table over the
// same engine (the Sequence application's recursion table), and the
// differential calculus's pages: D Trace (its range and matrix in items of
// its own, four columns, two read-out lines) and Deriv (the collected
// slopes in three columns).
enum class TableVariant : uint8_t { kFunctions, kOther, kTrace, kDerivative };

// The functions and range of one table: what the table window holds and
// the probe builds with.
struct FunctionTable {
  std::vector<PlotGraphRecord> functions;  // at most 32, all of the table type
  uint32_t derivative = 0;                 // setup byte 22 was 1 when read
  OBCD start{}, end{}, step{};
  TableVariant variant = TableVariant::kFunctions;
  std::string startName = kTableStartName, endName = kTableEndName, stepName = kTableStepName;
  std::string folder = "system", item = kTableResultName;
};

// The plot flags of a table type's functions (0 for another value).
uint32_t TableTypeFlags(uint32_t tableType);
// The kind byte of a table type's numbered functions: 1 y, 3 parametric,
// 4 polar, 2 x.
uint8_t TableTypeKind(uint32_t tableType);

// Columns each function takes: 1 (2 parametric) without derivatives; with
// them 2, 3 polar, 5 parametric.
int32_t ColumnsPerFunction(uint32_t flags, uint32_t derivative);
// Columns of the stored table: the variable and every function's.
int32_t TableColumnCount(const FunctionTable& table);

// Appends a function (kept at most 32).
void AddTableFunction(FunctionTable& table, const PlotGraphRecord& record);

// Builds the stored table from the table input: 0 or the error code (the
// table is then absent).
int32_t LoadInputList(FunctionTable& table);
// One row (1-based) computed at x into the named matrix of "system" (the
// window's own item for ComputeResultRow); on error the stored table is
// deleted and the code returned.
int32_t ComputeTableRow(FunctionTable& table, const char* item, const OBCD& x, int32_t row);
int32_t ComputeResultRow(FunctionTable& table, const OBCD& x, int32_t row);

// Elements of matrices of 12-byte numbers in "system", 1-based: 0 or 4.
int32_t WriteSystemMatrixElement(const char* item, int32_t row, int32_t column, const OBCD* value);
int32_t WriteResultElement(int32_t row, int32_t column, const OBCD* value);
// An element that is no number reads as undefined.
int32_t ReadSystemMatrixElement(const char* item, int32_t row, int32_t column, OBCD* out);

// The stored table's size: 0, or 4 (rows 1, columns 2) when it is missing.
int32_t StoredTableSize(const FunctionTable& table, int32_t* rows, int32_t* columns);
bool StoredTableExists(const FunctionTable& table);
void DeleteStoredTable(const FunctionTable& table);

// The expression text of the "StupList" list input (folder\name), or the
// code: 4 when an element cannot be read, 65 when the folder or the name
// breaks the variable-name rules.
int32_t NamedInputList(std::string* folder, std::string* name);

}  // namespace graphtable
