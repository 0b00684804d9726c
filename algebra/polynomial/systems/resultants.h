// Resultants of two polynomials in one variable by the subresultant
// pseudo-remainder sequence: zero exactly when the two have a common root.
// The elimination of polynomial systems removes an unknown from a pair of
// equations with them; the integration of rational functions uses them too.
// Tree arguments are consumed.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The resultant of two term lists in their variable: [[0, r]], or the empty
// list for zero. When b is plus or minus the constant term of a two-term a,
// the result is b·lc(a)^deg(a) and *flag (may be null) becomes 1.
CasNode* CasTermsResultant(CasNode* a, CasNode* b, uint8_t* flag);
// The resultant of two rational expressions in the variable, as an
// expression: the resultant of the numerators divided by the product of the
// denominators. flag may be null.
CasNode* CasResultant(CasNode* a, CasNode* b, CasNode* variable, uint8_t* flag);
// CasResultant without the flag.
CasNode* CasResultantSimple(CasNode* a, CasNode* b, CasNode* variable);
