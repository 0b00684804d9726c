/*
 * Moves values between a sheet's cells and main-memory variables, in both directions. Import
 * evaluates the variable's text, then walks the resulting tree and stores element after element
 * through a small writer that checks the job's limits and records how far it got. Export prints
 * the range as a cell or range name, parses that text like cell input, evaluates it against the
 * sheet and stores the value only after the size and type checks. The job structs carry input and
 * outcome: import answers with a code, export with a status that later steps may overwrite.
 */
#include "sheet/edit/sheet_variable_exchange.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/opcodes.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/setup_format_scope.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"

namespace {

// 30 * 1024 bytes, compared with the packed size of the value; a value of exactly 30720 bytes
// still goes through.
constexpr uint32_t kExportSizeLimit = 30720;
constexpr int32_t kReservedTypeMessage = 1628;
constexpr int32_t kChosenTypeMessage = 1625;

// Flattens a node's children into one vector: the first child sits in the payload, the others hang
// on the rest chain. The pointers are borrowed, so the vector must not outlive the tree.
std::vector<const CasAppNode*> Elements(const CasAppNode* node) {
  std::vector<const CasAppNode*> out;
  if (node->payload != nullptr) out.push_back(static_cast<const CasAppNode*>(node->payload));
  for (const CasAppCell* c = node->rest; c != nullptr; c = c->next) out.push_back(c->item);
  return out;
}

// Looks through one negation, because -5 is held as a negation of 5. Anything else, a sum for
// instance, is no number and is stored from its printed text.
bool IsNumber(const CasAppNode* v) {
  if (v->opcode == kOpNegation && v->payload != nullptr) v = static_cast<const CasAppNode*>(v->payload);
  return v->opcode == kOpInteger || v->opcode == kOpReal || v->opcode == kOpFraction || v->opcode == kOpComplex;
}

// Prints a tree and copies the text out of the buffer that the printer allocates, so the buffer
// can be released here. A failed print gives an empty string, which callers cannot tell from a
// value that prints as nothing.
std::string PrintedText(const CasAppNode* v) {
  int32_t status = 0;
  char* text = nullptr;
  {
    // The format scope covers the conversion alone and ends before the text is copied.
    SetupFormatScope full(0, 1);
    text = CasTreeToText(v, CasAppHeapAlloc, 1, &status);
  }
  std::string out = status == 0 && text != nullptr ? text : "";
  CasAppHeapRelease(text);
  return out;
}

// The text a number element is stored with, its decimals with all their
// digits: a cell reads a number from a number's digits, so a fraction
// (7/2, whose text "7/2" a cell keeps as text) goes in as the decimal it
// stands for.
std::string ImportedNumberText(const CasAppNode* v) {
  // A destructor clears the flag because the function has several returns; left on, later prints
  // would show full digits too.
  struct FullDigits {
    FullDigits() { CasSetFullDigits(1); }
    ~FullDigits() { CasSetFullDigits(0); }
  } full;
  // Only the sign is skipped to find the kind. The approximation below takes the whole value, so
  // -7/2 becomes -3.5 and not 3.5.
  const CasAppNode* magnitude =
      v->opcode == kOpNegation && v->payload != nullptr ? static_cast<const CasAppNode*>(v->payload) : v;
  if (magnitude->opcode != kOpFraction) return PrintedText(v);
  CasAppNode* decimal = CasApproximateGuarded(v);
  if (decimal == nullptr) return PrintedText(v);
  std::string text = PrintedText(decimal);
  // The approximation is a separate tree owned here; v still belongs to the caller.
  FreeExprTreeWith(decimal, CasAppHeapRelease);
  return text;
}

// One value into one cell.
void StoreElement(QVSpreadSheetDocument* sheet, const CasAppNode* v, int32_t row, int32_t column) {
  // A matrix of one row with one element is replaced by that element, so [[5]] is stored as the
  // number 5.
  if (v->opcode == kOpMatrix && v->count == 1) {
    const auto* first = static_cast<const CasAppNode*>(v->payload);
    if (first != nullptr && first->opcode == kOpMatrix && first->count == 1 && first->payload != nullptr)
      v = static_cast<const CasAppNode*>(first->payload);
  }
  if (v->opcode == kOpUndefined) {
    // An undefined element inside a list or matrix becomes an empty text and the import goes on;
    // only a variable that is undefined as a whole is refused, in ImportVariable.
    sheet->SetTextAt("", row, column, 1);
  } else if (IsNumber(v)) {
    sheet->SetTextAt(ImportedNumberText(v).c_str(), row, column, 2);
  } else if (v->opcode == kOpString) {
    SheetDataCell* cell = sheet->NewCellAt(row, column);
    // The kernel's parser has already taken the escape backslashes out of
    // a string ("a\\b" typed holds a, one backslash, b): its characters
    // are stored as they are.
    const char* text = static_cast<const char*>(v->payload);
    cell->SetTextContent(text != nullptr ? text : "");
    sheet->SetCellAt(row, column, cell);
  } else {
    sheet->SetTextAt(PrintedText(v).c_str(), row, column, 0);
  }
}

// Fits must be asked before each Write, since Write itself checks nothing. The limits are
// inclusive: with rowLimit 999, row 999 is written and row 1000 sets the pending message and the
// outside flag.
struct ImportWriter {
  SheetImportJob& job;
  bool Fits(int32_t row, int32_t column) const {
    if (row <= job.rowLimit && column <= job.columnLimit) return true;
    job.sheet->SetPendingMessage(kDataOutsideRange);
    job.outside = true;
    return false;
  }
  void Write(const CasAppNode* v, int32_t row, int32_t column) {
    StoreElement(job.sheet, v, row, column);
    job.lastRow = static_cast<int16_t>(std::max<int32_t>(job.lastRow, row));
    job.lastColumn = static_cast<int16_t>(std::max<int32_t>(job.lastColumn, column));
  }
};

// The stored size of a value (0 for none).
uint32_t StoredSize(const CasAppNode* v) { return v != nullptr ? PackedTreeSize(v) : 0; }

// A text cell (or a string value) inside the range: a matrix cannot hold it.
bool RangeHoldsString(const QVSpreadSheetDocument& sheet, const SheetRange& r) {
  for (int32_t row = r.row1; row <= r.row2; ++row)
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      const SheetDataCell* cell = sheet.DataCellAt(row, column);
      if (cell == nullptr) continue;
      if (cell->ContentKind() == kCellText || (cell->Value() != nullptr && cell->Value()->opcode == kOpString))
        return true;
    }
  return false;
}

// The Import dialog hands over the Variable Manager's pick as
// "folder\item". The kernel's plain expression parse keeps such a path as
// its text (a name, not the stored value), so the item is parsed by its
// name alone while its folder is the current one (the lookup's first
// place); the old current folder comes back at the end. Folders that cannot
// be made current ("system", "library") are in the lookup order anyway.
class ImportFolderScope {
 public:
  ~ImportFolderScope() {
    if (switched_) McsSelectFolder(saved_, nullptr, nullptr);
  }
  // false: the text names no stored item of a folder (*code the error).
  bool Enter(const std::string& variable, std::string* name, int32_t* code) {
    const size_t bar = variable.find('\\');
    // Without a backslash the text is parsed as given. A quote means that the backslash may belong
    // to a string literal and not to a path.
    if (bar == std::string::npos || variable.find('"') != std::string::npos) return true;
    const std::string folder = variable.substr(0, bar);
    *name = variable.substr(bar + 1);
    uint8_t type = 0;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // The item is looked up before any folder is changed, so a wrong name leaves the current
    // folder alone.
    if (folder.empty() || name->empty() ||
        McsFindItem(folder.c_str(), name->c_str(), &type, nullptr, &data, &size) != 0) {
      *code = kImportNoValue;
      return false;
    }
    char current[9] = {};
    McsGetCurrentFolder(current, nullptr, nullptr);
    if (folder == current) return true;
    // The old folder is remembered before the switch. If the switch fails, switched_ stays false,
    // the destructor restores nothing and the import still proceeds.
    std::memcpy(saved_, current, sizeof saved_);
    switched_ = McsSelectFolder(folder.c_str(), nullptr, nullptr) == kMcsOk;
    return true;
  }

 private:
  char saved_[9] = {};
  bool switched_ = false;
};

}  // namespace

int32_t ImportVariable(SheetImportJob& job) {
  job.lastRow = job.target.row;
  job.lastColumn = job.target.column;
  std::string text = job.variable;
  // Lives until the function returns, so both the parse and the evaluation run with the item's
  // folder current.
  ImportFolderScope folder;
  int32_t refused = 0;
  if (!folder.Enter(job.variable, &text, &refused)) return refused;
  QVExpression expression;
  uint32_t errorPos = 0;
  const int32_t parsed = expression.SetText(text.c_str(), 0, &errorPos, 1);
  if (parsed != 0) return parsed;
  if (expression.IsEmpty()) return kImportNoValue;
  expression.Evaluate();
  const CasAppNode* v = expression.GetTree();
  if (v == nullptr) return kImportNoValue;
  // An evaluation that ended in an error is a result word; its code becomes the return value and
  // no cell is touched.
  if (const uint16_t code = CasResultWordCodeGuarded(v)) return code;
  if (v->opcode == kOpUndefined) return kImportUndefined;
  ImportWriter writer{job};
  const int32_t r = job.target.row, c = job.target.column;
  if (v->opcode == kOpList) {
    // A list runs down one column. From row 998 with a row limit of 999, five elements fill rows
    // 998 and 999; the third stops the loop, and the two written stay.
    int32_t row = r;
    for (const CasAppNode* element : Elements(v)) {
      if (!writer.Fits(row, c)) break;
      writer.Write(element, row++, c);
    }
  } else if (v->opcode == kOpMatrix && !(v->count == 1 && Elements(v)[0]->count == 1)) {
    int32_t row = r;
    bool fits = true;
    for (const CasAppNode* line : Elements(v)) {
      int32_t column = c;
      for (const CasAppNode* element : Elements(line)) {
        // The result is kept in fits because the break leaves only the inner loop; the outer one
        // tests it to stop as well.
        if (!(fits = writer.Fits(row, column))) break;
        writer.Write(element, row, column++);
      }
      if (!fits) break;
      ++row;
    }
  } else if (writer.Fits(r, c)) {
    writer.Write(v, r, c);
  }
  // Starts at the target and ends at the largest row and column written, so a cut-off import
  // reports only the part that went in.
  job.range = {job.target.row, job.target.column, job.lastRow, job.lastColumn, 0, 0};
  job.sheet->UpdateExtents();
  job.sheet->SetNeedsRecalculation(true);
  job.sheet->MarkChanged();
  return 0;
}

int32_t ReservedListIndex(const std::string& item) {
  if (item.size() == 5 && item.compare(0, 4, "list") == 0 && item[4] >= '1' && item[4] <= '6') return item[4] - '0';
  return 0;
}

// The index must be 1 to 6: list1 gives the bytes E4 5D and list6 gives E4 62.
std::string ReservedListToken(int32_t index) {
  return std::string{static_cast<char>(0xE4), static_cast<char>(0x5D + index - 1)};
}

bool RangeIsOneCell(const SheetRange& range) {
  return CellMagnitude(range.row1) == CellMagnitude(range.row2) && CellMagnitude(range.col1) == CellMagnitude(range.col2);
}

int32_t ExportTypeCheck(const std::string& item, int32_t type, const SheetRange& range) {
  // The reserved name is tested first, so list1 with EXPR over several cells reports the type
  // message for reserved names.
  if (ReservedListIndex(item) != 0 && type != kExportList) return kReservedTypeMessage;
  if (type == kExportExpression && !RangeIsOneCell(range)) return kChosenTypeMessage;
  return 0;
}

int32_t ExportRange(SheetExportJob& job) {
  const SheetRange r = SheetRangeFromMagnitudes(job.range);
  const std::string text = RangeIsOneCell(r) ? PrintCellName({r.row1, r.col1}) : PrintRangeName(r);
  QVExpression reference;
  uint32_t errorPos = 0;
  if (ParseCellInput(text.c_str(), &errorPos, &reference) != 0 || reference.GetTree() == nullptr ||
      reference.GetTree()->opcode == kOpResultWord)
    return job.status = kExportFailed;
  const DialogResolution mode = job.type == kExportList     ? kResolveAsLists
                                : job.type == kExportMatrix ? kResolveAsMatrices
                                                            : kResolveAsFormula;
  bool allUsable = true;
  CasAppNode* value = nullptr;
  {
    // The sheet is the current one only while the references are being evaluated.
    CurrentSheetScope current(job.sheet);
    value = EvaluateForDialog(reference.GetTree(), mode, &allUsable);
  }
  QVExpression held;
  held.SetTree(value);
  // Only lowers the status: a stored result (2) becomes partly stored (1), while a failure (0)
  // stays. A partial value is still stored below.
  if (!allUsable && job.status > kExportPartly) job.status = kExportPartly;
  if (job.type == kExportMatrix && RangeHoldsString(*job.sheet, r)) job.status = kExportMatrixStrings;
  if (value == nullptr || value->opcode == kOpResultWord) return job.status = kExportFailed;
  const uint32_t size = StoredSize(value);
  if (size >= McsGetFreeBytes(nullptr)) return job.status = kExportNoMemory;
  if (size == 0 || size > kExportSizeLimit) return job.status = kExportTooLarge;
  // Strings in a matrix export end here, after the size checks, so a value that is too large
  // reports its size instead.
  if (job.status == kExportFailed || job.status == kExportMatrixStrings) return job.status;
  if (value->opcode == kOpVariable || value->opcode == kOpUndefined) return job.status = kExportFailed;
  std::string item = job.item, folder = job.folder;
  if (const int32_t reserved = ReservedListIndex(item)) {
    // For a reserved list the folder chosen in the dialog is replaced as well: list3 is stored
    // under its token in "system".
    item = ReservedListToken(reserved);
    folder = "system";
  }
  if (StoreDialogValue(value, item.c_str(), folder.empty() ? nullptr : folder.c_str()) != 0)
    job.status = kExportFailed;
  return job.status;
}
