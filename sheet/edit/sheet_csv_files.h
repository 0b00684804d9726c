// The sheet as a CSV file on the flash drive and back. Saving writes one
// line a row (ended by a carriage return) from row 1 to the last row with
// content, one field a column up to the last column with content, each
// field the cell's text as the tabbed text holds it, converted for the
// file (the separator inside a text becomes a space, "." the decimal mark).
// Opening reads the fields back as typed cell input from A1, numbers with
// an exponent letter as numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "storage/flash/formats/csv_tables.h"

class QVSpreadSheetDocument;

// Results besides 0 and the error boxes' codes.
inline constexpr int32_t kSheetCsvCancelled = -1;
inline constexpr int32_t kSheetCsvBreak = 1;

// The last row and column holding content (0, 0 for none).
void SheetContentExtent(const QVSpreadSheetDocument& sheet, int32_t* rows, int32_t* columns);
// The CSV text of the sheet (empty for an empty sheet); false after a
// Break, polled before each row.
bool SheetCsvText(const QVSpreadSheetDocument& sheet, const CsvContext& context, std::string* out);
// Stores the fields of the text from A1 on: 0; 155 for a row past 999 (the
// rows before it stay), a column past 64 (read up to column 64) or a field
// longer than a cell holds (32,767 bytes; the import stops there); 1 after
// a Break (polled before each field); 4 when a cell could not be stored.
// A field that is no sound cell input (a formula with an error) stays in
// its cell as typed, as an entry with that error does.
int32_t ImportSheetCsvText(QVSpreadSheetDocument* sheet, const CsvContext& context, const uint8_t* text,
                           uint32_t length);
// Save CSV through the CSV file layer's save dialog: 0 written (or nothing
// to write), kSheetCsvCancelled, kSheetCsvBreak (nothing written) or the
// file layer's code (its box already shown; an old file stays whole).
int32_t SaveSheetCsv(const QVSpreadSheetDocument& sheet);
// Open CSV: the file chosen and read whole, clear() empties the sheet, then
// the import: kSheetCsvCancelled when nothing was chosen, else
// ImportSheetCsvText's result (4 when the file cannot be held, 155 when it
// cannot be read).
// *readInPart (when given) becomes whether the file held a NUL byte, where
// the reading of its fields ended.
int32_t OpenSheetCsv(QVSpreadSheetDocument* sheet, const std::function<void()>& clear, bool* readInPart = nullptr);
