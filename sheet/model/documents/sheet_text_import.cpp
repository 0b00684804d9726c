/*
 * Puts text and algebra values into sheet cells. Tabular text is cut into fields by ForEachField,
 * has its exponent letters rewritten and goes through StoreText; a computed value is spread over
 * cells by StoreSheetValue, and StoreElement decides for each cell between a formula and printed
 * text. StoreText and StoreElement check the sheet's bounds themselves and report through a
 * pending message, so a loop over many elements carries on past one that falls outside. The three
 * storing entry points mark the sheet changed once, after their last cell.
 */
#include "sheet/model/documents/sheet_text_import.h"

#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/tree/opcodes.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "mathobjects/two_d/math_input_array.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/setup_format_scope.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// Compared with the text before rewriting; each replaced letter then adds one byte, so a converted
// text can be longer than this.
constexpr size_t kMaxConvertedField = 100;
constexpr int32_t kFieldMode = 1;
constexpr int32_t kValueMode = 2;

// A point counts like a digit, so the letters in "1.e5" and "1e.5" both qualify as exponents.
bool NumberByte(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool TwoByteLead(unsigned char c) { return c >= 0x80; }

// The positions of the exponent letters to replace.
std::vector<size_t> ExponentLetters(const std::string& s) {
  // In "2E-3+e" the result is {1}: the E follows 2, the sign is stepped over and 3 is a digit,
  // while the last e follows a plus. The scan starts at 1 because a letter needs a number byte
  // before it.
  std::vector<size_t> at;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] != 'e' && s[i] != 'E') continue;
    if (!NumberByte(s[i - 1])) continue;
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && NumberByte(s[j])) at.push_back(i);
  }
  return at;
}

void StoreText(QVSpreadSheetDocument* sheet, const std::string& text, int32_t row, int32_t column, int32_t mode) {
  if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns) {
    sheet->SetPendingMessage(kDataOutsideRange);
    return;
  }
  sheet->SetTextAt(text.c_str(), row, column, mode);
}

// An element as a formula when it holds references, sheet functions or
// lists, else as its printed text.
void StoreElement(QVSpreadSheetDocument* sheet, const CasAppNode* element, int32_t row, int32_t column) {
  // Tested here as well as in StoreText, because the formula branch below goes to SetCellAt
  // directly.
  if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns) {
    sheet->SetPendingMessage(kDataOutsideRange);
    return;
  }
  static constexpr uint8_t kList[] = {kOpList};
  if (TreeHasReferenceOrSheetFunction(element) || TreeHasOpcode(element, kList, 1)) {
    // An existing data cell is cloned, which carries its other settings over to the new formula.
    // The cell in the sheet is not edited in place, since undo snapshots share the document's
    // cells.
    const SheetCell* existing = sheet->CellAt(row, column);
    SheetDataCell* cell = existing != nullptr && existing->IsDataCell()
                              ? static_cast<SheetDataCell*>(existing->Clone())
                              : sheet->NewCellAt(row, column);
    // The element still belongs to the caller's tree, so the cell gets its own copy.
    cell->SetFormula(CopyExprTreeWith(element, CasAppHeapAlloc), true);
    sheet->SetCellAt(row, column, cell);
    return;
  }
  int32_t status = 0;
  char* text = nullptr;
  {
    // The block ends the format scope right after the print, before the text is stored.
    SetupFormatScope full(0, 1);
    text = CasTreeToText(element, CasAppHeapAlloc, 1, &status);
  }
  // A failed print leaves the cell as it was; the release below runs on either path.
  if (status == 0 && text != nullptr) StoreText(sheet, text, row, column, kValueMode);
  CasAppHeapRelease(text);
}

std::vector<const CasAppNode*> Elements(const CasAppNode* node) {
  std::vector<const CasAppNode*> out;
  // The first argument sits in payload and the others in the rest list, so both must be read to
  // get a row's elements in order.
  if (node->payload != nullptr) out.push_back(static_cast<const CasAppNode*>(node->payload));
  for (const CasAppCell* c = node->rest; c != nullptr; c = c->next) out.push_back(c->item);
  return out;
}

}  // namespace

std::string RewriteExponents(const std::string& text) {
  std::string out = text;
  const std::vector<size_t> at = ExponentLetters(text);
  // Replaced from the last to the first, because each replacement lengthens the text by one byte.
  // In "1e2+3e4" the positions are 1 and 5, and changing 5 first leaves 1 valid.
  for (auto it = at.rbegin(); it != at.rend(); ++it) out.replace(*it, 1, kExponentCharacter);
  return out;
}

int32_t ExponentLetterCount(const std::string& text) {
  // An already rewritten text counts 0 too, since the exponent character starts with byte 0xEE.
  for (char c : text)
    if (TwoByteLead(static_cast<unsigned char>(c))) return 0;
  return static_cast<int32_t>(ExponentLetters(text).size());
}

bool ConvertTextForCellInput(std::string* text) {
  // A text with a carriage return or a tab is tabular: its fields are
  // converted one by one when it is imported.
  if (text->find_first_of("\r\t") != std::string::npos) return false;
  if (ExponentLetterCount(*text) == 0 || text->size() > kMaxConvertedField) return false;
  const std::string rewritten = RewriteExponents(*text);
  OBCD value{};
  // The evaluation serves as a test and its value is dropped; the caller's text is assigned after
  // it succeeds.
  if (EvaluateInputText(rewritten.c_str(), &value, 1) != 0) return false;
  *text = rewritten;
  return true;
}

namespace {

// The text's lines (CR LF already one CR) and each line's tab fields.
template <class Field>
void ForEachField(const std::string& text, Field field) {
  // Row and column are offsets from 0. The text "a", tab, "b", CR, "c" gives (0,0) a, (0,1) b and
  // (1,0) c. A closing CR or tab yields one more, empty field, and an empty text yields a single
  // empty one.
  int32_t row = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    int32_t column = 0;
    size_t from = start;
    while (from <= end) {
      size_t tab = text.find('\t', from);
      // A tab found beyond the line's end belongs to a later line, so the field is cut at the
      // line's end.
      if (tab == std::string::npos || tab > end) tab = end;
      field(row, column, text.substr(from, tab - from));
      ++column;
      from = tab + 1;
    }
    ++row;
    start = end + 1;
    if (end == text.size()) break;
  }
}

}  // namespace

bool ImportSheetText(QVSpreadSheetDocument* sheet, const std::string& source, CellAddress at) {
  std::string text;
  for (size_t i = 0; i < source.size(); ++i) {
    // A line feed without a CR before it is kept as part of its field and starts no new row.
    if (source[i] == '\n' && i > 0 && source[i - 1] == '\r') continue;
    text += source[i];
  }
  // A text with a value past the sheet's last row or column is refused
  // whole: a part of a table would be taken for the whole of it.
  bool fits = true;
  ForEachField(text, [&](int32_t row, int32_t column, const std::string& value) {
    // Empty fields do not count, so a table ending on the last row may still close with a CR.
    if (!value.empty() && (at.row + row > kSheetRows || at.column + column > kSheetColumns)) fits = false;
  });
  if (!fits) return false;
  ForEachField(text, [&](int32_t row, int32_t column, const std::string& value) {
    // Empty fields are skipped, so the cells under them keep their content.
    if (!value.empty()) StoreText(sheet, RewriteExponents(value), at.row + row, at.column + column, kFieldMode);
  });
  sheet->MarkChanged();
  return true;
}

void StoreSheetValue(QVSpreadSheetDocument* sheet, const CasAppNode* value, CellAddress at) {
  if (value == nullptr || CasResultWordCodeGuarded(value) != 0) return;
  const CasAppNode* v = value;
  // A 1 by 1 matrix is its element.
  if (v->opcode == kOpMatrix && v->count == 1) {
    const auto* row = static_cast<const CasAppNode*>(v->payload);
    if (row != nullptr && row->opcode == kOpMatrix && row->count == 1) v = static_cast<const CasAppNode*>(row->payload);
  }
  if (v->opcode == kOpMatrix) {
    int32_t r = at.row;
    for (const CasAppNode* row : Elements(v)) {
      int32_t c = at.column;
      for (const CasAppNode* element : Elements(row)) StoreElement(sheet, element, r, c++);
      ++r;
    }
  } else if (v->opcode == kOpList) {
    int32_t r = at.row;
    for (const CasAppNode* element : Elements(v)) {
      // The list {{1,2},3} stored at row 5, column 2 puts 1 at (5,2), 2 at (5,3) and 3 at (6,2). A
      // list nested deeper is not spread: StoreElement keeps it in one cell as a formula.
      if (element->opcode == kOpList) {
        int32_t c = at.column;
        for (const CasAppNode* inner : Elements(element)) StoreElement(sheet, inner, r, c++);
      } else {
        StoreElement(sheet, element, r, at.column);
      }
      ++r;
    }
  } else {
    StoreElement(sheet, v, at.row, at.column);
  }
  sheet->MarkChanged();
}

void ImportSheetMatrix(QVSpreadSheetDocument* sheet, LinearMathObject* matrix, CellAddress at) {
  LinearMathObject* array = matrix != nullptr ? matrix->GetArray() : nullptr;
  if (array == nullptr || (array->GetKind() != kLmoKindGrid && array->GetKind() != kLmoKindSubarray)) return;
  const auto* grid = static_cast<const MathInputArray*>(array);
  for (int16_t r = 0; r < grid->Rows; ++r) {
    for (uint16_t c = 0; c < grid->Columns; ++c) {
      LMORef element = grid->GetCell(r, static_cast<int16_t>(c));
      QVString text;
      // An element without an object is still stored, as the empty text, unlike the empty fields
      // of ImportSheetText.
      if (element.Get() != nullptr) element->GetLinearText(text);
      StoreText(sheet, text.Text(), at.row + r, at.column + c, kValueMode);
    }
  }
  sheet->MarkChanged();
}
