// Display texts of OBCD values and the other value operations that reach up
// through ObcdValueServices: reading an expression text, the stream form and
// the kernel output buffer's scope. Each text operation writes calculator
// text into a buffer of kObcdTextSize bytes; the overloads taking a string
// object (anything with Assign (const char*), such as QVString) assign it.
#pragma once

#include <cstdint>

#include "numbers/obcd_value_services.h"

// +infinity: the infinity character 0xEE 0x05; -infinity: "-" and it;
// finite below 1e-10 in size: "0"; other finite values: the normal display
// text; anything else: "indeterminate".
void ObcdFormat(const OBCD& x, char* out);
// A finite value rounded by ObcdRoundForDisplay (x, n) first.
void ObcdFormatRounded(const OBCD& x, char* out, int32_t n);
// A negative value (or -infinity) sets negative to 1 and formats -x.
void ObcdFormatMagnitude(const OBCD& x, char* out, int& negative);
void ObcdFormatMagnitudeRounded(const OBCD& x, char* out, int& negative, int32_t n);
// A finite value through FormatNumberToWidth (width 8, format 2, digits 1).
void ObcdFormatToWidth8(const OBCD& x, char* out);
// Below 1e-10 in size "0", else the text in the current display setup.
void ObcdToText(const OBCD& x, char* out);

template <class String>
void ObcdFormat(const OBCD& x, String* out) {
  char text[kObcdTextSize];
  ObcdFormat(x, text);
  out->Assign(text);
}
template <class String>
void ObcdFormatRounded(const OBCD& x, String* out, int32_t n) {
  char text[kObcdTextSize];
  ObcdFormatRounded(x, text, n);
  out->Assign(text);
}
template <class String>
void ObcdFormatMagnitude(const OBCD& x, String* out, int& negative) {
  char text[kObcdTextSize];
  ObcdFormatMagnitude(x, text, negative);
  out->Assign(text);
}
template <class String>
void ObcdFormatMagnitudeRounded(const OBCD& x, String* out, int& negative, int32_t n) {
  char text[kObcdTextSize];
  ObcdFormatMagnitudeRounded(x, text, negative, n);
  out->Assign(text);
}
template <class String>
void ObcdFormatToWidth8(const OBCD& x, String* out) {
  char text[kObcdTextSize];
  ObcdFormatToWidth8(x, text);
  out->Assign(text);
}
template <class String>
void ObcdToText(const OBCD& x, String* out) {
  char text[kObcdTextSize];
  ObcdToText(x, text);
  out->Assign(text);
}

// The numeric value of a calculator expression text (through the kernel).
OBCD ObcdFromExpressionText(const char* text);
template <class String>
OBCD ObcdFromExpressionText(const String& text) {
  return ObcdFromExpressionText(text.Text());
}

// The number in the object stream (digit bytes as they are, the exponent
// word big-endian): File is the stream's reader or writer.
template <class File>
OBCD ObcdRead(File& file) {
  OBCD x{};
  file.ReadOBCD(&x);
  return x;
}
template <class File>
void ObcdWrite(File& file, const OBCD& x) {
  file.WriteOBCD(x);
}

// Keeps the kernel's output buffer open: the first scope opens it, the last
// one to end closes it (a use count shared by all scopes).
class CasOutputScope {
 public:
  CasOutputScope();
  ~CasOutputScope();
  CasOutputScope(const CasOutputScope&) = delete;
  CasOutputScope& operator=(const CasOutputScope&) = delete;
  // The use count now.
  static uint32_t Count();
};
