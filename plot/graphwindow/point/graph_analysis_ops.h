// The numeric operations of trace and the analyses that stand without the
// plot engine: the relative test, the difference step of the numeric
// slopes and the integrals of graph texts through the algebra kernel.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

constexpr uint32_t kCmdRoot = 3060, kCmdMax = 3061, kCmdMin = 3062, kCmdYIntercept = 3063, kCmdIntersection = 3064,
                   kCmdXCal = 3067, kCmdInflection = 3072, kCmdFMax = 3205, kCmdFMin = 3206;

// |(a - b) / a| < 1E-6.
bool IsRelativelyClose(const OBCD& a, const OBCD& b);
// 10^(exponent of x - 8), the exponent of 0 taken as 0; an error value
// with code 3 when it cannot be made.
void DifferenceStep(const OBCD& x, OBCD* step);
// The numeric derivative of the G-Solve searches of both graph windows:
// (f(x + h) - f(x - h)) / ((x + h) - (x - h)), h the difference step of x.
// The slope is undefined where f gives a code that only means "no value"
// (3, 17, 29) or a value that is not a finite number; 0 or f's other code.
using GraphValueFn = uint32_t (*)(const void* context, const OBCD& x, OBCD* value);
uint32_t DifferenceSlope(const OBCD& x, GraphValueFn f, const void* context, OBCD* slope);

// The code of a graph text that cannot be put back into display form.
constexpr uint32_t kDetokeniseFailed = 110;

// A graph's token text in display form, as the kernel's texts take it;
// false when it cannot be detokenised.
bool DetokeniseGraphText(const std::string& tokens, std::string* out);

// The integral of a graph's token text in x from lower to upper through the
// kernel (tolerance 1/100000): the bounds are sent in ascending order and a
// descending pair gives the negated value, so the result is always the
// integral from lower to upper. 0 or the kernel's code.
uint32_t IntegrateNumerically(const std::string& text, const OBCD& lower, const OBCD& upper, OBCD* value);
// The same of f - g, of |f - g| and of |f|.
uint32_t IntegrateDifference(const std::string& f, const std::string& g, const OBCD& lower, const OBCD& upper,
                             OBCD* value);
uint32_t IntegrateAbsoluteDifference(const std::string& f, const std::string& g, const OBCD& lower,
                                     const OBCD& upper, OBCD* value);
uint32_t IntegrateAbsolute(const std::string& f, const OBCD& lower, const OBCD& upper, OBCD* value);
// The kernel text of the integral of a display-text integrand with the
// bounds in the order given.
std::string IntegralText(const std::string& integrand, const OBCD& lower, const OBCD& upper);
// π times the integral of the square of the integrand's part before a "|"
// condition, the condition kept after the square.
std::string SolidOfRevolutionText(const std::string& integrand, const OBCD& lower, const OBCD& upper);
