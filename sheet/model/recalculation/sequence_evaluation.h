// The list a Fill Sequence writes down a column: seq(expression, variable,
// low, high, step) evaluated by the algebra kernel under its guard, with
// high lowered so that the list ends at row 999 when it would run past it.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"

inline constexpr int32_t kSequenceInvalidSyntax = 2;
inline constexpr int32_t kSequenceUndefined = 14;
inline constexpr int32_t kSequenceDomain = 16;
inline constexpr int32_t kSequenceWrongArgument = 43;

// The fields of a Fill Sequence.
enum SequenceField : int32_t { kSequenceExpr, kSequenceVar, kSequenceLow, kSequenceHigh, kSequenceStep };

// The check of one field's expression (text: what was typed, for the
// variable field's cell-reference test): 0 when it passes, else 43, 2 or
// 16 (a step of 0).
int32_t CheckSequenceField(SequenceField field, const QVExpression& value, const char* text);

// step may be null (a step of 1). out gets the evaluated list; the answer
// is 0 when it is usable, 2 for no result, the error code of an error
// result, and 14 for an Undefined result (out then holds it, so that the
// caller can show its text); on a refusal other than 14 out is cleared.
int32_t EvaluateSheetSequence(const QVExpression& expression, const QVExpression& variable, const QVExpression& low,
                              const QVExpression& high, const QVExpression* step, int32_t startRow, QVExpression* out);
