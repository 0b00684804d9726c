// A scripted stand-in for the statistics engine's root finders in kernel
// tests: the polynomial solver reads the coefficient list from the work
// folder and either writes scripted roots, counts and status or solves
// degrees 1 and 2 itself (real roots first); the equation solvers answer a
// scripted status and roots. Install makes "@APLWORK" and sets the hooks;
// Remove restores the stand-ins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/complex_pair.h"

namespace fakeroots {

struct Script {
  bool scripted = false;  // false: solve degrees 1 and 2
  uint32_t status = 0;
  std::vector<CBCD> roots;
  std::vector<uint32_t> counts;
  // The equation solvers.
  uint32_t solveStatus = 27;
  std::vector<double> solveRoots;
  // What the last calls saw.
  uint32_t polynomialCalls = 0;
  uint32_t solveCalls = 0;
  uint32_t solverCalls = 0;
  uint32_t lastDegree = 0;
  uint32_t lastKind = 0;
  std::vector<CBCD> lastCoefficients;
};

Script& Current();
void Install();
void Remove();
CBCD Pair(double re, double im);
// 1 when a "pol_" work list is left in "@APLWORK".
bool WorkListsLeft();

}  // namespace fakeroots
