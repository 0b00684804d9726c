/*
 * Typed text goes through ClassifyInput, which yields a parsed tree and a kind, and SetInput then
 * keeps it as a formula, as plain text or verbatim behind an error code. Storing new content drops
 * the old and marks the cell Dirty; a computed result arrives separately through SetValue, which
 * also settles the text shown. Trees handed to SetFormula and SetValue belong to the cell from
 * then on and must not be ones it already holds, because the old ones are freed first.
 */
#include "sheet/model/sheet_data_cell.h"

#include <cstring>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/tree/opcodes.h"
#include "framework/dialogs/calc_error_message.h"
#include "platform/break_poll.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/reference_adjustment.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

constexpr int32_t kOverflow = 15;
constexpr int32_t kNotEvaluated = 134;
constexpr int32_t kBreakCode = 1;
constexpr int32_t kFirstMessageId = 501;
constexpr int32_t kErrorTitle = 340;
constexpr int32_t kReferenceText = 1458;
constexpr uint8_t kVerbatimCodeByte = 0xF0;

void FreeTree(CasAppNode*& tree) {
  FreeExprTreeWith(tree, CasAppHeapRelease);
  tree = nullptr;
}

CasAppNode* CopyTree(const CasAppNode* tree) { return tree != nullptr ? CopyExprTreeWith(tree, CasAppHeapAlloc) : nullptr; }


}  // namespace

void ShowCellInputError(int32_t code) {
  if (code == 0) return;
  if (code < kFirstMessageId) {
    GetCalcErrorMessage(code);
    return;
  }
  shell::ShowMessageBox(shell::MessageTextOr(kErrorTitle, "ERROR!"), shell::MessageTextOr(code),
                        shell::kBoxStyleError);
}

int32_t ClassifyInput(const char* text, uint32_t* errorPos, int32_t* kind, QVExpression* holder, bool showError) {
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  // Emptied before the early return, so blank input never leaves an earlier tree in the holder.
  holder->SetTree(nullptr);
  *errorPos = 0;
  *kind = kCellText;
  if (text == nullptr || *text == '\0') return 0;
  int32_t code = 0;
  if (text[0] == '=') {
    *kind = kCellFormula;
    code = ParseCellInput(text + 1, errorPos, holder);
    // Code 134 counts as success only behind "="; other input keeps it as an error and stays text.
    if (code == kNotEvaluated) code = 0;
    // The parser saw the text without its "=", so its position 2 is position 3 in what was typed.
    if (code != 0) *errorPos += 1;
  } else {
    code = ParseCellInput(text, errorPos, holder);
    // An overflow still counts as an expression, which lets SetInput keep the typed text verbatim
    // instead of treating it as plain text.
    if (holder->GetTree() != nullptr && (code == 0 || code == kOverflow)) {
      MarkFormula(holder->GetTree());
      *kind = kCellExpression;
    }
  }
  if (code != 0 && showError) ShowCellInputError(code);
  return code;
}

int32_t CellErrorCode(const CasAppNode* value) {
  if (value == nullptr || value->opcode != kOpResultWord) return 0;
  const int32_t code = CasResultWordCodeGuarded(value);
  switch (code) {
    // Result words with these codes pass as ordinary values: SetValue evaluates them again and
    // DisplayText prints them rather than showing an error text.
    case 18: case 106: case 251: case 252: case 291: case 292: case 296: case 297: return 0;
    default: return code;
  }
}

SheetDataCell::SheetDataCell() { MarkDataCell(); }

SheetDataCell::~SheetDataCell() { FreeContent(); }

void SheetDataCell::FreeContent() {
  FreeTree(formula_);
  FreeTree(value_);
  text_.clear();
}

SheetCell* SheetDataCell::Clone() const {
  auto* cell = new SheetDataCell();
  cell->CopyFormatFrom(*this);
  // Deep copies, since each cell frees its own trees. The status is set afterwards because the
  // format copy brought the source's along.
  cell->formula_ = CopyTree(formula_);
  cell->value_ = CopyTree(value_);
  cell->text_ = text_;
  cell->SetStatus(kCellDirty);
  return cell;
}

void SheetDataCell::ClearContent(bool clearVerbatim) {
  SetStatus(kCellDirty);
  FreeContent();
  if (clearVerbatim) SheetCell::SetVerbatim(false);
}

void SheetDataCell::SetTextContent(const std::string& text) {
  FreeContent();
  SetStatus(kCellDirty);
  text_ = text;
}

int32_t SheetDataCell::ContentKind() const {
  // The kind is derived, not stored. A cell holding only a real value has no text and so counts as
  // empty.
  if (formula_ == nullptr) return text_.empty() ? kCellEmpty : kCellText;
  return (formula_->flags & kFormulaEquals) != 0 ? kCellFormula : kCellExpression;
}

void SheetDataCell::SetFormula(CasAppNode* tree, bool equals) {
  FreeContent();
  SetStatus(kCellDirty);
  formula_ = tree;
  if (tree == nullptr) return;
  MarkFormula(tree);
  tree->flags = static_cast<uint8_t>(equals ? tree->flags | kFormulaEquals : tree->flags & ~kFormulaEquals);
}

void SheetDataCell::SetVerbatim(const char* text, int32_t code) {
  std::string bytes;
  // The code is split into four nibbles, highest first: 15 becomes F0 F0 F0 FF. The high bits keep
  // a zero nibble from becoming a zero byte, which would end the C string.
  for (int shift = 12; shift >= 0; shift -= 4)
    bytes += static_cast<char>(kVerbatimCodeByte | ((static_cast<uint32_t>(code) >> shift) & 0xF));
  bytes += text != nullptr ? text : "";
  QVExpression node;
  node.SetString(QVString(bytes.c_str()));
  CasAppNode* tree = node.TakeTree();
  SetStatus(kCellDirty);
  FreeTree(value_);
  FreeTree(formula_);
  // Without the mark, a failed "=" formula counts as kCellExpression, so ReEnter parses its text
  // again.
  if (tree != nullptr) tree->flags = static_cast<uint8_t>(tree->flags & ~kFormulaEquals);
  formula_ = tree;
  if (code != 0) {
    // SetValue writes text_ itself, so the reference text has to be set after it. With code 0
    // neither value nor text is set here, and the caller supplies the text.
    SetValue(CasNewResultWordAppHeap(static_cast<uint16_t>(code)));
    text_ = shell::MessageTextOr(kReferenceText, "#REF");
  }
  SheetCell::SetVerbatim(true);
}

int32_t SheetDataCell::VerbatimCode() const {
  if (!Verbatim() || formula_ == nullptr || formula_->opcode != kOpString) return 0;
  const char* chars = AppStringChars(formula_);
  if (std::strlen(chars) < 4) return 0;
  int32_t code = 0;
  // The low nibbles are joined again: F0 F0 F0 FF gives 15.
  for (int i = 0; i < 4; ++i) code = (code << 4) | (static_cast<uint8_t>(chars[i]) & 0xF);
  return code;
}

void SheetDataCell::SetValue(CasAppNode* value) {
  FreeTree(value_);
  // Error values are kept as they come; evaluating them again is skipped.
  if (value != nullptr && CellErrorCode(value) == 0) {
    // Evaluated once more, in Decimal mode when the cell computes
    // approximately, with fresh constant marks.
    MarkFormula(value);
    value->flags = static_cast<uint8_t>(value->flags & ~(kFormulaEquals | kFormulaHasReferences));
    {
      SheetFunctionHookScope sheetFunctions;
      value = CasEvaluateCell(value, Decimal() ? 1 : 0);
    }
    if (value != nullptr) {
      MarkFormula(value);
      value->flags = static_cast<uint8_t>(value->flags & ~(kFormulaEquals | kFormulaHasReferences));
    }
  }
  // An interrupted calculation is no result, so the cell stays due for another one.
  if (CellErrorCode(value) == kBreakCode) SetStatus(kCellDirty);
  value_ = value;
  // A real number keeps no text because FittedText formats it anew for the width at hand.
  // DisplayText reads value_, which is why the value is stored first.
  if (value_ == nullptr || value_->opcode == kOpReal)
    text_.clear();
  else
    text_ = DisplayText();
}

int32_t SheetDataCell::SetInput(const char* text, uint32_t* errorPos, bool showError, bool storeErrors) {
  uint32_t scratch = 0;
  if (errorPos == nullptr) errorPos = &scratch;
  *errorPos = 0;
  // The old content goes before the input is judged, so refused input leaves the cell empty. The
  // text must not point into this cell's own content.
  ClearContent(true);
  if (text == nullptr || *text == '\0') return 0;
  QVExpression holder;
  int32_t kind = kCellText;
  const int32_t code = ClassifyInput(text, errorPos, &kind, &holder, false);
  auto fail = [&](int32_t c) {
    if (showError) ShowCellInputError(c);
    return c;
  };
  // In this mode "A1+1" without "=" is refused even when errors are to be stored.
  if (kind == kCellExpression && EvalMode() && TreeHasReference(holder.GetTree())) return fail(kReferenceNeedsEquals);
  // Plain text never fails here, and an overflow goes on to be stored verbatim.
  if (code != 0 && code != kOverflow && !storeErrors && kind != kCellText) return fail(code);
  switch (kind) {
    case kCellText:
      if (code != 0 && EvalMode()) {
        SetVerbatim(text, code);
      } else if (holder.GetTree() != nullptr && holder.GetTree()->opcode == kOpString) {
        const std::string chars = AppStringChars(holder.GetTree());
        SetVerbatim(chars.c_str(), 0);
        text_ = chars;
      } else {
        text_ = text;
      }
      return 0;
    case kCellFormula:
      if (code == 0) {
        SetFormula(holder.TakeTree(), true);
        return 0;
      }
      SetVerbatim(text, code);
      return code == kOverflow ? 0 : code;
    default: {
      if (code == kOverflow) {
        SetVerbatim(text, code);
        return 0;
      }
      if (code != 0 && EvalMode()) {
        SetVerbatim(text, code);
        return code;
      }
      const CasAppNode* tree = holder.GetTree();
      // A plain number such as 12 is kept as a tree in either mode, while "1+2" becomes an
      // expression only with EvalMode on and is text otherwise.
      if (tree != nullptr && (tree->opcode == kOpInteger || tree->opcode == kOpReal ||
                              (!TreeHasReference(tree) && EvalMode()))) {
        SetFormula(holder.TakeTree(), false);
      } else {
        text_ = text;
      }
      return code;
    }
  }
}

int32_t SheetDataCell::SetInputQuiet(const char* text, uint32_t* errorPos) {
  const int32_t code = SetInput(text, errorPos, false, true);
  SetStatus(kCellDirty);
  return code;
}

void SheetDataCell::ReEnter() {
  const int32_t kind = ContentKind();
  // SetInput treats "=" formulas alike in both modes, so only text and expressions are entered
  // again: "1+2" kept as text turns into an expression once EvalMode is on. Interrupted cells are
  // left alone.
  if (kind == kCellFormula || kind == kCellEmpty || CellErrorCode(value_) == kBreakCode) return;
  if (platform::PollCalculationBreak() != 0) return;
  // A copy is needed because SetInput frees the content first.
  const std::string edit = EditText();
  SetInputQuiet(edit.c_str());
}

bool SheetDataCell::AdjustByOffset(int16_t rowOffset, int16_t columnOffset) {
  if (formula_ == nullptr || (formula_->flags & kFormulaHasReferences) == 0) return false;
  // The adjustment runs on a copy, so a false answer leaves formula, value, text and status
  // untouched.
  CasAppNode* copy = CopyTree(formula_);
  if (copy == nullptr || !AdjustReferencesByOffset(copy, rowOffset, columnOffset)) {
    FreeTree(copy);
    return false;
  }
  // The "=" mark is read as an argument, before SetFormula frees the old tree. The old value and
  // text go with it.
  SetFormula(copy, (formula_->flags & kFormulaEquals) != 0);
  return true;
}

bool SheetDataCell::AdjustForInsertDelete(int32_t direction, int16_t b1, int16_t b2, int16_t n) {
  if (formula_ == nullptr || (formula_->flags & kFormulaHasReferences) == 0) return false;
  CasAppNode* copy = CopyTree(formula_);
  if (copy == nullptr || !AdjustReferencesForInsertDelete(copy, direction, b1, b2, n)) {
    FreeTree(copy);
    return false;
  }
  // As in AdjustByOffset, the mark is taken from the old root before that tree is freed.
  SetFormula(copy, (formula_->flags & kFormulaEquals) != 0);
  return true;
}
