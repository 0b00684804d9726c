// The closed-form roots the solver takes directly: the root of a linear
// term list, and the three roots of a cubic by Cardano's formula (with the
// route through an auxiliary pure cubic when Cardano's cube root vanishes).
// Trees are consumed unless a comment says otherwise; variables are read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The unevaluated equation variable = −c0/c1 of a term list of degree 1.
// Both arguments are consumed.
CasNode* CasSolveLinearTerms(CasNode* terms, CasNode* variable);
// CasSolveLinearTerms for degree 1; otherwise the unevaluated equation
// polynomial = 0. Both consumed.
CasNode* CasSolveLinearOrKeep(CasNode* terms, CasNode* variable);

// The cubic modes: 0 exact radical roots; 1 roots whose imaginary part is
// numerically zero made real; 2 as 1, and the roots that are not real left out.
inline constexpr uint8_t kCasCubicExact = 0;
inline constexpr uint8_t kCasCubicClean = 1;
inline constexpr uint8_t kCasCubicRealOnly = 2;

// An unevaluated product (12) of the evaluated differences variable − root,
// for a sum of degree 3 in the variable; in mode 2 it may hold fewer than
// three factors. A cubic with a symbolic coefficient comes back unchanged.
CasNode* CasSolveCubic(CasNode* cubic, const CasNode* variable, uint8_t mode);
// The route for x³ + a·x² + b·x + c when Cardano's cube root is zero: the
// roots from the first solution of 8x³ − v³ − c = 0, v = −a/3. An empty
// solution list or a result word from that solve is returned instead.
CasNode* CasSolvePureCubic(CasNode* a, CasNode* c, const CasNode* variable, uint8_t mode);

// The tree with every abs node replaced by its argument (the argument is not
// searched further); sets the abs-stripped mark when one was replaced.
CasNode* CasStripAbs(CasNode* tree);
uint32_t CasAbsStrippedMark();
void CasClearAbsStrippedMark();
