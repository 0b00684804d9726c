// What the conics graph window asks of the Conics application: the G-Solve
// items a conic kind enables and the computation of one G-Solve command on
// the drawn equation, through one hook table the application installs.
// Until then the defaults answer: no item enabled, every command "Not
// Found".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"

// One line of a line result: y = f(x) (type 264) with f at the view's two x
// ends in first and second, or x = c (type 520) with c in first.
struct ConicAnalysisLine {
  uint16_t type = 264;
  OBCD first{}, second{};
};

struct ConicAnalysisAnswer {
  enum Kind : uint8_t { kPoint, kValue, kLines } kind = kPoint;
  int32_t count = 1;      // results the left and right keys step through (0: none)
  OBCD x{}, y{};          // the point, or the value in x
  std::vector<ConicAnalysisLine> lines;
  std::string text;       // a line result's "y=…" and "x=…" parts joined by ","
  // Asymptotes: the box's four corners in edge order; with boxWhole a
  // corner outside the plot area leaves out the whole box, else each edge
  // is drawn or left out by itself.
  std::vector<OBCD> boxX, boxY;
  bool boxWhole = true;
};

struct ConicsGraphServices {
  // The G-Solve mask of a conic kind (bit i enables item i).
  uint16_t (*gsolveMask)(int32_t kind);
  // Item i of the mask (0 to 12): its command and its text's message id;
  // false past the last.
  bool (*gsolveItem)(int32_t bit, uint32_t* command, int32_t* message);
  // The command on the equation for result pointIndex (typed: the value
  // of x-Cal and y-Cal; xmin and xmax the view's ends for the lines): 0,
  // 21 "Not Found" or the classification's code.
  int32_t (*compute)(const std::string& equation, uint32_t command, int32_t pointIndex, const OBCD* typed,
                     const OBCD& xmin, const OBCD& xmax, ConicAnalysisAnswer* out);
};

// Installs the hooks (null members keep their defaults); null restores
// every default.
void SetConicsGraphServices(const ConicsGraphServices* services);
const ConicsGraphServices& ConicsServices();
