// qvprobe numtext: numbers written as the display writes them, one request a
// line:
//
//   polar RE IM WIDTH FORMAT DIGITS UNIT
//   width X WIDTH FORMAT DIGITS
//
// Numbers in the decimal library's text; FORMAT 0 Fix, 1 Sci, 2 and 3
// Normal (`width` takes codes up to 9: those above 3 print nothing); UNIT 0
// degrees, 1 radians, 2 grads. `polar` prints the polar text of a complex
// number, `width` the number's text fitted to WIDTH characters
// (FormatNumberToWidth), each in UTF-8, or "bad line".
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/entries/obcd_value_services.h"
#include "algebra/core/output/number_text.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_services.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

bool Polar(std::istringstream& in, std::string* out) {
  std::string re, im;
  unsigned width = 0, format = 0, digits = 0, unit = 0;
  CBCD z{};
  if (!(in >> re >> im >> width >> format >> digits >> unit) || !BcdFromText(re, &z.re) || !BcdFromText(im, &z.im) ||
      width > 30 || format > 3 || digits > 10 || unit > 2)
    return false;
  char text[2 * kNumberTextSize] = {};
  ComplexToTextPolar(&z, text, static_cast<uint16_t>(width), static_cast<uint16_t>(format),
                     static_cast<uint16_t>(digits), unit);
  *out = Utf8FromCalcText(text);
  return true;
}

bool Width(std::istringstream& in, std::string* out) {
  std::string number;
  unsigned width = 0, format = 0, digits = 0;
  OBCD x{};
  if (!(in >> number >> width >> format >> digits) || !BcdFromText(number, &x) || width > 30 || format > 9 ||
      digits > 15)
    return false;
  char text[kObcdTextSize] = {};
  FormatNumberToWidth(x, text, static_cast<uint16_t>(width), static_cast<int16_t>(format), digits);
  *out = Utf8FromCalcText(text);
  return true;
}

int RunNumText(const std::vector<std::string>&) {
  CasInstallObcdValueServices();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string op, text;
    in >> op;
    const bool ok = op == "polar" ? Polar(in, &text) : op == "width" ? Width(in, &text) : false;
    std::cout << (ok ? text : "bad line") << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(numtext, "numtext", "(reads lines: polar RE IM WIDTH FORMAT DIGITS UNIT | width X WIDTH FORMAT DIGITS)",
                RunNumText);
