// The Fill Sequence list.
#include "sheet/model/recalculation/sequence_evaluation.h"

#include <string>

#include "algebra/core/tree/opcodes.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr uint16_t kBcdRelationEqual = 1;
constexpr uint16_t kBcdClassReal = 4;

std::string TextOf(const QVExpression& e) {
  QVString text;
  e.GetText(&text, nullptr);
  // A null text becomes an empty string, because building a std::string from a null pointer is
  // undefined.
  return text.Text() != nullptr ? text.Text() : "";
}

// The whole positive number the expression evaluates to, else 0.
int32_t PositiveWholeCount(const QVExpression& count) {
  OBCD value = count.GetObcd();
  int32_t whole = 0;
  // whole is only read once the value is known to be real and the conversion has reported 0, hence
  // the order of the tests.
  if (BcdClassify(&value) != kBcdClassReal || BcdToInt32(&value, &whole) != 0 || whole <= 0) return 0;
  OBCD back{};
  // Converting back and comparing turns away fractions: 12 gives 12, but 2.5 equals no int32 and
  // gives 0.
  BcdFromInt32(whole, &back);
  return BcdCompare(&back, &value) == kBcdRelationEqual ? whole : 0;
}

bool IsRelationOrTruthWord(uint8_t op) {
  return (op >= kOpEqual && op <= kOpGreaterEqual) || op == kOpNotEqual || op == kOpTrue || op == kOpFalse;
}

}  // namespace

int32_t CheckSequenceField(SequenceField field, const QVExpression& value, const char* text) {
  const CasAppNode* tree = value.GetTree();
  // A field's parse lists its free variables in a scope around the body.
  if (tree != nullptr && tree->opcode == kOpBindScope) tree = static_cast<const CasAppNode*>(tree->payload);
  const bool none = tree == nullptr || tree->opcode == kOpResultWord;
  // Low and high must be filled in, while an empty step passes because EvaluateSheetSequence then
  // steps by 1.
  if (none) {
    if (field == kSequenceLow || field == kSequenceHigh) return kSequenceInvalidSyntax;
    if (field == kSequenceStep) return 0;
    return kSequenceWrongArgument;
  }
  const uint8_t op = tree->opcode;
  if (IsRelationOrTruthWord(op) || op == kOpList || op == kOpMatrix) return kSequenceWrongArgument;
  if (field == kSequenceVar) {
    CellAddress cell;
    // A name that reads as a cell address is refused although it parsed as a variable. With a null
    // text the opcode alone decides.
    if (op != kOpVariable || (text != nullptr && ParseCellName(text, &cell) == kCellNameAtEnd))
      return kSequenceWrongArgument;
  }
  if (field == kSequenceStep) {
    // The evaluation runs on a copy, so the caller's expression stays as entered. A step such as
    // 2-2 is caught as zero here, while one that does not come out as a real number passes.
    QVExpression step = value;
    step.Evaluate();
    OBCD v = step.GetObcd();
    const OBCD zero{};
    if (BcdClassify(&v) == kBcdClassReal && BcdCompare(&v, &zero) == kBcdRelationEqual) return kSequenceDomain;
  }
  return 0;
}

int32_t EvaluateSheetSequence(const QVExpression& expression, const QVExpression& variable, const QVExpression& low,
                              const QVExpression& high, const QVExpression* step, int32_t startRow, QVExpression* out) {
  const QVExpression one(1);
  const QVExpression& by = step != nullptr && !step->IsEmpty() ? *step : one;
  QVExpression last = high;
  // A list that would pass row 999 ends there.
  QVExpression count = (high - low).ApplyBinary(kOpDivision, by);
  count.Evaluate();
  const int32_t n = startRow < 0 ? -startRow : startRow;
  const int32_t whole = PositiveWholeCount(count);
  // From row 990 with low 1, high 100 and step 1, whole is 99 and 990 + 99 passes 999, so last
  // becomes 1 + 9 * 1 = 10. Those ten values fill rows 990 to 999.
  if (whole > 0 && n + whole > kSheetRows) {
    last = low + QVExpression(kSheetRows - n) * by;
    last.Evaluate();
  }
  // The operands are printed and parsed again as a single seq call, with last standing in for
  // high, so the kernel evaluates the lowered bound.
  const std::string text = "seq(" + TextOf(expression) + "," + TextOf(variable) + "," + TextOf(low) + "," +
                           TextOf(last) + "," + TextOf(by) + ")";
  QVExpression result;
  if (result.SetText(text.c_str(), 0, nullptr, 0) == 0) result.Evaluate();
  CasAppNode* tree = result.GetTree();
  if (tree == nullptr) {
    *out = QVExpression();
    return kSequenceInvalidSyntax;
  }
  if (tree->opcode == kOpResultWord) {
    const int32_t code = CellErrorCode(tree);
    if (code != 0) {
      *out = QVExpression();
      return code;
    }
  }
  *out = result;
  return tree->opcode == kOpUndefined ? kSequenceUndefined : 0;
}
