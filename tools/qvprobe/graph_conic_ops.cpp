/*
 * Answers a `conic` line in one of two ways: an equation alone is classified, while an equation
 * with a command number goes to ComputeConicCommand, whose point, value or lines are printed
 * according to the result's kind. A nonzero code from either call is printed in place of the
 * result. Bad usage and unreadable values go to *problem, and the line still counts as handled.
 */
#include "tools/qvprobe/graph_conic_ops.h"

#include <cstdio>
#include <cstdlib>

#include "apps/graphtable/conics/conic_analysis.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "tools/qvprobe/probe_text.h"

namespace {

std::string Number(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

}  // namespace

bool RunConicLine(const std::vector<std::string>& w, std::string* problem) {
  if (w.empty() || w[0] != "conic") return false;
  problem->clear();
  if (w.size() < 2 || w.size() > 5) {
    *problem = "usage: conic EQ [CMD [INDEX] [VALUE]]";
    return true;
  }
  // The equation as typed: UTF-8 with \xHH escapes.
  const std::string equation = ProbeUnescape(CalcTextFromUtf8(w[1]));
  if (w.size() == 2) {
    ConicClassification c;
    const int32_t code = ClassifyConic(equation, &c);
    if (code != 0) std::printf("code=%d\n", code);
    else std::printf("kind=%d coefficients=%s standard=%s\n", c.kind, ProbeShownCalc(c.coefficients).c_str(),
                       ProbeShownCalc(c.standard).c_str());
    return true;
  }
  const uint32_t command = static_cast<uint32_t>(std::strtoul(w[2].c_str(), nullptr, 10));
  const int32_t index = w.size() > 3 ? std::atoi(w[3].c_str()) : 0;
  OBCD typed{};
  // A value can only be given after an index, as the words are read by position. Null tells
  // ComputeConicCommand that none was typed.
  const bool hasValue = w.size() > 4;
  if (hasValue && !BcdFromText(w[4], &typed)) {
    *problem = "bad value: " + w[4];
    return true;
  }
  ConicResult r;
  const int32_t code = ComputeConicCommand(equation, command, index, hasValue ? &typed : nullptr, &r);
  if (code != 0) {
    std::printf("code=%d\n", code);
  } else if (r.kind == ConicResultKind::kPoint) {
    // A count of 0 on a point result is shown as 1, for the one point in x and y.
    std::printf("results=%d x=%s y=%s\n", r.count == 0 ? 1 : r.count, Number(r.x).c_str(), Number(r.y).c_str());
  } else if (r.kind == ConicResultKind::kValue) {
    std::printf("value=%s\n", Number(r.x).c_str());
  } else {
    std::printf("lines=%s\n", ProbeShownCalc(r.text).c_str());
  }
  return true;
}
