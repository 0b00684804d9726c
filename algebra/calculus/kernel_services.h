// What the calculus commands use of the kernel below them, under the names
// the calculus code calls them by. For each service: the header that owns it
// and whether it is built there or still a stand-in.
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
//   CasExpandProduct                           evaluation/expansion.h       stand-in (core)
//   CasIsPositive, CasIsNonReal                evaluation/sign_knowledge.h  stand-in (core)
//   CasRejectBadArgs (CasScreenArgs)           evaluation/element_wise.h    stand-in (core)
//   CasMapOverListArgs                         here                         stand-in (list_mapping_standin.cpp)
//   CasCheckUnaryArg (CasScreenUnaryEq)        evaluation/argument_screening.h built (unary_args.cpp)
//   CasSubstituteAndReevaluate                 evaluation/substitution.h    built
//   CasSubstituteValue                         here                         built (substitute_value.cpp)
//   CasEvalSignum                              here                         stand-in (signum_standin.cpp)
//   CasComplexModeFlag                         runtime/kernel_flags.h       built (CasGetKernelComplexFlag)
//   CasGetKernelFlag37                         runtime/kernel_flags.h       built
//   CasIsApproximating                         runtime/kernel_flags.h       built (CasGetApproxFlag)
//   CasBreakCheck                              runtime/break_check.h        built
//   CasDepthGuard                              runtime/tree_depth.h         built
//   CasKernelReset                             runtime/kernel_state.h       built; also clears the
//                                                                           derivative marks and sets
//                                                                           the constant counter to 1
//   CasElementToInteger                        tree/expression_node.h       built
//   CasIntegralRealToInteger                   tree/expression_node.h       built (CasNewIntegerFromReal)
//
// Numbers and elementary functions (algebra/numbers):
//   CasSign, CasCompareExpressions             expression_sign.h            built
//   CasIntegerToReal, CasNumberSign            exact_numbers.h              built
//   CasMakePower                               numeric_powers.h             stand-in (numbers)
//   BigIntFactorial                            bigint.h                     built
//   CasDecimalFactorial                        kernel_real.h                built (CasRealFactorial)
//   CasEvalLn                                  here                         stand-in (logarithm_standin.cpp)
//   BcdSetEngineMode                           numbers/engine/engine_dispatch.h built
//
// Polynomials (algebra/polynomial):
//   CasCommonDenominatorTree                   here (CasCombine)            built
//
// Calculus services of this library that others call: CasDerivative,
// CasDerivativeForLimit, CasPolyDerivative, CasPolyDerivativeN, CasDiffNode
// (derivative.h); CasFactorial (factorial.h); the constant builders
// (dsolve/arbitrary_constants.h); CasDeltaSplitOrder (step_function_orders.h).
#pragma once

#include <cstdint>

#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/node.h"

// The argument screen of commands: strings give error word 43, truth values
// error word 2, result words among the arguments are merged. 1 when *slot
// now holds the answer.
inline int CasRejectBadArgs(CasNode** slot) { return CasScreenArgs(slot); }

// 1 while complex results are allowed in the running calculation.
inline uint32_t CasComplexModeFlag() { return CasGetKernelComplexFlag(); }

// 1 while the calculation is evaluated to decimals.
inline uint32_t CasIsApproximating() { return CasGetApproxFlag(); }

// The command applied and evaluated position by position over its list
// arguments (other arguments repeated), as a list of opcode k. Lists of
// different lengths give error word 9, an empty list error word 43. Consumes
// node.
CasNode* CasMapOverListArgs(CasNode* node, uint8_t k);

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

// The handler of signum (opcode 15): numbers give -1, 0 is Undefined (kept
// as signum(0) while the at-point mark of the derivative is set), a value of
// known sign gives 1 or -1; anything else stays a signum node.
CasNode* CasEvalSignum(CasNode* node);
// Every signum node of the tree passed through CasEvalSignum and the
// operators above re-applied.
CasNode* CasEvaluateSignums(CasNode* tree);

// The handler of ln (opcode 19) as far as the calculus needs it: ln(1) = 0,
// ln(e) = 1; other nodes returned unchanged.
CasNode* CasEvalLn(CasNode* node);

// Bottom-up common-denominator rewrite of sums and products; consumes tree.
CasNode* CasCommonDenominatorTree(CasNode* tree);
