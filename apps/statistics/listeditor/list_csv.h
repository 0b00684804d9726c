// The list editor's CSV files: Save CSV writes every list column as one
// CSV column of a file on the flash drive, Open CSV reads such a file back
// into the columns (creating list7, list12 ... where a column names no
// list). The file layer (storage/flash/formats/csv_tables.h) chooses the file and
// holds the separator and the decimal mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "storage/flash/formats/csv_tables.h"

inline constexpr int kCsvMaxRow = 9999;
inline constexpr int kCsvMaxColumn = 99;

// The CSV text of list columns 1 .. the LISTSYS count: one line (ending CR
// LF) per row up to the longest column, one field per column up to the
// last with elements; empty when no column has an element.
std::string ListsCsvText(const CsvContext& context);
// Save CSV: 0 written or nothing to write, 1 cancelled, else the file
// layer's code (its box already shown).
int32_t SaveLists();

// True when a field read from a CSV file may be evaluated: it holds only
// number literals, signs, the exponent mark, i, pi, e, the four operators,
// ^ and parentheses.
bool CsvFieldIsNumeric(const std::string& field);
// 0 when every field of the text lies within row 9999 and column 99, else
// 155.
int32_t CheckCsvTable(const CsvContext& context, const uint8_t* text, uint32_t length);
// Writes the fields of the text into the list columns: 0, 4 when an element
// could not be written, or -1 after a Break.
int32_t ImportCsvFields(const CsvContext& context, const uint8_t* text, uint32_t length);
// Open CSV: chooses and reads the file, checks it whole, then resets the
// statistics data through reset and imports; a refused file changes
// nothing. 0, 1 cancelled, -1 broken off, or the error code (shown).
int32_t LoadLists(const std::function<void()>& reset);

// The file layer's screens for the Statistics application: the shell's
// error box and the flash drive's file dialog.
void InstallListCsvScreens();
