// Stand-in for the kernel's number text conversion, until it arrives with the
// display formats. Reading accepts digits, '.', '+', '-' and the exponent mark
// (the token 0xE4 0x04 or the character 0xEE 0x03); anything it cannot read
// gives 0. Every display format writes the value's digits in the form
// d.ddd, the exponent mark 0xEE 0x03 and the exponent (Normal, Fix and Sci
// differ only in the real conversion).
#include "algebra/core/number_text.h"

#include <cstring>
#include <string>

#include "numbers/obcd.h"
#include "numbers/obcd_text.h"

uint32_t TextToObcd(const char* tokens, OBCD* out) {
  std::string text;
  for (const char* p = tokens; *p != '\0'; ++p) {
    auto c = static_cast<uint8_t>(*p);
    if ((c == 0xE4 && static_cast<uint8_t>(p[1]) == 0x04) || (c == 0xEE && static_cast<uint8_t>(p[1]) == 0x03)) {
      text += 'E';
      ++p;
    } else {
      text += static_cast<char>(c);
    }
  }
  if (!BcdFromDecimalText(text, out)) BcdSetZero(out);
  return 1;
}

namespace {
uint32_t Write(const OBCD* x, char* out) {
  out[0] = '\0';
  if (BcdClassify(x) != kBcdClassFinite) return 0;
  char text[48];
  BcdToText(x, text, sizeof text);
  char* at = out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == 'E') {
      *at++ = static_cast<char>(0xEE);
      *at++ = 0x03;
    } else {
      *at++ = *p;
    }
  }
  *at = '\0';
  return 1;
}
}  // namespace

uint32_t ObcdToTextNormal(const OBCD* x, char* out, uint32_t) { return Write(x, out); }
uint32_t ObcdToTextFix(const OBCD* x, char* out, int) { return Write(x, out); }
uint32_t ObcdToTextSci(const OBCD* x, char* out, int) { return Write(x, out); }
uint32_t ObcdToTextFull(const OBCD* x, char* out) { return Write(x, out); }
