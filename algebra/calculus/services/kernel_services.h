// Folder algebra/calculus/services: what the calculus folders share — the
// names under which they call the kernel below them (this header), the split
// of an expression into the factor free of a variable and the rest, values
// put in for a variable, the unary argument check, element-wise mapping over
// one-row matrices, the light simplification of matrix entries, delta
// orders. Like every kernel
// folder it may call any other folder of the kernel (its libraries call each
// other both ways) and the number, storage and platform layers; it reaches
// the layers above the kernel only through hooks.
//
// What the calculus commands use of the kernel below them, under the names
// the calculus code calls them by. For each service: the header that owns it
// and the routine that serves it.
//
// Kernel core (algebra/core):
//   CasNode, node constructors, copy, free     tree/expression_node.h       built
//   CasGetArg, CasPopFirstArg, CasSetArg       input/argument_lists.h       built
//   CasNewResultWord, CasFailWith,
//     CasPropagateError                        tree/result_word.h           built
//   CasTreesEqual, CasTreeContains,
//     CasTreeHasOpcode, CasTreeSize            tree/tree_compare.h,
//                                              tree/tree_predicates.h,
//                                              tree/arg_mapping.h           built
//   CasIsZero, CasIsPlusInfinity ...           tree/value_predicates.h      built
//   CasIntZero, CasIntOne, CasPlusInfinity ... tree/constants.h             built
//   CasApplyOperator, CasEvaluate,
//     CasReevaluateChanged                     evaluation/evaluator.h       built
//   CasAdd, CasSub, CasMul, CasDiv,
//     CasEvalSum, CasEvalProduct,
//     CasFinishSum (CasNormalizeSum)           evaluation/sums_products.h   built
//   CasPow, CasEvalPower                       evaluation/powers.h          built
//   CasExpandProduct                           evaluation/expansion.h       built
//   CasIsPositive, CasIsNonReal                signs/sign_knowledge.h       built
//   CasRejectBadArgs (CasScreenArgs)           evaluation/argument_screening.h built
//   CasMapOverListArgs                         here                         built (CasZipContainerArgs, evaluation/element_wise.h)
//   CasCheckUnaryArg (CasScreenUnaryEq)        evaluation/argument_screening.h built (unary_args.cpp)
//   CasSubstituteAndReevaluate                 evaluation/substitution.h    built
//   CasSubstituteValue                         here                         built (substitute_value.cpp)
//   CasEvalSignum, CasEvaluateSignums          evaluation/sign_functions.h  built
//   CasComplexModeFlag                         runtime/kernel_flags.h       built (CasGetKernelComplexFlag)
//   CasGetKernelFlag37                         runtime/kernel_flags.h       built
//   CasIsApproximating                         runtime/kernel_flags.h       built (CasGetApproxFlag)
//   CasBreakCheck                              runtime/break_check.h        built
//   CasDepthGuard                              runtime/tree_depth.h         built
//   CasEvaluateExpanded                        evaluation/expansion.h       built
//   CasReplaceSubtree, CasReplaceAndReevaluate evaluation/substitution.h    built
//   CasIsNumericTree                           tree/numeric_tree.h          built
//   CasReleaseHeldProducts                     evaluation/sums_products.h   built (CasReleaseHeldOperators)
//   CasKernelReset                             runtime/kernel_state.h       built; also clears the
//                                                                           derivative marks and sets
//                                                                           the constant counter to 1
//   CasElementToInteger                        tree/expression_node.h       built
//   CasIntegralRealToInteger                   tree/expression_node.h       built (CasNewIntegerFromReal)
//
// Numbers and elementary functions (algebra/numbers):
//   CasSign, CasCompareExpressions             expression_sign.h            built
//   CasCompareNumbers                          exact_numbers.h              built
//   CasIntegerPart                             exact_numbers.h              built (CasNumberIntPart)
//   CasIntegerToReal, CasNumberSign            exact_numbers.h              built
//   CasMakePower                               numeric_powers.h             built
//   BigIntFactorial                            bigint.h                     built
//   CasDecimalFactorial                        kernel_real.h                built (CasRealFactorial)
//   CasEvalLn                                  core exp_ln.h                built
//   BcdSetEngineMode                           numbers/engine/engine_dispatch.h built
//
// Polynomials (algebra/polynomial):
//   CasCommonDenominatorTree                   here (CasCombine)            built
//   CasPolynomialTerms                         polynomial_terms.h           built
//   CasTermListToSum                           here (CasPolynomialFromTerms) built
//   CasCollectPolynomial                       polynomial_terms.h           built (consumes both)
//   CasPolynomialDegree                        here (CasDegree)             built
//   CasKernelsIn                               kernels.h (CasCollectKernels) built
//   CasNormalizeQuotient                       normal_forms.h               built
//   CasTermListAddTerm, CasTermListMultiply,
//     CasTermsNonIntegerExponent               series_term_lists.h          built
//   CasSimplify, CasSimplifyQuiet,
//     CasSimplifySmallest                      simplify.h                   built
//   CasSimplifyQuick, the passes
//     of CasSimplifyEntry, CasUnifyLogarithms,
//     CasCombineFactorialQuotients             simplify.h                   built (simplify_engine.cpp)
//   CasReleaseHeld                             here                         built (CasReleaseGrouping)
//   CasLogToLn                                 here                         built (CasLog10ToLn)
//
// Elementary rewrites (algebra/numbers):
//   CasComplexNormalizeTree                    complex_expansion.h          built
//   CasComplexPartNormalize(Tree)              complex_expansion.h          built (complex_parts.cpp)
//   CasExpToTrigRewrite                        trig_exp_forms.h             built
//   CasComplexToRealForm                       here                         built (CasComplexNormalizeTree, then CasExpToTrigRewrite)
//   CasContainsSpecialFunction                 complex_expansion.h          built
//   CasTanToSinCos                             here                         built (taylor_command.cpp)
//   CasZeroTinyReals, CasApproximateTree       approximation.h              built
//
// Kernel marks:
//   CasPowerToOneMark                          runtime/kernel_flags.h       built
//   CasHoldIfNestedCommand                     argument_screening.h         built
//   CasNestedCommandMark (get, set, scope)     kernel_flags.h               built
//
// Rewrites and services the limits use (algebra/polynomial, algebra/numbers,
// the solver and the step functions of later parts):
//   CasIsLargeExponent                         here                         built (limit_services.cpp)
//   CasAugment                                 algebra/matrix/matrices/matrix_commands.h  built
//   CasPartialFractions                        polynomial/partial_fractions.h  built
//   CasSplitPowerSums, CasNormalizeProductPowers,
//     CasDistributePowers, CasExpandPowerOfProduct,
//     CasExpandPowerOfSum                      here                         built (simplify/product_rules.h)
//   CasHoldForGcd                              here                         built (CasHoldNumbers, terms/held_atoms.h)
//   CasSimplifyFactorials                      polynomial/product_rules.h   built
//   CasTrigToExpRewrite                        here                         built (CasTrigToExpTree)
//   CasSolve                                   polynomial/solve.h           built
//   CasStepInversionWord                       here                         built (integration/bound_evaluation.cpp)
//   CasSetResultModeFlag                       runtime/kernel_flags.h       built
//
// Decimal arithmetic (numbers/), used by limits, integration and matrices:
//   OBCD                                       engine/bcd_records.h         built
//   BcdSetEngineMode                           engine/engine_dispatch.h     built
//   BcdFromDigit, BcdFromInt32, BcdToInt32,
//     BcdToInt16, BcdNormalize, BcdErrorCode,
//     BcdSetError, BcdClassify,
//     BcdSetPlusInfinity, BcdSetMinusInfinity  obcd.h                       built
//   BcdCompare, BcdCompareEqual, BcdTestZero,
//     BcdSign                                  comparisons.h                built
//   BcdAdd, BcdSubtract, BcdMultiply,
//     BcdDivide                                arithmetic.h                 built
//   BcdNegate, BcdAbs, BcdSignum, BcdIntPart,
//     BcdFracPart, BcdScalePow10               rounding.h                   built
//   BcdPower, BcdReciprocal, BcdLog10,
//     BcdPow10, BcdLog10OnePlus,
//     BcdPow10MinusOne                         powers.h                     built
//
// Services of other steps that the integration code calls (declared in
// integration/integration_rules.h):
//   CasSimplestForm(Mode),
//     CasTrigCollectRewrite, CasTrigExpandRewrite,
//     CasComplexToRealForm, CasTreeWeight, CasSolveReal,
//     CasSolutionComplement, CasSolutionAndRange
//                                              integration_rules.h: the simplifier's
//                                              CasSimplifyTrig and CasComplexity,
//                                              tCollect and tExpand, and
//                                              polynomial/inequalities/solution_sets.h  built
//   CasResultantSimple                         algebra/polynomial/systems/resultants.h  built
//   CasTryIntegrateDelta, CasIntegrateDelta,
//     CasExpandDeltaProducts                   algebra/matrix/special_functions/step_functions.h  built
//
// Slices of other calculus and matrix services built here:
//   CasNumberedVariable, CasIsPolynomialIn     numbered_variables.h         built
//   CasIsZeroWithin, CasTryApproximate         algebra/matrix/matrices/zero_tests.h  built
//
// Calculus services of this library that others call: the limits (limit.h:
// CasLimInternal, CasLimitSided, CasSplitConstantFactor and the methods); CasDerivative,
// CasDerivativeForLimit, CasPolyDerivative, CasPolyDerivativeN, CasDiffNode
// (derivative.h); CasFactorial (factorial.h); the constant builders
// (dsolve/arbitrary_constants.h); CasDeltaSplitOrder (step_function_orders.h);
// the Taylor engine CasSeriesTerms and its services (series.h); taylor,
// sequence, sumSeq and CasSumPolynomial (taylor_commands.h); the integral
// core CasIntegrate and the back-end (integration/integration.h).
#pragma once

#include <cstdint>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/factor/partial_fractions.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/numbers/trigonometry/trig_to_exp.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "algebra/polynomial/simplify/product_rules.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"

// The argument screen of commands: strings give error word 43, truth values
// error word 2, result words among the arguments are merged. 1 when *slot
// now holds the answer.
inline int CasRejectBadArgs(CasNode** slot) { return CasScreenArgs(slot); }

// 1 while complex results are allowed in the running calculation.
inline uint32_t CasComplexModeFlag() { return CasGetKernelComplexFlag(); }

// 1 while the calculation is evaluated to decimals.
inline uint32_t CasIsApproximating() { return CasGetApproxFlag(); }

// The command applied and evaluated position by position over its list
// arguments (other arguments repeated), as a list: the core's element-wise
// application (CasZipContainerArgs). Lists of different lengths give error
// word 9, an empty list error word 43; a node without a list argument is
// returned as it is. Consumes node.
inline CasNode* CasMapOverListArgs(CasNode* node, uint8_t k) {
  return CasHasArgWithOpcode(node, k) ? CasZipContainerArgs(node, k) : node;
}
// The command mapped over the row of the one-row matrix that is its first
// argument, the result made a one-row matrix again (row_mapping.cpp).
CasNode* CasMapOverMatrixRow(CasNode* node);

// The argument check of one-argument functions: 1 when *slot was replaced (a
// string, truth value or logical operator gives error word 43, an error word
// is passed on, a list is mapped element by element, an equation becomes the
// equation of the function of both sides, another relation gives error word
// 43); 0 when the node is to be evaluated.
int CasCheckUnaryArg(CasNode** slot);

// tree with every occurrence of the variable replaced by a copy of value and
// the operators above each replacement applied again (the kernel's
// substitution). Consumes tree and value; the variable is only read.
CasNode* CasSubstituteValue(CasNode* tree, const CasNode* variable, CasNode* value);

// Bottom-up common-denominator rewrite of sums and products; consumes tree.
CasNode* CasCommonDenominatorTree(CasNode* tree);

// The sum of coefficient·variable^degree over the term list, evaluated;
// both consumed.
inline CasNode* CasTermListToSum(CasNode* list, CasNode* variable) { return CasPolynomialFromTerms(list, variable); }
// The degree in the variable of a polynomial expression.
inline int32_t CasPolynomialDegree(const CasNode* e, const CasNode* x) { return CasDegree(e, x); }

// The simplification engine's entries and passes are declared in
// algebra/polynomial/simplify/simplify.h. Held nodes (opcode 89) unwrapped,
// the operators above re-evaluated.
inline CasNode* CasReleaseHeld(CasNode* tree) { return CasReleaseGrouping(tree); }
// Every log(u) written ln(u)/ln(10), the changed nodes evaluated.
inline CasNode* CasLogToLn(CasNode* tree) { return CasReevaluateChanged(CasLog10ToLn(tree)); }

// The tidying of the real and imaginary parts after the complex
// normalisation (CasComplexPartNormalize(Tree)) is complex_expansion.h's.
// Exponentials of imaginary arguments written as cos + i·sin
// (CasExpToTrigRewrite, trig_exp_forms.h). The complex normalisation
// bottom-up with those exponentials written so: real and imaginary parts
// apart.
inline CasNode* CasComplexToRealForm(CasNode* tree) { return CasExpToTrigRewrite(CasComplexNormalizeTree(tree)); }
// Every tan(u) written sin(u)·cos(u)^(-1), tanh likewise; consumes tree.
CasNode* CasTanToSinCos(CasNode* tree);

// 1 when f is a power whose exponent is an integer from 251 to 32767; larger integers count as small.
int CasIsLargeExponent(const CasNode* f);
// The power rules of the simplifier (product_rules.h) under the names the
// limits call them by; each consumes its tree and evaluates what changed.
// Powers whose exponent is a sum split into products of powers:
inline CasNode* CasSplitPowerSums(CasNode* tree) { return CasReevaluateChanged(CasSplitPowerOfSumExponent(tree)); }
inline CasNode* CasExpandPowerOfSum(CasNode* tree) { return CasSplitPowerSums(tree); }
// Powers with equal exponents in products gathered, at every level:
inline CasNode* CasNormalizeProductPowers(CasNode* tree) { return CasMergeEqualExponentsDeep(tree); }
// Powers of products split into products of powers:
inline CasNode* CasDistributePowers(CasNode* tree) { return CasReevaluateChanged(CasSplitPowerOfProduct(tree)); }
inline CasNode* CasExpandPowerOfProduct(CasNode* tree) { return CasDistributePowers(tree); }
// Decimal reals and complex numbers wrapped in held nodes for the gcd:
inline CasNode* CasHoldForGcd(CasNode* tree) { return CasHoldNumbers(tree); }
// Factorial quotients simplified; consumes tree.
CasNode* CasSimplifyFactorials(CasNode* tree);
// Trigonometric and hyperbolic functions written as exponentials; consumes
// tree.
inline CasNode* CasTrigToExpRewrite(CasNode* tree) { return CasTrigToExpTree(tree); }
// The solutions of expression = 0 for the variable as a list; consumes the
// expression.
// The kernel's step-inversion word: 1 swaps the one-sided values of
// heaviside at its jump.
uint32_t CasStepInversionWord();
// The kernel's result-mode word (CasSetResultModeFlag, kernel_flags.h) is
// cleared while a piecewise limit is finished.

// The power-to-one mark (CasPowerToOneMark) is kernel_flags.h's.

