// Formula text: typed cell input turned into an algebra tree whose cell
// names and ranges are reference nodes (ParseCellInput), the marks a
// formula's root carries (MarkFormula), and the text of a formula for the
// edit line, its references printed back as cell names.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/output_buffer.h"

// Marks in the flags byte of a formula's root.
inline constexpr uint8_t kFormulaHasReferences = 0x02;
inline constexpr uint8_t kFormulaConstant = 0x04;
inline constexpr uint8_t kFormulaEquals = 0x08;


// Every ":" with a cell name on each side, with both names, becomes
// "(range(cell(c,r),cell(c,r)))", with "*" before it when a letter or a
// digit precedes the left name. 0, or 4 when the text grows past the
// kernel's limit.
int32_t ConvertRangeText(const std::string& text, std::string* out);
// The text ParseCellInput hands to the kernel: ConvertRangeText, then "$"
// as the absolute marker 0xEDEB.
int32_t CellInputKernelText(const char* text, std::string* out);

// The spreadsheet's parser: 0 or the code (a syntax error with its
// position); the holder gets the tree, or an error tree when the parse
// fails. Commands that cannot be used in cells give 1454.
int32_t ParseCellInput(const char* text, uint32_t* errorPos, QVExpression* holder);

// The reference conversion of a stored formula: cell(..) and range(..)
// calls and variables named as cells become reference nodes, in place of
// *tree. 0 or the code (the tree then unchanged).
int32_t ConvertStoredReferences(CasAppNode** tree);

inline constexpr int32_t kCommandInCell = 1454;

// The characters of a string node ("" for none or another node).
const char* AppStringChars(const CasAppNode* node);

// Sets the constant marks on every operator node and the root's marks for
// references and for a tree that is not a plain constant expression.
void MarkFormula(CasAppNode* tree);
// The tree uses a command that cells refuse (LU, QR, strToExp, store).
bool TreeHasRefusedCommand(const CasAppNode* tree);

// The formula printed for the edit line (Normal 1), its references as cell
// names with "$"; inside strings backslashes doubled and quotes escaped.
// *status 0, or the printer's code (the text then empty).
std::string FormulaEditText(const CasAppNode* tree, int32_t* status);
