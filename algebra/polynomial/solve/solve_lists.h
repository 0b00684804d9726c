// The work lists of one CasSolve and the stages that fill them: the factor
// stage (split into factors, route each by its kernels), the kernel stage
// (choose among the kernel methods) and the method for logarithm kernels.
// Lists are list nodes passed by address; stages append to them.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

struct CasSolveLists {
  CasNode* s;   // solutions
  CasNode* w1;  // factor-stage list
  CasNode* w2;  // kernel-stage list
  CasNode* w3;  // inversion list of [term list, kernel] pairs
  CasNode* c;   // conditions
};

// The factor stage on one expression (consumed).
void CasSolveFactorStage(CasNode* expression, const CasNode* variable, CasSolveLists* lists, uint32_t pass);
// An equivalent expression with fewer trigonometric kernels, or the
// expression itself (consumed).
CasNode* CasReduceTrigKernels(CasNode* expression, const CasNode* variable);
// The kernel stage on one expression (consumed).
void CasSolveKernelStage(CasNode* expression, const CasNode* variable, CasSolveLists* lists, uint32_t* nonPolynomial,
                         int32_t stallBudget, uint32_t pass);
// The method for logarithm kernels; the kernel list is consumed.
void CasSolveLogKernels(CasNode* expression, const CasNode* variable, CasSolveLists* lists, CasNode* kernels);

// numerator and denominator of e (consumed) as the solver and the
// inequality solver split them.
void CasSplitNumDen(CasNode* e, CasNode** numerator, CasNode** denominator);
// Every equation with different sides in *tree becomes a not-equal; one
// whose sides are equal becomes the result word 18 ("No Solution").
void CasNegateEquations(CasNode** tree);
// The unevaluated equation lhs = 0.
CasNode* CasUnsolvedEquation(CasNode* lhs);
