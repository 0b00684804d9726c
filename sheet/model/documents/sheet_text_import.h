// Text into the sheet: the exponent letters of numeric fields rewritten to
// the calculator's exponent character, a pasted text converted for cell
// input, tabular text imported (rows at carriage returns, fields at tabs),
// and a value stored across cells (a list down a column, a list of lists
// or a matrix across rows and columns), and a matrix object placed cell
// by cell.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"
#include "sheet/model/cell_address.h"

class LinearMathObject;
class QVSpreadSheetDocument;

// The calculator's exponent character.
inline constexpr char kExponentCharacter[] = "\xEE\x03";

// Every e or E after a run of digits and points and before an optional
// sign and at least one digit or point becomes the exponent character.
std::string RewriteExponents(const std::string& text);
// The number of letters RewriteExponents replaces (0 for a text holding a
// two-byte character).
int32_t ExponentLetterCount(const std::string& text);
// A text whose exponent letters make it a real number is rewritten in
// place: true. A text without them, longer than 100 bytes, holding a
// carriage return or a tab, or not a real number stays: false.
bool ConvertTextForCellInput(std::string* text);
// Imports tabular text at the address (mode 1 fields, exponents rewritten).
// A text with a value that would fall past the sheet's last row or column
// is refused whole: nothing stored, false.
bool ImportSheetText(QVSpreadSheetDocument* sheet, const std::string& text, CellAddress at);
// Stores a value from the address; an error value stores nothing.
void StoreSheetValue(QVSpreadSheetDocument* sheet, const CasAppNode* value, CellAddress at);
// Places the linear text of each element of a matrix object from the
// address (mode 2), what falls outside the sheet dropped (1504); an object
// without a grid places nothing.
void ImportSheetMatrix(QVSpreadSheetDocument* sheet, LinearMathObject* matrix, CellAddress at);
