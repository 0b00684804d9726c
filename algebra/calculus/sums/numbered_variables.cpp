// Numbered working variables and the polynomial test of the indefinite sums.
#include "algebra/calculus/sums/numbered_variables.h"

#include <cstdio>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/terms/kernels.h"

CasNode* CasNumberedVariable(uint16_t n) {
  char name[9];
  // The longest name, __65535, takes 7 characters plus the terminator, so it fits.
  std::snprintf(name, sizeof name, "__%u", static_cast<unsigned>(n));
  return CasNewVariable(name);
}

int CasIsPolynomialIn(const CasNode* expression, const CasNode* variable) {
  CasNode* kernels = CasCollectKernels(expression);
  // Stays 1 when the kernel list is empty.
  int polynomial = 1;
  for (uint32_t i = 0; i < kernels->count && polynomial; ++i) {
    const CasNode* k = CasGetArg(kernels, i);
    // A kernel that equals the variable or is free of it passes; one with the variable buried
    // inside, such as sin(k) for k, gives 0.
    if (!CasTreesEqual(k, variable) && CasTreeContains(variable, k)) polynomial = 0;
  }
  CasFreeTree(kernels);
  return polynomial;
}
