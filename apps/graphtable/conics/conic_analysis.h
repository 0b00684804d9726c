// The conic analysis of the conics graph window: the classification of a
// conic equation into its kind and six coefficients, the turn that removes
// the x·y term, and the G-Solve commands' results (points, values, lines),
// each computed exactly by the algebra kernel and converted to decimals at
// the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/obcd.h"

// The G-Solve commands of the conics graph window.
enum ConicCommand : uint32_t {
  kConicYIntercept = 3063,
  kConicYCal = 3066,
  kConicXCal = 3067,
  kConicXIntercept = 3077,
  kConicEccentricity = 3078,
  kConicAsymptotes = 3079,
  kConicRadius = 3080,
  kConicCenter = 3081,
  kConicLatusRectum = 3082,
  kConicSymmetry = 3083,
  kConicDirectrix = 3084,
  kConicVertex = 3085,
  kConicFocus = 3086,
};

// "Not Found".
constexpr int32_t kConicNotFound = 21;

// The classification of an equation by conicsForm(eq,0).
struct ConicClassification {
  int32_t kind = 0;               // 0 or 1: no conic; 2 to 17 the conic kinds
  std::string coefficients;       // the display text of {A,B,C,D,E,F}
  std::string standard;           // the standard-form equation
  std::vector<std::string> terms; // A to F, each element's text
};

// One plotted line of a line result: its text after "y=" or "x=" and its
// plot type (264 for y = f(x), 520 for x = c).
struct ConicLine {
  std::string text;
  uint16_t type = 264;
};

enum class ConicResultKind { kPoint, kValue, kLines };

struct ConicResult {
  ConicResultKind kind = ConicResultKind::kPoint;
  int32_t count = 1;   // the results the left and right keys step through (0: no stepping)
  OBCD x{}, y{};       // the point, or the value in x
  std::vector<ConicLine> lines;
  std::string text;    // a line result's text: "y=…" parts joined by ","
  // Asymptotes: the box's four corners in edge order; boxWhole (kinds 11
  // and 12) draws it only when every corner is in view, else (kind 13) each
  // edge goes by itself.
  std::vector<OBCD> boxX, boxY;
  bool boxWhole = true;
};

// 0 and the classification, else the kernel's status. The Decimal mode is
// switched to Standard for the classification and restored on every exit.
int32_t ClassifyConic(const std::string& equation, ConicClassification* out);

// Runs a G-Solve command on the equation for result pointIndex (from 0);
// typed is the value the x-Cal and y-Cal commands ask for. 0, kConicNotFound,
// or the classification's status.
int32_t ComputeConicCommand(const std::string& equation, uint32_t command, int32_t pointIndex, const OBCD* typed,
                            ConicResult* out);

// The G-Solve commands a conic kind enables, ascending.
std::vector<uint32_t> ConicCommandsForKind(int32_t kind);
