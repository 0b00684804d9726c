// Content predicates, the matrix literal and the argument conventions of
// the matrix commands.
#include "algebra/matrix/matrices/matrix_arguments.h"

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/matrices/matrix_shape.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// True as soon as f holds for one argument. The first argument and the remaining cells are reached
// by different calls, so both are visited here; a null node or one without arguments gives false.
template <class F>
bool AnyArg(const CasNode* n, F f) {
  if (n == nullptr || n->count == 0) return false;
  if (f(CasFirstArg(n))) return true;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (f(CasCellItem(c))) return true;
  return false;
}

// Over every element of a matrix (rows of kOpMatrix), or every argument of
// another node.
template <class F>
bool AnyElement(const CasNode* m, F f) {
  return AnyArg(m, [&](const CasNode* row) { return row->opcode == kOpMatrix ? AnyArg(row, f) : f(row); });
}

// A truth value can be a node of its own opcode or a result word with the matching code, so both
// forms are tested.
bool IsTruthValue(const CasNode* n) {
  return n->opcode == kOpTrue || n->opcode == kOpFalse || CasResultWordHasCode(n, kCasResultTrue) ||
         CasResultWordHasCode(n, kCasResultFalse);
}

// Strings, logical operators and truth values anywhere in the tree.
bool HasNonAlgebraic(const CasNode* n) {
  // The range test relies on the logical operators having consecutive opcodes from kOpAnd to
  // kOpXor. This line has to precede the next one, which would otherwise dismiss the truth values
  // held as result words.
  if (n->opcode == kOpString || (n->opcode >= kOpAnd && n->opcode <= kOpXor) || IsTruthValue(n)) return true;
  if (n->opcode < kCasFirstOperator || n->opcode == kOpResultWord) return false;
  CasDepthGuard guard;
  return AnyArg(n, HasNonAlgebraic);
}

// True for 1 × 2, 1 × 3, 2 × 1 and 3 × 1, the shapes in which CasMatrixNode accepts polar entries.
bool IsVectorShape(const CasNode* m) {
  const int16_t rows = CasMatrixRows(m);
  const int16_t columns = CasMatrixColumns(m);
  return (rows == 1 && (columns == 2 || columns == 3)) || (columns == 1 && (rows == 2 || rows == 3));
}

}  // namespace

int CasTreeHasInfiniteOrUndefined(const CasNode* tree) {
  const uint8_t op = tree->opcode;
  // A result word counts too, so an error among the entries is reported in the same way as an
  // infinity. The test comes before the cut below so that none of the three is passed over as a
  // leaf.
  if (op == kOpInfinity || op == kOpResultWord || op == kOpUndefined) return 1;
  if (op < kCasFirstOperator) return 0;
  CasDepthGuard guard;
  return AnyArg(tree, CasTreeHasInfiniteOrUndefined) ? 1 : 0;
}

int CasMatrixHasInfiniteOrUndefined(const CasNode* m) {
  return AnyElement(m, [](const CasNode* e) { return CasTreeHasInfiniteOrUndefined(e) != 0; }) ? 1 : 0;
}

int CasTreeHasDecimal(const CasNode* tree) {
  const uint8_t op = tree->opcode;
  if (op == kOpReal) return 1;
  // Only the first part of a complex number is looked at, and it decides for the whole number.
  if (op == kOpComplex) return tree->count > 0 && CasFirstArg(tree)->opcode == kOpReal ? 1 : 0;
  // Pi and e count as exact, so they never make a matrix decimal.
  if (op < kCasFirstOperator || op == kOpPi || op == kOpEuler) return 0;
  CasDepthGuard guard;
  return AnyArg(tree, CasTreeHasDecimal) ? 1 : 0;
}

int CasMatrixHasDecimal(const CasNode* m) {
  return AnyElement(m, [](const CasNode* e) { return CasTreeHasDecimal(e) != 0; }) ? 1 : 0;
}

int CasRowHasDecimal(const CasNode* row) {
  return AnyArg(row, [](const CasNode* e) { return CasTreeHasDecimal(e) != 0; }) ? 1 : 0;
}

int CasMatrixHasNestedElements(const CasNode* n) {
  return n != nullptr && n->opcode == kOpMatrix && CasHasAggregateElement(n) != 0 ? 1 : 0;
}

// The content checks run only for a node whose first argument is itself a matrix, that is, one
// made of rows. A single row just loses its constant flag and is checked later as part of the
// whole.
CasNode* CasMatrixNode(CasNode* node) {
  if (node->count == 0 || CasFirstArg(node)->opcode != kOpMatrix) {
    node->flags &= static_cast<uint8_t>(~kCasConstant);
    return node;
  }
  // Tested before the polar case, so a matrix with both a string and a polar entry gives the type
  // error rather than the domain error.
  if (HasNonAlgebraic(node)) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (CasTreeHasOpcode(node, kOpPolar)) {
    // Polar entries are accepted in vector shapes only: a 2 × 2 matrix with one is a domain error,
    // while a 1 × 2 matrix is converted.
    if (!IsVectorShape(node)) return CasFreeAndResultWord(node, kCasErrDomain);
    return CasRectangularEntries(node);
  }
  node->flags &= static_cast<uint8_t>(~kCasConstant);
  return node;
}

int CasIsMatrixArgument(const CasNode* n) {
  return n != nullptr && n->opcode == kOpMatrix && n->count > 0 && CasFirstArg(n)->opcode == kOpMatrix &&
                 CasIsNestedAggregate(n) == 0
             ? 1
             : 0;
}

// Non-real values are an error only while the kernel's complex flag is 0; with the flag set the
// answer is 0 for any tree.
uint16_t CasNonRealCode(const CasNode* tree) {
  return CasGetKernelComplexFlag() == 0 && CasIsNonReal(tree) ? kCasErrNonRealInCalc : 0;
}

// Without a polar node the same tree comes back unevaluated. Otherwise the tree is consumed and
// the result is whatever the evaluation gives, so CasTakeMatrix checks the opcode again.
CasNode* CasRectangularEntries(CasNode* tree) {
  if (!CasTreeHasOpcode(tree, kOpPolar)) return tree;
  return CasEvaluate(CasApplyUnary(kOpToRect, tree));
}

// The tree in the slot may be replaced even when an error is returned. The caller still owns
// whatever the slot holds then and has to free it, as CasRank does.
uint16_t CasTakeMatrix(CasNode** slot, uint32_t how) {
  if (!CasIsMatrixArgument(*slot)) {
    // A list, or a matrix node that failed the test above, is refused at once; only other
    // expressions may be evaluated, and only with kMatrixExpression.
    if ((how & kMatrixExpression) == 0 || (*slot)->opcode == kOpMatrix || (*slot)->opcode == kOpList)
      return kCasErrWrongArgumentType;
    int16_t rows = 0;
    int16_t columns = 0;
    // An expression whose shape is not that of a matrix is refused before the evaluation.
    if (CasMatrixShape(*slot, &rows, &columns) == 0) return kCasErrWrongArgumentType;
    *slot = CasEvaluate(*slot);
    if (!CasIsMatrixArgument(*slot)) return kCasErrWrongArgumentType;
  }
  if ((how & kMatrixNonReal) != 0) {
    const uint16_t code = CasNonRealCode(*slot);
    if (code != 0) return code;
  }
  *slot = CasRectangularEntries(*slot);
  return (*slot)->opcode == kOpMatrix ? 0 : kCasErrWrongArgumentType;
}

int CasIsNonScalarArgument(const CasNode* arg) {
  return CasIsRelationOrTruthWord(arg) || arg->opcode == kOpList || arg->opcode == kOpMatrix ? 1 : 0;
}

// A negative limit means no upper bound. The output is written only on success, so after an error
// the caller's value is unchanged.
uint16_t CasIndexArgument(const CasNode* arg, int32_t limit, int16_t* out) {
  if (CasIsNonScalarArgument(arg)) return kCasErrWrongArgumentType;
  int16_t value = 0;
  if (arg->opcode == kOpInteger) {
    value = CasNodeToInt16(arg);
  } else if (arg->opcode == kOpReal) {
    // A real index is accepted if it is whole: 3.0 is taken as 3, while 3.5 is a domain error.
    if (!CasIsIntegral(arg)) return kCasErrDomain;
    CasNode* integer = CasNewIntegerFromReal(CasRealValue(arg));
    value = CasNodeToInt16(integer);
    CasFreeTree(integer);
  } else {
    return kCasErrDomain;
  }
  // Indices count from 1, so with a limit of 4 both 0 and 5 are refused.
  if (value < 1 || (limit >= 0 && value > limit)) return kCasErrDomain;
  *out = value;
  return 0;
}

CasNode* CasMatrixCombine(uint8_t op, CasNode* a, CasNode* b) {
  // In assistant mode the operation stays an unevaluated node; CasMatrixFinishAssistant evaluates
  // the finished tree afterwards.
  if (CasGetAssistantMode() != 0) return CasNewBinaryRaw(op, a, b);
  switch (op) {
    case kOpProduct: return CasMul(a, b);
    case kOpSum: return CasAdd(a, b);
    case kOpPower: return CasPow(a, b);
    case kOpSubtraction: return CasSub(a, b);
    // Any operator not listed above is treated as a division, so callers may pass only these four
    // and the quotient.
    default: return CasDiv(a, b);
  }
}

CasNode* CasMatrixFinishAssistant(CasNode* tree) {
  return CasGetAssistantMode() != 0 ? CasEvaluateAssistant(tree) : tree;
}

std::vector<CasNode*> CasTakeCommandArgs(CasNode* node) { return cas_arith::TakeArgs(node); }

// The arguments are consumed and the vector is emptied, so an argument that must survive has to be
// taken out of its slot first, as CasLU and CasQR do by putting a 0 in its place.
CasNode* CasFailArgs(std::vector<CasNode*>& args, uint16_t code) {
  for (CasNode*& a : args) {
    CasFreeTree(a);
    a = nullptr;
  }
  args.clear();
  return CasNewResultWord(code);
}

CasNode* CasCountNode(int32_t n, bool decimal) {
  CasNode* count = CasNewIntegerFromInt32(n);
  // The count becomes approximate on request, so that it can match a matrix with decimal entries.
  return decimal ? CasApproximateTree(count) : count;
}
