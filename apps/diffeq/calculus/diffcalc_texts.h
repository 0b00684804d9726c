// The linear algebra texts of the interactive differential calculus: the
// application computes nothing itself, it writes texts and lets the algebra
// kernel evaluate them. Here the texts of f, f' and f'' (a condition after
// "|" stays outside diff), evaluation to display texts and numbers, number
// and text conversions, decimal comparisons, and the line through two points.
// "Undefined" stands for a missing or unusable value and is never evaluated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

inline constexpr const char* kUndefinedText = "Undefined";

// "y=f" ("y=x" for an empty f), "y=diff(g)|c" and "y=diff(diff(g))|c" for
// f = g|c (split at the first "|"), without the condition part when f has
// none.
std::string FunctionText(const std::string& f);
std::string FirstDerivativeText(const std::string& f);
std::string SecondDerivativeText(const std::string& f);

// Nothing for an empty text; else the text evaluated, printed, evaluated
// again and printed again; with number the value of that expression
// (undefined when it is not real). Always 0.
int32_t EvaluateToText(QVString& result, const QVString& text, OBCD* number);
// The value of the text evaluated once, with all its digits (undefined for
// an empty text or one without a real value).
OBCD EvaluateToNumber(const QVString& text);
// As EvaluateToText; -1 when the result is empty or "Undefined".
int32_t EvaluateToDefinedText(QVString& result, const QVString& text, OBCD* number);
// The finite number in the current display format: 0; 15 (or an error
// value's own code) with an empty text for a number that is not finite.
int32_t NumberToText(QVString& out, const OBCD& number);
// Undefined for "Undefined"; else the number the text evaluates to: 0, or
// the evaluation's code (out undefined then).
int32_t TextToNumber(OBCD& out, const QVString& text);
// 0 when a = b as decimals, -1 otherwise.
int32_t NumbersEqual(const OBCD& a, const OBCD& b);
// low <= x <= high (strictly inside without inclusive).
bool IsBetween(bool inclusive, const OBCD& low, const OBCD& x, const OBCD& high);
// x lies between the View Window's xmin and xmax, bounds included.
bool IsXInViewWindow(const OBCD& x);
// The text's calculator tokens: 0 or the tokeniser's code (empty tokens).
int32_t TokeniseQVString(std::vector<uint8_t>& tokens, const QVString& text);
// Whether the text converts into a 2D math object (the object is not kept):
// false for an empty text; value and error (either may be null) receive the
// conversion's value word and error code.
bool TryConvertLinearText(const QVString& text, uint8_t flags, uint32_t* value, uint32_t* error);

// The right-hand side of "y=" for the line through D(xD, yD) and E(xE, yE),
// before normalising in raw when raw is given; "Undefined" when yD or yE is.
QVString BuildLineThroughPoints(const QVString& xD, const QVString& yD, const QVString& xE, const QVString& yE,
                                QVString* raw = nullptr);
QVString BuildLineFromNumbers(const OBCD& xD, const OBCD& yD, const OBCD& xE, const OBCD& yE);

}  // namespace diffcalc
