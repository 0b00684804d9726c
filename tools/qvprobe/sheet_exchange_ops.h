// The `sheet` lines of the sheet's files and data exchange: CSV files on
// the flash drive (--home DIR is the folder behind it), entries evaluated
// as the Main application runs them, Import and Export of variables, the
// statistics of a range, the wizards' range services and the
// box-and-whisker summary.
#pragma once

#include <functional>
#include <string>

class QVSpreadSheetDocument;

// Runs one line; false when the operation is none of these. clear empties
// the sheet after an undo snapshot (Open CSV).
bool RunSheetExchange(QVSpreadSheetDocument& sheet, const std::function<void()>& clear, const std::string& op,
                      const std::string& rest, std::string* out);
