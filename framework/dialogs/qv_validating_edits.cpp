/*
 * Checks the text typed into a dialog's line fields and keeps the result for the dialog to read. A
 * validate request enters through HandleMessage, which calls the field's virtual Validate; that
 * runs CheckEmpty first and parses or evaluates only when there is text. The integer field builds
 * on ValidateNumber, so its number is already evaluated, tested against the range and stored
 * before the test for a fraction. The style numbering at the end is separate integer arithmetic
 * and shares no state with the fields.
 */
#include "framework/dialogs/qv_validating_edits.h"

#include <cstring>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/kernel_state.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/shell_hooks.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "storage/messages/message_box.h"
#include "storage/objects/qv_string.h"

namespace {

// Message ids of the fields' boxes and their own texts when the language
// table has none.
constexpr uint32_t kMessageErrorTitle = 340;
constexpr uint32_t kMessageEnterValue = 1455;
constexpr uint32_t kMessageBetween = 1462;
constexpr uint32_t kMessageInteger = 1435;

const char* Message(uint32_t id, const char* fallback) {
  const char* text = kit_shell::GetMessageText(id);
  return text != nullptr ? text : fallback;
}

void ShowRefusal(const char* text) { RunMessageBox(Message(kMessageErrorTitle, "ERROR!"), text, 1); }

}  // namespace

// ---- QVValidateString ------------------------------------------------------------------------

QVValidateString::QVValidateString(int16_t width, const char* text, uint16_t id_value, uint16_t style_value,
                                   uint16_t max_length)
    : QVPegString(0, 0, width, text, id_value, style_value, max_length, 1) {}

// Only a request aimed at this very object is answered here; one for another target goes on to the
// base class. The answer is cut to its low 16 bits, the width in which the asking side reads it.
int32_t QVValidateString::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgValidateRequest && message.target == this) return static_cast<int32_t>(Validate() & 0xFFFF);
  return QVPegString::HandleMessage(message);
}

bool QVValidateString::IsEmpty() const { return DataGet() == nullptr || DataGet()[0] == 0; }

// Only the first byte decides, so a text of blanks counts as text and goes on to the parser or
// evaluator.
QVValidateString::EmptyCheck QVValidateString::CheckEmpty() {
  if (!IsEmpty()) return EmptyCheck::kHasText;
  if (empty_allowed_ != 0) return EmptyCheck::kEmptyAllowed;
  ShowRefusal(Message(kMessageEnterValue, "Please enter a value"));
  return EmptyCheck::kRefused;
}

uint32_t QVValidateString::Validate() { return CheckEmpty() == EmptyCheck::kRefused ? kValidateRefused : 0; }

// ---- QVExpressionEdit ------------------------------------------------------------------------

QVExpressionEdit::QVExpressionEdit(int16_t width, const QVExpression& expression, uint16_t id_value)
    : QVValidateString(width, nullptr, id_value), expression_(expression) {
  // An expression without a tree leaves the field empty instead of asking for a display text.
  if (expression_.GetTree() == nullptr) return;
  QVString text;
  int32_t status = 0;
  expression_.GetText(&text, &status);
  SetText(text.Text());
}

uint32_t QVExpressionEdit::Validate() {
  const EmptyCheck empty = CheckEmpty();
  if (empty == EmptyCheck::kRefused) return kValidateRefused;
  // The earlier tree is dropped before parsing, so a failed parse or an allowed empty field does
  // not leave the previous expression behind.
  expression_.SetTree(nullptr);
  if (empty == EmptyCheck::kEmptyAllowed) return 0;
  int32_t status = 0;
  uint32_t errorPos = 0;
  const CasNode* tree = ParseEditText(DataGet(), &status, &errorPos);
  // A parse that reports success without a tree becomes a memory error, so an answer of 0 for a
  // typed text comes with a tree.
  if (status == 0 && tree == nullptr) status = kCasErrInsufficientMemory;
  if (status == 0) expression_ = QVExpression(tree);
  // Reached on success and failure alike, and only after expression_ has been built from the tree.
  CasEndCalculationClearFlag();
  return static_cast<uint32_t>(status);
}

// ---- QVOBCDEdit --------------------------------------------------------------------------------

QVOBCDEdit::QVOBCDEdit(int16_t width, const char* text, uint16_t id_value)
    : QVValidateString(width, text, id_value) {
  BcdFromInt32(0, &value_);
  BcdFromInt32(0, &minimum_);
  BcdFromInt32(0, &maximum_);
  if (text == nullptr) return;
  OBCD value;
  // The result goes to a local first, so a text that fails to evaluate leaves value_ at the 0 set
  // above.
  if (EvaluateInputText(text, &value, 1) == 0) value_ = value;
}

QVOBCDEdit::QVOBCDEdit(int16_t width, const OBCD& value, uint16_t id_value)
    : QVValidateString(width, nullptr, id_value), value_(value) {
  BcdFromInt32(0, &minimum_);
  BcdFromInt32(0, &maximum_);
  ShowValue(value, false);
}

void QVOBCDEdit::ShowValue(const OBCD& value, bool redraw) {
  OBCD shown = value;
  // A nonzero high half of the first byte marks a value that is not a plain finite number: 0x10 >>
  // 4 is 1, so 0 is shown. Only the copy is changed.
  if ((shown.b[0] >> 4) != 0) BcdFromInt32(0, &shown);
  char text[64] = {};
  ObcdToTextFull(&shown, text);
  // The field the user is typing in keeps its caret (after the value when
  // its text changed), never before the number.
  ShowTextAgain(text);
  if (!redraw) return;
  // The rectangle counts from 0 and includes its last pixel, so a width of 100 is covered by 0 to
  // 99.
  InvalidateClientArea(PegRect::Make(0, 0, client.Width() - 1, client.Height() - 1));
  Draw();
}

// Reads the kept value, not the text, so typing since the last evaluation has no effect here.
int32_t QVOBCDEdit::GetIntValue() const {
  int32_t n = 0;
  BcdToInt32(&value_, &n);
  return n;
}

void QVOBCDEdit::SetRange(const OBCD& a, const OBCD& b) {
  // The ends may come in either order: a = 10 and b = 2 are swapped to a minimum of 2 and a
  // maximum of 10.
  const bool swapped = ObcdLess(b, a) != 0;
  minimum_ = swapped ? b : a;
  maximum_ = swapped ? a : b;
  // Tests the same high half as ShowValue (below 16 means it is 0), so special values are not
  // compared with the ends.
  if (!IsEmpty() && value_.b[0] < 16) {
    if (ObcdLess(value_, minimum_) != 0) {
      ShowValue(minimum_, false);
    } else if (ObcdLess(maximum_, value_) != 0) {
      // Only the text moves to the end of the range. With a range of 2 to 10 and a kept 15 the
      // field shows 10, while Value() stays 15 until the next validation evaluates the new text.
      ShowValue(maximum_, false);
    }
  }
  range_set_ = 1;
}

void QVOBCDEdit::SetIntRange(int32_t a, int32_t b) {
  OBCD x, y;
  BcdFromInt32(a, &x);
  BcdFromInt32(b, &y);
  SetRange(x, y);
}

uint32_t QVOBCDEdit::ValidateNumber() {
  OBCD value;
  const int32_t code = EvaluateInputText(DataGet(), &value, 1);
  if (code != 0) return static_cast<uint32_t>(code);
  // Stored before the range test, so after a range refusal Value() is the number that was refused;
  // an evaluation error returns earlier and keeps the old one.
  value_ = value;
  // Both ends belong to the range: 2 to 10 accepts 2 and 10 and refuses 10.5.
  if (range_set_ != 0 && (ObcdLess(value_, minimum_) != 0 || ObcdLess(maximum_, value_) != 0)) {
    QVString text;
    // A translated text needs the same two %f places, the minimum first.
    text.Format(Message(kMessageBetween, "Value must be between %f and %f"), minimum_, maximum_);
    ShowRefusal(text.Text());
    return kValidateRefused;
  }
  // Replaces what was typed by the number it gave, so 1+1 becomes 2.
  ShowValue(value_, true);
  return 0;
}

uint32_t QVOBCDEdit::Validate() {
  const EmptyCheck empty = CheckEmpty();
  if (empty != EmptyCheck::kHasText) return empty == EmptyCheck::kRefused ? kValidateRefused : 0;
  return ValidateNumber();
}

// ---- QVIntEdit ---------------------------------------------------------------------------------

QVIntEdit::QVIntEdit(int16_t width, const char* text, uint16_t id_value) : QVOBCDEdit(width, text, id_value) {}

namespace {

// Lets the constructor below hand its base a ready OBCD inside the initializer list.
OBCD FromInt(int32_t n) {
  OBCD x;
  BcdFromInt32(n, &x);
  return x;
}

}  // namespace

QVIntEdit::QVIntEdit(int16_t width, int32_t value, uint16_t id_value) : QVOBCDEdit(width, FromInt(value), id_value) {}

uint32_t QVIntEdit::Validate() {
  const EmptyCheck empty = CheckEmpty();
  if (empty != EmptyCheck::kHasText) return empty == EmptyCheck::kRefused ? kValidateRefused : 0;
  const uint32_t code = ValidateNumber();
  if (code != 0) return code;
  // Works on a copy of the stored number: 7/2 is kept as 3.5, leaves 0.5 and is refused, while 6/2
  // leaves zero and passes.
  OBCD fraction = Value();
  BcdFracPart(&fraction);
  if (BcdTestZero(&fraction) != 1) {
    ShowRefusal(Message(kMessageInteger, "Value must be an integer"));
    return kValidateRefused;
  }
  return 0;
}

// ---- the combo box of auto-fitting rows ---------------------------------------------------------

QVAutoComboBox::QVAutoComboBox(int16_t right, int16_t bottom, uint16_t id_value, uint16_t style_value)
    : PegComboBox(PegRect::Make(0, 0, right, bottom), id_value, style_value) {}

// ---- display-format numbers ------------------------------------------------------------------

uint32_t MapStyleIndex(int32_t n, uint32_t* kind, uint32_t* digits) {
  if (n < 1) {
    *kind = 3;
    *digits = 1;
    return 1;
  }
  if (n <= 2) {
    *kind = 0;
    *digits = static_cast<uint32_t>(n);
    return 0;
  }
  // Fix formats start at 3, so n = 7 gives 4 digits.
  if (n <= 12) {
    *kind = 1;
    *digits = static_cast<uint32_t>(n - 3);
    return 0;
  }
  *kind = 2;
  *digits = static_cast<uint32_t>(n - 13);
  // The outputs are written even for a number past the last format: 25 gives kind 2 with 12 digits
  // and the answer 1, so callers must look at the answer first.
  return n >= 23 ? 1 : 0;
}

int32_t ComposeStyleIndex(uint32_t kind, uint32_t digits) {
  switch (kind) {
    case 0: return digits == 1 ? 1 : 2;
    // Digits are not checked and must be 0 to 9; 10 here would give 13, which is also kind 2 with
    // 0 digits.
    case 1: return static_cast<int32_t>(digits) + 3;
    case 2: return static_cast<int32_t>(digits) + 13;
    default: return 0;
  }
}
