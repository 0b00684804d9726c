// Folder algebra/numbers/base_n: Base-N integer expressions — literals in
// binary, octal, decimal and hexadecimal, the rewrite that makes every
// precedence explicit, and the evaluation with the bitwise operators. Like
// every kernel folder it may call any other folder of the kernel (its
// libraries call each other both ways) and the number, storage and platform
// layers; it reaches the layers above the kernel only through hooks.
//
// Base-N integer expressions: the Main application's calculation in binary,
// octal, decimal or hexadecimal with the bitwise operators and, or, xor and
// not. Two phases: BaseNRewrite turns the typed text into one whose
// parentheses make every precedence explicit (checking the syntax), and
// BaseNEvaluate reads that text strictly from left to right on the kernel's
// big integers, recursing into parentheses. Literals, the operands of the
// bitwise operators and the result are confined to signed 32-bit values.
//
// Codes: 0 success, 2 syntax error, 4 no memory or a text too long, 14
// undefined (division by zero, 0^0), 28 outside the 32-bit range.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/numbers/integers/bigint.h"

inline constexpr int kBaseNOk = 0;
inline constexpr int kBaseNSyntax = 2;
inline constexpr int kBaseNNoMemory = 4;
inline constexpr int kBaseNUndefined = 14;
inline constexpr int kBaseNRange = 28;

// Rewriter limits: stack entries and characters of any text.
inline constexpr uint32_t kBaseNStackLimit = 255;
inline constexpr uint32_t kBaseNTextLimit = 30719;
// An output buffer of this many bytes holds every result text.
inline constexpr uint32_t kBaseNOutSize = 40;

// Pending operators of the evaluator.
enum class BaseNOp : uint8_t { kNone, kAdd, kSubtract, kMultiply, kDivide, kPower, kAnd, kOr, kXor, kNot };

// The Main application's entry: resets the kernel, calculates text in base
// (2, 8, 10 or 16) inside a kernel guard and writes the result into out
// (kBaseNOutSize bytes): in the current base with its suffix, or without a
// suffix in the output base a baseConvert chose. Code 14 gives the text
// "Undefined" and code 0; any other failure leaves out empty.
int BaseNCalculate(const char* text, char* out, int base);

// Closes open parentheses and rewrites text with explicit precedence; on
// failure text is left as it was.
int BaseNRewrite(std::string& text);

// The value of a rewritten text (kernel work: inside a guard). *outputBase
// becomes the target base of a baseConvert, else stays as it was.
BigInt* BaseNEvaluate(const char* text, int base, int* code, int* outputBase);

// One step of the evaluation: accumulator (null: none) op operand. Both are
// consumed. emptyOperand: the operand's text was empty.
BigInt* BaseNApply(BigInt* accumulator, BigInt* operand, BaseNOp op, int* code, bool emptyOperand);

// Literal readers (digits, optionally followed by the base's own suffix).
// Binary, octal and hexadecimal finish with BigIntTo32BitPattern.
BigInt* BinLiteralToBigInt(const char* text, int* code);
BigInt* OctLiteralToBigInt(const char* text, int* code);
BigInt* DecLiteralToBigInt(const char* text, int* code);
BigInt* HexLiteralToBigInt(const char* text, int* code);
// Digits (0-9, a-f) each below from, taken as a 32-bit pattern.
BigInt* BaseDigitsToBigInt(const char* text, int from, int* code);

// Negative values unchanged; above 4294967295: 28 and 0; 2^31..2^32-1
// become value - 2^32. Consumes value.
BigInt* BigIntTo32BitPattern(BigInt* value, int* code);
// *outOfRange = 1 when value lies outside -2^31..2^31-1 (value kept).
BigInt* BigIntInt32Check(BigInt* value, int* outOfRange);
// and, or, xor of the 32-bit patterns (operands outside the window: 2).
BigInt* BigIntBitwise(BigInt* a, BigInt* b, BaseNOp op, int* code);

// The value in base 2, 8, 10 or 16 (upper-case digits; negative values as
// 32-bit patterns except in base 10). 28 outside the 32-bit window. The
// value is only read.
int BigIntToBaseText(const BigInt* value, std::string& out, int base);
// The same with the length limits and the suffix b, o, d or h.
int BigIntToBaseTextSuffixed(const BigInt* value, std::string& out, int base);
