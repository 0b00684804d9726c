// Periodic families of solutions aligned for a sign chart: one integer
// constant and one common period for every family of the given lists.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The solution lists lists[0 .. count−1] (each x = value …, replaced in
// place) with every family a + P·k rewritten over the common period L of
// all families and one constant k: a + j·P + L·k for j = 0 … L/P − 1.
// 0 when done (also when there is no family); 1 when the families cannot
// share a chart: single points beside them, a value not linear in its
// constant, or periods without a small common multiple. With an expression
// (read, the difference whose sign the chart follows) the period is
// shortened to a part of L under which both the families and the
// expression repeat.
int CasAlignFamilies(CasNode** lists, uint32_t count, const CasNode* variable, const CasNode* expression);
