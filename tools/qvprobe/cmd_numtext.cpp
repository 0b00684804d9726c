// qvprobe numtext: complex numbers written as the display writes them, one
// request a line:
//
//   polar RE IM WIDTH FORMAT DIGITS UNIT
//
// RE and IM in the decimal library's text; FORMAT 0 Fix, 1 Sci, 2 and 3
// Normal; UNIT 0 degrees, 1 radians, 2 grads. Each line prints the polar
// text in UTF-8, or "bad line".
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/output/number_text.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

int RunNumText(const std::vector<std::string>&) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string op, re, im;
    unsigned width = 0, format = 0, digits = 0, unit = 0;
    CBCD z{};
    if (!(in >> op >> re >> im >> width >> format >> digits >> unit) || op != "polar" || !BcdFromText(re, &z.re) ||
        !BcdFromText(im, &z.im) || width > 30 || format > 3 || digits > 10 || unit > 2) {
      std::cout << "bad line\n";
      continue;
    }
    char text[2 * kNumberTextSize] = {};
    ComplexToTextPolar(&z, text, static_cast<uint16_t>(width), static_cast<uint16_t>(format),
                       static_cast<uint16_t>(digits), unit);
    std::cout << Utf8FromCalcText(text) << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(numtext, "numtext", "(reads lines: polar RE IM WIDTH FORMAT DIGITS UNIT)", RunNumText);
