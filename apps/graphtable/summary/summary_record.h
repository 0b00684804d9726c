// The record "summary" of folder "system": the summary table as a matrix of
// C rows (the table columns x, f′, f″ when on, f) and 2·R columns (each
// table row a text element of type 18 and a 12-byte number), and the cell
// operations the builder and the window share.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

inline constexpr const char* kSummaryFolder = "system";
inline constexpr const char* kSummaryRecord = "summary";
// The row names: x, f′(x), f″(x), f(x).
inline constexpr const char* kSummaryNameX = "x";
inline constexpr const char* kSummaryNameDerivative = "f\xed\xe1(x)";
inline constexpr const char* kSummaryNameSecond = "f\xed\xe2(x)";
inline constexpr const char* kSummaryNameFunction = "f(x)";

// Creates the matrix for columns table columns and rows table rows; 0 or 4.
int32_t CreateSummaryRecord(uint32_t columns, uint32_t rows);
void DeleteSummaryRecord();
bool SummaryRecordExists();
// The table's columns (3 or 4) and rows; false without the record.
bool SummaryTableSize(uint32_t* columns, uint32_t* rows);

// Cell (c, r), 0-based: the text and the number (null: the "no value"
// number, error 3). 0, or 4 when a write fails.
int32_t WriteSummaryCell(uint32_t c, uint32_t r, const std::string& text, const OBCD* value);
// 1-based table column t and row r: the text (asNumber 0), or the number
// formatted to cellChars characters by the number format of the setup
// ("Error" for an error value); "" when absent.
std::string ReadSummaryText(uint32_t t, uint32_t r, bool asNumber, uint32_t cellChars);
// The number of cell (t, r), 1-based; the "no value" number when absent.
OBCD ReadSummaryValue(uint32_t t, uint32_t r);

}  // namespace graphtable
