// The line fields of the dialogs that ask for values. Each checks its own
// contents when the dialog sends it the validate request (message 53 with
// the field as target) and answers 0 when valid, 134 when it refused and
// has already shown its own message box, or a calculator error code for the
// dialog to show:
//   QVValidateString  refuses an empty field (unless empty is allowed);
//   QVExpressionEdit  parses its text into an expression;
//   QVOBCDEdit        evaluates its text to one real number, optionally
//                     within a range, and then shows the number's normal form;
//   QVIntEdit         further requires an integer.
// A refusal leaves the text as the user typed it. An empty field whose
// empty-allowed flag is set is valid for every kind and is not evaluated.
// Beside them: the combo box of auto-fitting rows and the numbering of the
// display formats that dialogs offer.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "framework/controls/qv_peg_string.h"
#include "framework/dialogs/qv_validating_thing.h"
#include "guikit/widgets/lists/combo_box.h"
#include "numbers/engine/bcd_records.h"


// The fields' style (editable, recessed frame) and byte length.
constexpr uint16_t kValidatingEditStyle = 0x8108;
constexpr uint16_t kValidatingEditMaxLength = 1365;

class QVValidateString : public QVPegString {
 public:
  QVValidateString(int16_t width, const char* text, uint16_t id, uint16_t style = kValidatingEditStyle,
                   uint16_t max_length = kValidatingEditMaxLength);

  int32_t HandleMessage(const PegMessage& message) override;
  virtual uint32_t Validate();

  void SetEmptyAllowed(bool on) { empty_allowed_ = on ? 1 : 0; }
  bool EmptyAllowed() const { return empty_allowed_ != 0; }

 protected:
  enum class EmptyCheck { kHasText, kEmptyAllowed, kRefused };
  // The first step of every Validate: an empty field that must not be
  // empty shows "Please enter a value" and is refused.
  EmptyCheck CheckEmpty();
  bool IsEmpty() const;

 private:
  uint8_t empty_allowed_ = 0;
};

class QVExpressionEdit : public QVValidateString {
 public:
  // The expression's display text becomes the field's text.
  QVExpressionEdit(int16_t width, const QVExpression& expression, uint16_t id);

  // 0 and the parsed expression, or the parser's code and an empty one.
  uint32_t Validate() override;
  const QVExpression& Expression() const { return expression_; }

 private:
  QVExpression expression_;
};

class QVOBCDEdit : public QVValidateString {
 public:
  // With a text the value is the text evaluated as a real number (0 when
  // that fails).
  QVOBCDEdit(int16_t width, const char* text, uint16_t id);
  // The value is kept and shown.
  QVOBCDEdit(int16_t width, const OBCD& value, uint16_t id);

  uint32_t Validate() override;

  // The field's text becomes the value's 15-digit display text (that of 0
  // for a value that is not a plain finite number); the kept value does not
  // change.
  void ShowValue(const OBCD& value, bool redraw);
  int32_t GetIntValue() const;
  const OBCD& Value() const { return value_; }
  // The range between the two numbers, whichever is smaller. A text whose
  // value lies outside shows the nearer end instead.
  void SetRange(const OBCD& a, const OBCD& b);
  void SetIntRange(int32_t a, int32_t b);
  bool HasRange() const { return range_set_ != 0; }
  const OBCD& Minimum() const { return minimum_; }
  const OBCD& Maximum() const { return maximum_; }

 protected:
  // The evaluation and range steps of Validate, after the empty check.
  uint32_t ValidateNumber();

 private:
  uint8_t range_set_ = 0;
  OBCD value_{};
  OBCD minimum_{};
  OBCD maximum_{};
};

class QVIntEdit : public QVOBCDEdit {
 public:
  QVIntEdit(int16_t width, const char* text, uint16_t id);
  QVIntEdit(int16_t width, int32_t value, uint16_t id);

  uint32_t Validate() override;
};

// The kit's combo box as a row control of auto-fitting dialogs, over
// (0, 0, right, bottom); the layout moves it.
class QVAutoComboBox : public PegComboBox {
 public:
  QVAutoComboBox(int16_t right, int16_t bottom, uint16_t id, uint16_t style);
};

// Display formats 1 to 22: 1 and 2 Normal 1 and 2, 3 to 12 Fix 0 to 9, 13
// to 22 Sci 0 to 9. MapStyleIndex gives the kind (0 normal, 1 fix, 2 sci, 3
// none) and the digits, and answers 1 when n is no format; ComposeStyleIndex
// is the reverse (0 for an unknown kind).
uint32_t MapStyleIndex(int32_t n, uint32_t* kind, uint32_t* digits);
int32_t ComposeStyleIndex(uint32_t kind, uint32_t digits);
