// The calculator string's operations that need the kernel's text: numbers
// and integers as text, letter case and Format. The string itself, with the
// operations that need only its characters, lives below storage in
// storage/objects/qv_string.cpp.
#include <cstdarg>

#include "storage/objects/calc_text.h"
#include "algebra/core/output/number_text.h"
#include "storage/objects/qv_string.h"

// ---- conversions -------------------------------------------------------------

QVString QVString::FromNumber(const OBCD& number) {
  char text[64] = {};
  ObcdToTextNormal(&number, text, 2);
  return QVString(text);
}

QVString QVString::FromInt(int32_t value) {
  char text[16];
  IntToText(value, text);
  return QVString(text);
}

// ---- letter case -------------------------------------------------------------

namespace {

// The text library's case functions, applied to one kit character.
void CaseOf(char* p, bool upper) {
  const uint8_t b = static_cast<uint8_t>(*p);
  if (b >= 0x80 && !PegIsLeadByte(b)) return;  // not a letter the library knows
  if (upper) {
    TextCharToUpper(p);
  } else {
    TextCharToLower(p);
  }
}

}  // namespace

void QVString::ToUpper() {
  for (char* p = buffer_; p != nullptr && *p != 0; p += PegCharSize(p)) CaseOf(p, true);
  Recount();
}

void QVString::ToLower() {
  for (char* p = buffer_; p != nullptr && *p != 0; p += PegCharSize(p)) CaseOf(p, false);
  Recount();
}

void QVString::ToggleCharCase(char* c) {
  if (c == nullptr || *c == 0) return;
  const uint16_t before = DecodeCalcChar(c);
  CaseOf(c, true);
  if (DecodeCalcChar(c) == before) CaseOf(c, false);
}

void QVString::ToggleCase() {
  for (char* p = buffer_; p != nullptr && *p != 0; p += PegCharSize(p)) ToggleCharCase(p);
  Recount();
}

// ---- formatting --------------------------------------------------------------

// Conversions: %c %C a character code; %d %i %u %D %I %U a 32-bit integer;
// %x %X eight upper-case hexadecimal digits; %e %E a decimal number in the
// number printer's mode 1; %f %g %F %G in mode 2; %s a text. Any other letter
// (and %%) appends nothing. Escapes: \" \% \' \? \\ append that character,
// \n and \r a line feed, any other escaped character nothing.
void QVString::Format(const char* format, ...) {
  const QVString pattern(format);  // the format may be this string's own text
  QVString result;
  std::va_list args;
  va_start(args, format);
  const char* p = pattern.Text();
  while (*p != 0) {
    const char* run = p;
    while (*p != 0 && *p != '\\' && *p != '%') p += PegCharSize(p);
    if (p > run) {
      QVString literal;
      literal.SetBytes(run, static_cast<int32_t>(p - run));
      result.Append(literal);
    }
    if (*p == 0) break;
    const char kind = *p++;
    if (*p == 0) break;
    const char letter = *p++;
    char piece[64] = {};
    if (kind == '\\') {
      switch (letter) {
        case '"':
        case '%':
        case '\'':
        case '?':
        case '\\': piece[0] = letter; break;
        case 'n':
        case 'r': piece[0] = '\n'; break;
        default: break;
      }
      result.AppendCString(piece);
      continue;
    }
    switch (letter) {
      case 'c':
      case 'C': EncodeCalcChar(piece, static_cast<uint16_t>(va_arg(args, uint32_t))); break;
      case 'd':
      case 'i':
      case 'u':
      case 'D':
      case 'I':
      case 'U': IntToText(va_arg(args, int32_t), piece); break;
      case 'x':
      case 'X': IntToHex8(va_arg(args, uint32_t), piece); break;
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'F':
      case 'G': {
        const OBCD number = va_arg(args, OBCD);
        const bool sci = letter == 'e' || letter == 'E';
        ObcdToTextNormal(&number, piece, sci ? 1 : 2);
        break;
      }
      case 's': result.AppendCString(va_arg(args, const char*)); continue;
      default: break;
    }
    result.AppendCString(piece);
  }
  va_end(args);
  *this = std::move(result);
}
