// Building the summary table: the analysis of the function, the record
// "summary" with its header, value and interval rows, and, when the View
// Window follows the function, the View Window set from the table.
#pragma once

#include <cstdint>
#include <string>

namespace graphtable {

// What the summary table window keeps of its table.
struct SummaryTableState {
  std::string functionText;          // f(x) as display text, without "y="
  std::string derivativeText;        // f′(x) from the analysis
  std::string secondDerivativeText;  // f″(x), empty when the column is off
  uint32_t autoRange = 0;            // 1: outer interval rows and its own x range
  bool secondOn = false;             // the f″ column (setup byte 10)
};

// 0, 81 (xmax not above xmin), 4 (the record or a cell), 84 (the View
// Window's range), 1 Break, or the codes of the analysis and of the y range
// sampling. On a non-zero code the caller deletes the record.
int32_t BuildSummary(SummaryTableState& table);

}  // namespace graphtable
