// The commands that build matrices and lists and read dimensions: trn, dim,
// augment, ident, fill, matToList, listToMat, colDim, rowDim, diag, subMat.
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/matrices/matrix_shape.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// Counts of fill's run-length form stay below this.
constexpr int32_t kFillCountLimit = 32768;

bool IsList(const CasNode* n) { return n != nullptr && n->opcode == kOpList; }

// The opcode alone does not tell a matrix from one of its rows, since both are kOpMatrix; only the
// first argument decides. [[1,2]] passes, the bare row [1,2] and an empty node do not. The count
// test must come first because CasFirstArg needs an argument to read.
bool IsMatrixLiteral(const CasNode* n) {
  return n != nullptr && n->opcode == kOpMatrix && n->count > 0 && CasFirstArg(n)->opcode == kOpMatrix;
}

// One matrix argument of a one-argument command by the shared checks.
CasNode* OneMatrix(CasNode* node, uint32_t how, uint16_t* code) {
  // Answers nullptr with *code set on failure, so the caller builds the error word itself. Either
  // way the command node is gone.
  std::vector<CasNode*> args = CasTakeCommandArgs(node);
  if (args.size() != 1) {
    *code = kCasErrArgumentCount;
    // Code 0 is the form used throughout these commands when only the freeing of the arguments is
    // wanted; the return value is dropped.
    CasFailArgs(args, 0);
    return nullptr;
  }
  *code = CasTakeMatrix(&args[0], how);
  if (*code != 0) {
    CasFailArgs(args, 0);
    return nullptr;
  }
  // Read from the vector again because CasTakeMatrix may have replaced the tree in the slot.
  return args[0];
}

CasNode* WordOf(CasNode* partial, uint16_t code) {
  CasFreeTree(partial);
  return CasNewResultWord(code);
}

// Copies of x in a new list of n entries.
CasNode* Repeated(const CasNode* x, int32_t n, CasNode* list) {
  // Entries go on the end of the list passed in, so FillList can call this once per run and build
  // up a single list. A count of 0 adds nothing, and x stays with the caller.
  for (int32_t i = 0; i < n; ++i) {
    // The break check runs at i = 0, 256, 512 and so on, which keeps its cost small for long
    // lists.
    if ((i & 255) == 0) CasBreakCheck();
    CasAppendArg(list, CasCopyTree(x));
  }
  return list;
}

// An r × c matrix of copies of x.
CasNode* MatrixOf(const CasNode* x, int32_t rows, int32_t columns) {
  CasNode* m = CasNewNode(kOpMatrix, 0);
  for (int32_t i = 0; i < rows; ++i) {
    CasBreakCheck();
    // Each row is finished and its constant flag updated before it becomes part of the matrix. x
    // is only copied, so the caller still has to free it.
    CasAppendArg(m, CasUpdateConstantFlag(Repeated(x, columns, CasNewNode(kOpMatrix, 0))));
  }
  return CasUpdateConstantFlag(m);
}

// Integral decimals of a list (or a single node) made integers.
CasNode* IntegralToInteger(CasNode* n) {
  // 3. becomes 3, while 2.5 stays a decimal and is left for the caller's own integer test.
  if (n->opcode == kOpReal && CasIsIntegral(n)) {
    CasNode* integer = CasNewIntegerFromReal(CasRealValue(n));
    CasFreeTree(n);
    return integer;
  }
  // The recursive call may free the old entry and answer a new node, so its result has to go back
  // into the same slot. Nested lists are entered; matrices and other expressions are not.
  if (n->opcode == kOpList)
    for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, IntegralToInteger(CasGetArg(n, i)));
  return n;
}

// Strings, logical operators or truth values anywhere in the tree.
bool HoldsNonAlgebraic(const CasNode* n) {
  return CasTreeHasOpcode(n, kOpString) || CasTreeHasOpcode(n, kOpAnd) || CasTreeHasOpcode(n, kOpOr) ||
         CasTreeHasOpcode(n, kOpNot) || CasTreeHasOpcode(n, kOpXor) || CasTreeHasOpcode(n, kOpTrue) ||
         CasTreeHasOpcode(n, kOpFalse);
}

// fill with a list as the second argument (two arguments).
CasNode* FillList(std::vector<CasNode*>& a) {
  CasNode* x = a[0];
  CasNode* counts = a[1];
  // With a single value for x the second list only lends its length and its entries are never
  // looked at: x = 7 with {1,2,3} gives {7,7,7}.
  if (!IsList(x)) {
    CasNode* out = CasUpdateConstantFlag(Repeated(x, counts->count, CasNewNode(kOpList, 0)));
    CasFailArgs(a, 0);
    return out;
  }
  // With two lists each entry of x is repeated by the count at the same position: {a,b} with {2,3}
  // gives {a,a,b,b,b}. The lengths must therefore agree.
  if (x->count != counts->count) return CasFailArgs(a, kCasErrInvalidDimension);
  // Both the local pointer and the vector slot take the new tree, because CasFailArgs later frees
  // whatever the slot holds.
  counts = a[1] = CasRealsToFractions(counts);
  if (counts->opcode != kOpList) return CasFailArgs(a, kCasErrDomain);
  // Every count is tested before the first copy is made, so a failure has no half-built list to
  // free. A count of 0 is accepted and drops its entry from the result.
  for (uint32_t i = 0; i < counts->count; ++i) {
    const CasNode* c = CasGetArg(counts, i);
    if (c->opcode != kOpInteger || CasNumberSign(c) < 0) return CasFailArgs(a, kCasErrDomain);
    // 32767 is the largest count let through, which is also the largest 16-bit value
    // CasNodeToInt16 can return below. The limit applies to each count, not to their sum.
    if (CasCompareWithSmallInt(c, kFillCountLimit - 1) > 0) return CasFailArgs(a, kCasErrInsufficientMemory);
  }
  CasNode* out = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < counts->count; ++i) Repeated(CasGetArg(x, i), CasNodeToInt16(CasGetArg(counts, i)), out);
  CasFailArgs(a, 0);
  return CasUpdateConstantFlag(out);
}

// colDim and rowDim: the column or row count of a literal matrix, decimal
// when it holds a decimal.
CasNode* DimensionOf(CasNode* node, bool rows) {
  uint16_t code = 0;
  // kMatrixExpression is not passed, so an expression of matrix shape is not evaluated here, in
  // contrast to diag and subMat.
  CasNode* m = OneMatrix(node, kMatrixNonReal, &code);
  if (m == nullptr) return CasNewResultWord(code);
  // The size and the decimal test are both read before m is freed. [[1.,2]] has the column count
  // 2. rather than 2.
  CasNode* n = CasCountNode(rows ? CasMatrixRows(m) : CasMatrixColumns(m), CasMatrixHasDecimal(m) != 0);
  CasFreeTree(m);
  return n;
}

}  // namespace

CasNode* CasAugment(CasNode* a, CasNode* b) {
  if (a->opcode == kOpMatrix && b->opcode == kOpMatrix && IsMatrixLiteral(a) && IsMatrixLiteral(b)) {
    // One row is popped from b for each row of a, so both must have the same number of rows;
    // CasAugmentCommand compares them before it calls. The emptied b is freed after the loop.
    for (uint32_t i = 0; i < a->count; ++i) {
      CasNode* row = CasGetArg(a, i);
      CasNode* more = CasPopFirstArg(b);
      CasSetArg(a, i, CasUpdateConstantFlag(CasConcatArgs(row, more)));
    }
    CasFreeTree(b);
    return CasUpdateConstantFlag(a);
  }
  // The opcode of a picks the result: a list or a matrix stays what it is, and anything else
  // becomes a product. A sum as a is thus wrapped whole as one factor, its terms not spread out.
  const uint8_t op = a->opcode == kOpList ? kOpList : a->opcode == kOpMatrix ? kOpMatrix : kOpProduct;
  CasNode* r = a;
  if (a->opcode != op) {
    r = CasNewNode(op, 0);
    CasAppendArg(r, a);
  }
  // A b of the same opcode gives up its arguments, so x and the product y·z become the product
  // x·y·z. A b of another opcode goes in as one argument: {1,2} and 3 give {1,2,3}.
  if (b->opcode == op && b->count > 0) {
    r = CasConcatArgs(r, b);
  } else if (b->opcode == op) {
    CasFreeTree(b);
  } else {
    CasAppendArg(r, b);
  }
  return CasUpdateConstantFlag(r);
}

CasNode* CasTrn(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  // Nested aggregates are refused here because the literal branch below does not go through
  // CasTakeMatrix.
  if (CasIsNestedAggregate(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  // A literal is not put through the non-real check, so its complex entries can be transposed in
  // Real mode too. Only other expressions are evaluated and checked by CasTakeMatrix.
  if (IsMatrixLiteral(a[0])) return CasTransposeMatrix(CasRectangularEntries(a[0]));
  const uint16_t code = CasTakeMatrix(&a[0], kMatrixExpression | kMatrixNonReal);
  if (code != 0) return CasFailArgs(a, code);
  return CasTransposeMatrix(a[0]);
}

CasNode* CasDim(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  CasNode* x = a[0];
  if (CasMatrixHasNestedElements(x)) return CasFailArgs(a, kCasErrWrongArgumentType);
  if (const uint16_t code = CasNonRealCode(x)) return CasFailArgs(a, code);
  // A list answers a single count and a matrix a list of two: {a,b,c,d} gives 4, a 2 × 3 matrix
  // gives {2,3}. An expression that is neither is refused, not evaluated.
  if (IsList(x)) {
    CasNode* n = CasCountNode(x->count, CasRowHasDecimal(x) != 0);
    CasFailArgs(a, 0);
    return n;
  }
  if (!IsMatrixLiteral(x)) return CasFailArgs(a, kCasErrWrongArgumentType);
  // Tested once for the whole matrix so that both dimensions are of the same kind: one decimal
  // element turns {2,3} into {2.,3.}.
  const bool decimal = CasMatrixHasDecimal(x) != 0;
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasCountNode(CasMatrixRows(x), decimal));
  CasAppendArg(list, CasCountNode(CasMatrixColumns(x), decimal));
  CasFailArgs(a, 0);
  return CasUpdateConstantFlag(list);
}

CasNode* CasAugmentCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 2) return CasFailArgs(a, kCasErrArgumentCount);
  // x is a reference into the vector, so the evaluated tree replaces the argument that CasFailArgs
  // or CasAugment will take. The non-real check then sees the value and not the expression.
  for (CasNode*& x : a) {
    int16_t rows = 0;
    int16_t columns = 0;
    if (!IsMatrixLiteral(x) && !IsList(x) && CasMatrixShape(x, &rows, &columns)) x = CasEvaluate(x);
    if (const uint16_t code = CasNonRealCode(x)) return CasFailArgs(a, code);
  }
  if (a[0]->opcode != a[1]->opcode || CasMatrixHasNestedElements(a[0]) || CasMatrixHasNestedElements(a[1]))
    return CasFailArgs(a, kCasErrWrongArgumentType);
  if (IsList(a[0])) {
    // An empty list adds nothing, so the other list is handed back as it is. When both are empty
    // the first test answers a[0].
    if (a[1]->count == 0) {
      CasFreeTree(a[1]);
      return a[0];
    }
    if (a[0]->count == 0) {
      CasFreeTree(a[0]);
      return a[1];
    }
    return CasAugment(a[0], a[1]);
  }
  if (!IsMatrixLiteral(a[0]) || !IsMatrixLiteral(a[1])) return CasFailArgs(a, kCasErrWrongArgumentType);
  // CasAugment relies on this: it takes a row from b for every row of a.
  if (a[0]->count != a[1]->count) return CasFailArgs(a, kCasErrInvalidDimension);
  return CasAugment(CasRectangularEntries(a[0]), CasRectangularEntries(a[1]));
}

CasNode* CasIdent(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  if (CasIsNonScalarArgument(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  // Converted first so that an integral decimal such as 3. can pass the integer test below.
  a[0] = CasRealsToFractions(a[0]);
  if (a[0]->opcode != kOpInteger || CasNumberSign(a[0]) <= 0) return CasFailArgs(a, kCasErrDomain);
  // The size is read out before its node is freed by the next line.
  const int16_t n = CasNodeToInt16(a[0]);
  CasFailArgs(a, 0);
  return CasScalarMatrix(CasNewInteger(1), n);
}

CasNode* CasFill(CasNode* node) {
  // Checked on the whole command node, which covers the value and the sizes at once. The arguments
  // are not yet split off, so CasFailWith takes the node instead of CasFailArgs.
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 2 && a.size() != 3) return CasFailArgs(a, kCasErrArgumentCount);
  // Done before the kind of the second argument is tested, so decimal counts in a list and a plain
  // decimal size are both handled.
  a[1] = IntegralToInteger(a[1]);
  if (CasMatrixHasNestedElements(a[1])) return CasFailArgs(a, kCasErrWrongArgumentType);
  if (IsList(a[1])) {
    if (a.size() == 3) return CasFailArgs(a, kCasErrArgumentCount);
    return FillList(a);
  }
  // A matrix as second argument only lends its dimensions; its elements do not reach the result.
  if (a[1]->opcode == kOpMatrix) {
    if (a.size() == 3) return CasFailArgs(a, kCasErrArgumentCount);
    if (CasIsRelationOrTruthWord(a[0]) || !IsMatrixLiteral(a[1]) || CasMatrixColumns(a[1]) == 0)
      return CasFailArgs(a, kCasErrWrongArgumentType);
    CasNode* out = MatrixOf(a[0], CasMatrixRows(a[1]), CasMatrixColumns(a[1]));
    CasFailArgs(a, 0);
    return out;
  }
  if (a.size() == 3) {
    a[2] = IntegralToInteger(a[2]);
    // The order of these tests settles which error wins: wrong types of the sizes, then
    // non-integers, then an unfit value, and the sign last. A truth word with size 0 therefore
    // gives the type error, not the domain error.
    if (CasIsNonScalarArgument(a[1]) || CasIsNonScalarArgument(a[2])) return CasFailArgs(a, kCasErrWrongArgumentType);
    if (a[1]->opcode != kOpInteger || a[2]->opcode != kOpInteger) return CasFailArgs(a, kCasErrDomain);
    if (CasIsRelationOrTruthWord(a[0]) || HoldsNonAlgebraic(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
    if (CasNumberSign(a[1]) <= 0 || CasNumberSign(a[2]) <= 0) return CasFailArgs(a, kCasErrDomain);
    CasNode* out = MatrixOf(a[0], CasNodeToInt16(a[1]), CasNodeToInt16(a[2]));
    CasFailArgs(a, 0);
    return out;
  }
  // Two arguments with a plain size build a list: the value 5 and the size 3 give {5,5,5}.
  if (a[1]->opcode != kOpInteger)
    return CasFailArgs(a, CasIsNonScalarArgument(a[1]) ? kCasErrWrongArgumentType : kCasErrDomain);
  if (CasNumberSign(a[1]) <= 0) return CasFailArgs(a, kCasErrDomain);
  const int16_t n = CasNodeToInt16Memory(a[1]);
  CasNode* out = CasUpdateConstantFlag(Repeated(a[0], n, CasNewNode(kOpList, 0)));
  CasFailArgs(a, 0);
  return out;
}

CasNode* CasMatToList(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 2) return CasFailArgs(a, kCasErrArgumentCount);
  // The matrix must be settled first, since its column count is the upper limit for the index
  // below.
  if (const uint16_t code = CasTakeMatrix(&a[0], kMatrixExpression | kMatrixNonReal)) return CasFailArgs(a, code);
  int16_t c = 0;
  if (const uint16_t code = CasIndexArgument(a[1], CasMatrixColumns(a[0]), &c)) return CasFailArgs(a, code);
  CasNode* list = CasMatrixColumnToList(a[0], c);
  CasFailArgs(a, 0);
  return list;
}

CasNode* CasListToMat(CasNode* node) {
  if (CasTreeHasOpcode(node, kOpString)) return CasFailWith(node, kCasErrWrongArgumentType);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty()) return CasFailArgs(a, kCasErrArgumentCount);
  // The three loops run in turn over all lists, so a wrong type in the last list is reported
  // before a length mismatch in the second. Empty lists are refused here, which is why the first
  // entry can be read afterwards.
  for (CasNode* l : a)
    if (!IsList(l) || l->count == 0 || CasHasAggregateElement(l) || CasIsNestedAggregate(l))
      return CasFailArgs(a, kCasErrWrongArgumentType);
  const CasNode* lead = CasFirstArg(a[0]);
  if (CasIsRelationOrTruthWord(lead) || IsList(lead)) return CasFailArgs(a, kCasErrWrongArgumentType);
  for (CasNode* l : a)
    if (l->count != a[0]->count) return CasFailArgs(a, kCasErrInvalidDimension);
  for (CasNode* l : a)
    for (uint32_t i = 0; i < l->count; ++i)
      if (CasIsRelationOrTruthWord(CasGetArg(l, i))) return CasFailArgs(a, kCasErrWrongArgumentType);
  CasNode* m = CasNewNode(kOpMatrix, 0);
  // Each list becomes a column: row i collects entry i of every list, so {1,2} and {3,4} give
  // [[1,3][2,4]]. The equal lengths checked above keep CasGetArg within each list.
  for (uint32_t i = 0; i < a[0]->count; ++i) {
    CasBreakCheck();
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (CasNode* l : a) CasAppendArg(row, CasCopyTree(CasGetArg(l, i)));
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  CasFailArgs(a, 0);
  return CasUpdateConstantFlag(m);
}

CasNode* CasColDim(CasNode* node) { return DimensionOf(node, false); }

CasNode* CasRowDim(CasNode* node) { return DimensionOf(node, true); }

CasNode* CasDiag(CasNode* node) {
  uint16_t code = 0;
  CasNode* m = OneMatrix(node, kMatrixExpression | kMatrixNonReal, &code);
  if (m == nullptr) return CasNewResultWord(code);
  const int32_t n = CasMatrixRows(m);
  // Only a square matrix is accepted; [[1,2][3,4]] gives [[1,4]].
  if (n != CasMatrixColumns(m)) return WordOf(m, kCasErrInvalidDimension);
  CasNode* row = CasNewNode(kOpMatrix, 0);
  for (int32_t i = 1; i <= n; ++i) CasAppendArg(row, CasGetMatrixElement(m, i, i));
  CasFreeTree(m);
  // The row is wrapped in a second matrix node, as a bare row would not count as a matrix.
  CasNode* out = CasNewNode(kOpMatrix, 0);
  CasAppendArg(out, CasUpdateConstantFlag(row));
  return CasUpdateConstantFlag(out);
}

CasNode* CasSubMat(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 5) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = CasTakeMatrix(&a[0], kMatrixExpression | kMatrixNonReal)) return CasFailArgs(a, code);
  // Bounds in the order r1, c1, r2, c2.
  int16_t bound[4] = {1, 1, CasMatrixRows(a[0]), CasMatrixColumns(a[0])};
  // Argument i overwrites bound i - 1, and missing arguments keep the defaults, which span the
  // whole matrix. On a 3 × 3 matrix the arguments 2, 2 leave {2,2,3,3}, the lower right 2 × 2
  // block.
  for (size_t i = 1; i < a.size(); ++i) {
    a[i] = IntegralToInteger(a[i]);
    if (a[i]->opcode != kOpInteger)
      return CasFailArgs(a, CasIsNonScalarArgument(a[i]) ? kCasErrWrongArgumentType : kCasErrDomain);
    bound[i - 1] = CasNodeToInt16(a[i]);
  }
  // An end bound beyond the matrix is not caught here; CasSubMatrix tests it and answers the
  // domain error itself.
  if (bound[0] < 1 || bound[0] > bound[2] || bound[1] < 1 || bound[1] > bound[3]) return CasFailArgs(a, kCasErrDomain);
  CasNode* m = a[0];
  // The slot is cleared so that CasFailArgs frees the index arguments but not the matrix, which
  // CasSubMatrix consumes.
  a[0] = nullptr;
  CasFailArgs(a, 0);
  return CasSubMatrix(m, bound[0], bound[2], bound[1], bound[3]);
}
