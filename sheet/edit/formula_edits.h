// The formula fields: a formula or cell input for a range (a formula
// typed without "=" may not refer to cells), and the expression of a
// Fill Sequence, taken as a formula whatever it starts with. The plain
// expression field is the framework's QVExpressionEdit.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "framework/dialogs/qv_validating_edits.h"

inline constexpr uint32_t kInvalidVariableReference = 33;

class QVFormulaEdit : public QVValidateString {
 public:
  QVFormulaEdit(int16_t width, const char* text, uint16_t id) : QVValidateString(width, text, id) {}
  // Text, a formula with "=" or an expression without references.
  uint32_t Validate() override;
};

class QVFormulaExpression : public QVExpressionEdit {
 public:
  QVFormulaExpression(int16_t width, const QVExpression& expression, uint16_t id)
      : QVExpressionEdit(width, expression, id) {}
  // "=" put in front when missing, then classified as cell input.
  uint32_t Validate() override;
  const QVExpression& Formula() const { return formula_; }

 private:
  QVExpression formula_;
};
