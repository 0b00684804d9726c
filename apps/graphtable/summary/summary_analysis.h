// The summary analysis: from a function text f to f′, f″ and the x values
// that become the summary table's points (the zeros of f′ and f″ and the
// poles of f, or the values of a chosen list), filtered to the x range and
// to where f can be evaluated, and, with an automatic range, the table's x
// bounds.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

namespace graphtable {

inline constexpr int32_t kSummaryMaxPoints = 30;

struct SummaryAnalysis {
  std::string derivative;        // f′ as the kernel simplified it
  std::string secondDerivative;  // f″ (empty when not asked for)
  std::string xList;             // "{" values "}" (calculator texts)
  int32_t count = 0;
  OBCD left{}, right{};          // written only when autoRange ends as 1
};

// Codes: 0, 1 Break, 4 the chosen list's name could not be read, 9 more
// than 30 points, 27 every other failure. f may be replaced by its evaluated
// form (arcLen). autoRange is read from the "ViewWindow" record's field 0
// and set when the x values come from a list.
int32_t AnalyseSummaryFunction(std::string* f, SummaryAnalysis* out, uint32_t* autoRange, bool secondOn);

}  // namespace graphtable
