// Stand-ins for the second- and third-order methods and for systems of two
// first-order equations, which a later step builds in this folder. Until
// then no method of those orders applies: dSolve returns the unsolved forms
// y'' = value and y''' = value, and a system comes back as its equations.
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"

// Stands in for the second-order method chain.
CasNode* CasDSolveSecondOrder(CasNode* d, const CasNode*, const CasNode*, uint8_t* found) {
  *found = 0;
  return d;
}

// Stands in for the reduction that removes the first derivative.
CasNode* CasDSolveRemoveFirstDerivative(CasNode* d, const CasNode*, const CasNode*, uint8_t* found) {
  *found = 0;
  return d;
}

// Stands in for the third-order methods: always the unsolved form, as a list.
CasNode* CasDSolveThirdOrder(CasNode* d, const CasNode*, const CasNode* y, uint8_t* found) {
  *found = 0;
  CasNode* r = CasDSolveUnsolvedForms(d, y, 2);
  return r->opcode == kOpList ? r : CasNewUnary(kOpList, r);
}

// Stands in for the solver of systems: the list of the equations.
CasNode* CasDSolveSystem(CasNode* node) {
  CasNode* equations = CasPopFirstArg(node);
  CasFreeTree(node);
  return equations;
}
