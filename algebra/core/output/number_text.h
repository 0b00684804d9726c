// Decimal numbers to and from calculator text: reading a tokenised number
// text, and the display texts in the Normal, Fix and Sci formats, with all
// 15 digits, fitted into a width, and for complex numbers. Nothing here
// allocates; every text written is calculator text (exponent mark 0xEE 0x03,
// display plus 0xEC 0xEA and minus 0xEC 0xEB after it, infinity 0xEE 0x05,
// imaginary unit 0xEE 0x01, overflow mark 0xEE 0x8F). Output buffers of
// kNumberTextSize bytes always suffice (twice that for complex numbers).
#pragma once

#include <cstdint>
#include <string>

#include "numbers/complex_pair.h"
#include "numbers/engine/bcd_records.h"

inline constexpr uint32_t kNumberTextSize = 64;

// The working form of a finite number.
struct ObcdDigits {
  int16_t exponent;  // -999..999
  int16_t point;     // index of the digit after which the point stands
  uint8_t negative;
  uint8_t digits[15];  // 0-9, the first non-zero unless the value is 0
};

// Reads a tokenised number text into out; always 1.
uint32_t TextToObcd(const char* tokens, OBCD* out);

// 0, or 1 for a value that is not a finite number.
uint32_t ObcdToDigits(const OBCD* x, ObcdDigits* out);
// Styles: 0 Sci (zeros kept), 1 Normal (trailing zeros dropped), 2 Fix
// (zeros kept, a whole number ends with '.'), 3 Normal with a final point.
uint32_t DigitsToText(ObcdDigits* d, uint16_t digits, uint16_t style, char* out, uint16_t plusSign);
uint32_t ExponentText(ObcdDigits* d, char* out);
uint32_t SpecialValueText(const OBCD* x, char* out, uint16_t plusSign);

// Cores: write the text of x at out; always 1.
uint32_t ObcdNormalCore(const OBCD* x, char* out, uint32_t mode, uint16_t plusSign);
uint32_t ObcdFixCore(const OBCD* x, char* out, int decimals, uint16_t plusSign);
uint32_t ObcdSciCore(const OBCD* x, char* out, int digits, uint16_t plusSign);
uint32_t ObcdFullCore(const OBCD* x, char* out, uint16_t plusSign);
uint32_t ObcdFormattedCore(const OBCD* x, char* out, uint16_t width, uint16_t format, uint16_t digits,
                           uint16_t plusSign);

// Display texts; 1, or 0 with an empty text.
// Normal mode 2 writes exponents -2..9 positionally, mode 3 down to -9.
uint32_t ObcdToTextNormal(const OBCD* x, char* out, uint32_t mode);
uint32_t ObcdToTextFix(const OBCD* x, char* out, int decimals);
uint32_t ObcdToTextSci(const OBCD* x, char* out, int digits);  // 0 means 10
uint32_t ObcdToTextFull(const OBCD* x, char* out);
// The full text of a number as a string.
std::string ObcdFullText(const OBCD& x);
// Format 0 Fix, 1 Sci, 2 and 3 Normal (the mode); the text fits width
// characters, or ends with the overflow mark.
uint32_t ObcdToTextFormatted(const OBCD* x, char* out, uint16_t width, uint16_t format, uint16_t digits);
// In the format and digits of setup bytes 0 and 1.
void ObcdToTextSetup(const OBCD* x, char* out);

// Complex numbers, a real part followed by an imaginary part.
uint32_t ComplexToTextNormal(const CBCD* z, char* out, uint32_t mode);
uint32_t ComplexToTextFix(const CBCD* z, char* out, int decimals);
uint32_t ComplexToTextSci(const CBCD* z, char* out, int digits);
uint32_t ComplexToTextFull(const CBCD* z, char* out);
uint32_t ComplexToTextFormatted(const CBCD* z, char* out, uint16_t width, uint16_t format, uint16_t digits);
// Polar form: the modulus, 0xEE 0x02, the argument in the angle unit (0
// degrees, 1 radians, 2 grads) and 0xEE 0x01, each part fitted to width as
// ObcdToTextFormatted writes it; the modulus alone for a modulus of 0 or
// one that is not finite and for an argument of 0.
uint32_t ComplexToTextPolar(const CBCD* z, char* out, uint16_t width, uint16_t format, uint16_t digits,
                            uint32_t angleUnit);
