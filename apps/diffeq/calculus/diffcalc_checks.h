// The checks a typed function text passes before the interactive
// differential calculus stores it: each answers 0 when the text passes (an
// empty text always does) or the calculator error code to show.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

namespace diffcalc {

// A text that evaluates to a truth value fails with 16 ("Domain"); to an
// infinity, an undefined or error value, a list or a matrix with 32
// ("Invalid Data Type"); a failed evaluation with 16. A finite real passes
// with its display text in normalised (when given).
int32_t CheckNumericValue(const QVString& text, QVString* normalised = nullptr);
// The kernel's check of the parsed text as a function graphed in x.
int32_t CheckFunctionOfX(const QVString& text);
// Whether the parsed text, as written, names the variable (a value stored
// in it does not count); false for an empty text or one that does not parse.
bool NamesVariable(const QVString& text, const char* variable);
// The parsed text evaluated with the variable set to 1: the evaluation's
// code, except that a value that is not real (17) passes.
int32_t CheckEvaluatesAtOne(const QVString& text, const char* variable = "x");
// The text evaluated as a list-editor cell: a real or complex number or an
// expression passes with its display text (at most 22 bytes) in display; a
// text, list or matrix gives 32, an error value or failed evaluation its
// code.
int32_t CheckGraphableText(QVString& display, const QVString& text);

}  // namespace diffcalc
