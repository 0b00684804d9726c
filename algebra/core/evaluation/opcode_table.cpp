// The opcode table: every opcode's handler. Opcodes whose handler belongs to
// a part of the kernel that is not present yet hold nullptr and their nodes
// come back unchanged (with their arguments evaluated); the comment on each
// group says which handler takes the place when it arrives.
#include <array>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/derivatives/derivative_commands.h"
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/derivatives/factorial.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/symbolic_sums.h"
#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/evaluation/internal_operators.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/equation_commands.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/with_operator/with_operator.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/variables/element_access.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/echelon_form.h"
#include "algebra/matrix/lists/fft.h"
#include "algebra/matrix/financial/fin_calc_command.h"
#include "algebra/matrix/lists/list_commands.h"
#include "algebra/matrix/eigen/eigen_values.h"
#include "algebra/matrix/matrices/lu_qr.h"
#include "algebra/matrix/lists/list_sorting.h"
#include "algebra/matrix/lists/list_statistics.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/special_functions/gamma_function.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/matrix/matrices/vector_products.h"
#include "algebra/numbers/trigonometry/angle_commands.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/numbers/integers/combinations.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/trigonometry/dms_commands.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/trigonometry/hyperbolic.h"
#include "algebra/numbers/integers/integer_functions.h"
#include "algebra/numbers/trigonometry/inverse_trig.h"
#include "algebra/numbers/exact/log_abs.h"
#include "algebra/numbers/modular/modulo.h"
#include "algebra/numbers/extrema/extremum_search.h"
#include "algebra/numbers/random/random_commands.h"
#include "algebra/numbers/random/range_appoint.h"
#include "algebra/numbers/relations/relational_operators.h"
#include "algebra/numbers/exact/rounding_commands.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "algebra/polynomial/rearranging/complete_square.h"
#include "algebra/polynomial/conics/conics_form.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/recurrences/rsolve_command.h"
#include "algebra/polynomial/solve/solve_command.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/rearranging/term_selection.h"

namespace {

// Every opcode is tied to the function that evaluates its node, so dispatch is a single array
// lookup. BuildTable starts from 256 empty slots and fills in the known opcodes, kTable keeps the
// result for the life of the program, and CasOpcodeHandlerOf reads from it. Handlers share one
// signature, taking a node and returning the node that replaces it, so the compiler cannot notice
// two that are swapped. The two small handlers defined here change no arguments and deal only with
// the constant flag.
CasNode* ClearConstant(CasNode* n) {
  // The mask removes one bit and leaves the other flags alone; the cast is there because ~ works
  // on a promoted int.
  n->flags &= static_cast<uint8_t>(~kCasConstant);
  return n;
}

// This wrapper gives held and grouping nodes a handler that brings the flag up to date and does
// nothing else to them.
CasNode* RecomputeConstant(CasNode* n) { return CasUpdateConstantFlag(n); }

std::array<CasOpcodeHandler, 256> BuildTable() {
  // The empty braces set all 256 slots to nullptr, so an opcode not assigned below has no handler.
  // The order of the assignments does not matter unless an opcode appears twice, in which case the
  // later one silently wins.
  std::array<CasOpcodeHandler, 256> t{};
  // 1, 2, 4 leaves: none. 3 variable: the evaluator fetches its value.
  t[kOpFraction] = CasEvalFraction;
  t[kOpComplex] = CasEvalComplex;
  // A list loses the constant flag even when all its elements are constants, so {1, 2} does not
  // pass for a constant scalar in tests that look at the flag alone.
  t[kOpList] = ClearConstant;  // list
  // 8 pi, 9 e, 10 imaginary unit, 11 infinity: none.
  t[kOpProduct] = CasEvalProduct;
  t[kOpSum] = CasEvalSum;
  t[kOpPower] = CasEvalPower;
  // The square root has an opcode and handler of its own, so a change to CasEvalPower reaches it
  // only if CasSqrtCommand goes through that code.
  t[kOpSquareRoot] = CasSqrtCommand;
  t[kOpSignum] = CasEvalSignum;
  t[kOpAbs] = CasEvalAbs;
  t[kOpArg] = CasEvalArg;
  t[kOpExp] = CasEvalExp;
  t[kOpLn] = CasEvalLn;
  t[kOpLog] = CasEvalLog;
  t[kOpSin] = CasEvalSin;
  t[kOpCos] = CasEvalCos;
  t[kOpTan] = CasEvalTan;
  t[kOpArcSin] = CasEvalArcsin;
  t[kOpArcCos] = CasEvalArccos;
  t[kOpArcTan] = CasEvalArctan;
  t[kOpSinh] = CasEvalSinh;
  t[kOpCosh] = CasEvalCosh;
  t[kOpTanh] = CasEvalTanh;
  t[kOpArcSinh] = CasEvalArsinh;
  t[kOpArcCosh] = CasEvalArcosh;
  t[kOpArcTanh] = CasEvalArtanh;
  // 33-42, 67, 96-98, 196, 219, 222, 228, 229, 244: calculus.
  t[kOpFactorial] = CasFactorial;
  t[kOpDiff] = CasDiffCommand;
  t[kOpIntegral] = CasIntegralCommand;
  t[kOpConst] = CasConstCommand;
  t[kOpDSolve] = CasDSolve;
  // Both constant opcodes share one handler, so a change to CasConstCommand affects the two of
  // them.
  t[kOpConstn] = CasConstCommand;
  t[kOpLim] = CasLimCommand;
  // Four opcodes with similar names add things up: kOpSum, kOpSumSign, kOpSumSeq and kOpListSum.
  // Each has a separate handler, and mixing them up would still compile.
  t[kOpSumSign] = CasSumCommand;
  t[kOpProductSign] = CasProductCommand;
  t[kOpTaylor] = CasTaylorCommand;
  t[kOpSequence] = CasSequenceCommand;
  t[kOpSumSeq] = CasSumSeqCommand;
  // Each transform and its inverse have separate opcodes and handlers, so the direction is settled
  // by the lookup.
  t[kOpLaplace] = CasEvalLaplace;
  t[kOpInvLaplace] = CasEvalInvLaplace;
  t[kOpFourier] = CasEvalFourier;
  t[kOpInvFourier] = CasEvalInvFourier;
  t[kOpArcLen] = CasArcLenCommand;
  t[kOpTanLine] = CasTanLineCommand;
  t[kOpNormal] = CasNormalCommand;
  t[kOpImpDiff] = CasImpDiffCommand;
  // 43 ans, 166 element access: variables. 44, 45, 57-60, 167:
  // polynomials and equation solving.
  t[kOpRSolve] = CasRSolve;
  t[kOpSelect] = CasSelect;
  t[kOpMove] = CasMove;
  t[kOpCursor] = CasCursor;
  t[kOpInsert] = CasInsert;
  t[kOpCompleteSqr] = CasCompleteSquare;
  t[kOpConicsForm] = CasConicsForm;
  t[kOpFactor] = CasEvalFactor;
  t[kOpRFactor] = CasEvalRFactor;
  t[kOpFactorOut] = CasEvalFactorOut;
  t[kOpSolve] = CasEvalSolve;
  t[kOpSimplify] = CasEvalSimplify;
  // Equation manipulation (replace is evaluated again after its handler).
  t[kOpExchange] = CasEvalExchange;
  t[kOpGetLeft] = CasEvalGetLeft;
  t[kOpGetRight] = CasEvalGetRight;
  t[kOpAbsExpand] = CasEvalAbsExpand;
  t[kOpAndConnect] = CasEvalAndConnect;
  t[kOpArrange] = CasEvalArrange;
  t[kOpReplace] = CasEvalReplace;
  t[kOpRewrite] = CasEvalRewrite;
  t[kOpEliminate] = CasEvalEliminate;
  t[kOpInvert] = CasEvalInvert;
  t[kOpApprox] = CasApproxCommand;
  t[kOpToFrac] = CasToFracCommand;
  // 61 expansion.
  t[kOpAnd] = CasEvalLogical;
  t[kOpOr] = CasEvalLogical;
  t[kOpNot] = CasEvalLogical;
  t[kOpXor] = CasEvalLogical;
  // Equations and ≠ have handlers of their own, while the four order relations below share
  // CasEvalInequality and differ only in the opcode of the node.
  t[kOpEqual] = CasEvalEquation;
  t[kOpLess] = CasEvalInequality;
  t[kOpGreater] = CasEvalInequality;
  t[kOpLessEqual] = CasEvalInequality;
  t[kOpGreaterEqual] = CasEvalInequality;
  t[kOpNotEqual] = CasEvalNotEqual;
  t[kOpTCollect] = CasEvalTCollect;
  t[kOpTExpand] = CasEvalTExpand;
  t[kOpExpToTrig] = CasEvalExpToTrig;
  t[kOpTrigToExp] = CasEvalTrigToExp;
  t[kOpNCr] = CasEvalNCr;
  t[kOpNPr] = CasEvalNPr;
  t[kOpWith] = CasEvalWith;
  t[kOpCompToPol] = CasCompToPolCommand;
  t[kOpCompToTrig] = CasCompToTrigCommand;
  t[kOpCExpand] = CasCExpandCommand;
  t[kOpRe] = CasReCommand;
  t[kOpIm] = CasImCommand;
  // 82-86, 88 display nodes, argument list: none. 87 result word: unchanged.
  t[kOpAns] = CasEvalAns;
  t[kOpElement] = CasEvalElement;
  t[kOpCollect] = CasEvalCollect;
  // The second collecting opcode is an alias at this level: both reach CasEvalCollect, and any
  // difference between them must come from the node.
  t[kOpCollectForm2] = CasEvalCollect;
  t[kOpGcd] = CasEvalGcd;
  t[kOpCombine] = CasEvalCombine;
  t[kOpNumerator] = CasEvalNumerator;
  t[kOpDenominator] = CasEvalDenominator;
  t[kOpLcm] = CasEvalLcm;
  t[kOpExpand] = CasEvalExpand;
  // A braced list in a range loop needs elements of a single type, so a constant of another type
  // could not be added here without a cast.
  for (uint8_t op : {kOpHeld, kOpGrouping, kOpHeldProduct}) t[op] = RecomputeConstant;  // held and grouping nodes
  // 92 held power mark: none. 93-95 derivative primes: the evaluator.
  // 99-113, 129-165, 175, 176, 178, 138, 223-225, 241: matrices, lists
  // and statistics. The matrix literal, elimination and construction:
  t[kOpMatrix] = CasMatrixNode;
  t[kOpDet] = CasDet;
  t[kOpRef] = CasRefCommand;
  t[kOpRref] = CasRref;
  t[kOpRank] = CasRank;
  t[kOpTrn] = CasTrn;
  // The size queries are three separate entries: kOpDim here, and kOpColDim and kOpRowDim further
  // down.
  t[kOpDim] = CasDim;
  t[kOpAugment] = CasAugmentCommand;
  t[kOpIdent] = CasIdent;
  t[kOpFill] = CasFill;
  t[kOpConjg] = CasConjgCommand;
  t[kOpCuml] = CasCumlCommand;
  // This entry and the next work through list commands; the n-ary kOpSum and kOpProduct nodes of
  // ordinary arithmetic go to CasEvalSum and CasEvalProduct instead.
  t[kOpListSum] = CasListSumCommand;
  t[kOpListProd] = CasListProdCommand;
  t[kOpDeltaList] = CasDeltaListCommand;
  t[kOpEmptyListCommand] = CasEmptyListCommand;
  t[kOpRotate] = CasRotateCommand;
  t[kOpShift] = CasShiftCommand;
  t[kOpPolyEval] = CasPolyEvalCommand;
  t[kOpSubList] = CasSubListCommand;
  t[kOpSortA] = CasSortACommand;
  t[kOpSortD] = CasSortDCommand;
  // kOpMax and kOpMin are distinct from kOpFMax and kOpFMin near the end of the table, which have
  // their own handlers.
  t[kOpMax] = CasMaxCommand;
  t[kOpMin] = CasMinCommand;
  t[kOpCrossP] = CasCrossPCommand;
  t[kOpDotP] = CasDotPCommand;
  t[kOpAngle] = CasAngleCommand;
  t[kOpUnitV] = CasUnitVCommand;
  t[kOpSeq] = CasSeqCommand;
  t[kOpPercentOf] = CasPercentCommand;
  t[kOpMean] = CasMeanCommand;
  t[kOpMedian] = CasMedianCommand;
  t[kOpMode] = CasModeCommand;
  t[kOpPercentile] = CasPercentileCommand;
  t[kOpQ1] = CasQ1Command;
  t[kOpQ3] = CasQ3Command;
  t[kOpFFT] = CasFFTCommand;
  t[kOpLU] = CasLU;
  t[kOpQR] = CasQR;
  t[kOpEigVl] = CasEigVl;
  t[kOpEigVc] = CasEigVc;
  t[kOpIFFT] = CasIFFTCommand;
  t[kOpMatToList] = CasMatToList;
  t[kOpListToMat] = CasListToMat;
  t[kOpColDim] = CasColDim;
  t[kOpRowDim] = CasRowDim;
  // The row exchange of a matrix belongs to this opcode; kOpExchange is listed with the equation
  // commands and has another handler.
  t[kOpSwap] = CasSwapRows;
  t[kOpDiag] = CasDiag;
  t[kOpMRow] = CasMRow;
  t[kOpMRowAdd] = CasMRowAdd;
  t[kOpRowAdd] = CasRowAdd;
  t[kOpStdDev] = CasStdDev;
  t[kOpVariance] = CasVariance;
  t[kOpSubMat] = CasSubMat;
  t[kOpNorm] = CasNorm;
  t[kOpColNorm] = CasColNorm;
  t[kOpRowNorm] = CasRowNorm;
  // The step functions and gamma:
  t[kOpHeaviside] = CasEvalHeaviside;
  t[kOpDelta] = CasEvalDelta;
  t[kOpGamma] = CasEvalGamma;
  // The financial commands:
  t[kOpFinCalc] = CasEvalFinCalc;
  t[kOpGetFinVal] = CasEvalGetFinVal;
  t[kOpMod] = CasEvalMod;
  t[kOpInt] = CasEvalInt;
  t[kOpIntg] = CasEvalIntg;
  t[kOpFrac] = CasEvalFrac;
  // 116, 117: bound-variable scopes.
  t[kOpReleaseScope] = CasReleaseVariables;
  t[kOpWrapper] = CasUnwrapFirstArg;  // one-argument wrapper
  // These three handlers consume their node and return one of another kind: 7 − x comes back built
  // as the sum 7 + (−1)·x. The caller must go on with the returned pointer and drop the old one.
  t[kOpNegation] = CasNegateOperator;
  t[kOpSubtraction] = CasMinusOperator;
  t[kOpDivision] = CasDivideOperator;
  // 179 apply: run by the apply pass.
  t[kOpPropFrac] = CasEvalPropFrac;
  t[kOpFRound] = CasEvalFRound;
  t[kOpSRound] = CasEvalSRound;
  t[kOpDms] = CasEvalDms;
  t[kOpToDMS] = CasEvalToDms;
  t[kOpDegreeMark] = CasDegreeMark;
  t[kOpRadianMark] = CasRadianMark;
  // Opcode and handler names do not mirror each other in this row and the next, so find the
  // handler through the table and not by searching for a similar name.
  t[kOpToDegrees] = CasAngleMarkToRadian;
  t[kOpToRadians] = CasRadianMarkInExponent;
  t[kOpPolar] = CasPolarValue;
  t[kOpToPol] = CasEvalToPol;
  t[kOpToCyl] = CasEvalToCyl;
  t[kOpToSph] = CasEvalToSph;
  t[kOpToRect] = CasEvalToRect;
  // Truth tests and conversions (piecewise is run by the evaluator before
  // its arguments). 255 user-function call.
  t[kOpPercentSign] = CasEvalPercent;
  t[kOpJudge] = CasEvalJudge;
  t[kOpPlotTest] = CasEvalPlotTest;
  t[kOpPxlTest] = CasEvalPxlTest;
  t[kOpStrToExp] = CasEvalStrToExp;
  t[kOpFMin] = CasEvalFMin;
  t[kOpFMax] = CasEvalFMax;
  t[kOpRangeAppoint] = CasEvalRangeAppoint;
  t[kOpRand] = CasEvalRand;
  t[kOpRandList] = CasEvalRandList;
  t[kOpIFunc] = CasEvalIFunc;
  return t;
}

// The table is filled during static initialization and is read-only afterwards, so lookups need no
// lock. The order of initialization between source files is not fixed, so a static initializer
// elsewhere must not count on the handlers being there yet.
const std::array<CasOpcodeHandler, 256> kTable = BuildTable();

}  // namespace

// A uint8_t covers exactly the 256 slots, so no range check is needed. The result can be nullptr,
// and a caller has to test for that before calling it.
CasOpcodeHandler CasOpcodeHandlerOf(uint8_t opcode) { return kTable[opcode]; }
