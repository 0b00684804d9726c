// qvprobe slider: the default ranges a new slider takes from its variable's
// value, one request a line:
//
//   range VALUE
//
// VALUE in the decimal library's text. Each line prints
// `range VALUE MIN MAX STEP` (the fixed 1, -10, 10, 1 record's ranges for a
// value that is not a finite number), or "bad line".
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "plot/sliders/slider_records.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

std::string Text(const OBCD& x) {
  char text[48] = {};
  BcdToText(&x, text, sizeof text);
  return text;
}

int RunSlider(const std::vector<std::string>&) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string op, value;
    OBCD v{};
    if (!(in >> op >> value) || op != "range" || !BcdFromText(value, &v)) {
      std::cout << "bad line\n";
      continue;
    }
    OBCD minimum{}, maximum{}, step{};
    DefaultSliderRanges(v, &minimum, &maximum, &step);
    std::cout << "range " << value << ' ' << Text(minimum) << ' ' << Text(maximum) << ' ' << Text(step) << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(slider, "slider", "(reads lines: range VALUE)", RunSlider);
