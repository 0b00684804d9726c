// Matrices: element access and structural operations, the checked literal,
// the zero tolerances and numeric tests, the construction, row, dimension
// and norm commands, and elimination (ref, rref, rank, det, the inverse).
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/matrices/matrix_kinds.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/echelon_form.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "platform/break_poll.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Int;
using qvtest::Node;
using qvtest::Real;
using qvtest::Show;
using qvtest::Var;

using Case = calctest::EntryCase;
using calctest::EntryTable;

// A row has the same opcode as a whole matrix: a matrix is a kOpMatrix node whose arguments are
// kOpMatrix rows. A lone Row is therefore a bare row, not a 1 × n matrix.
CasNode* Row(std::initializer_list<CasNode*> elements) { return Node(kOpMatrix, elements); }

// [[1,2,3],[4,5,6],[7,8,9]].
CasNode* Three() {
  // Each call builds a new tree, so one call can be given a matrix to use up or change without
  // affecting the next. The nine different values make a wrong row or column visible in the
  // result.
  return Node(kOpMatrix, {Row({Int(1), Int(2), Int(3)}), Row({Int(4), Int(5), Int(6)}), Row({Int(7), Int(8), Int(9)})});
}

// Tests for an error that a routine returns as a result word in the tree; raised errors show up in
// the code from KernelRaise instead.
bool IsWordWith(const CasNode* n, uint16_t code) { return CasResultWordHasCode(n, code) != 0; }

// Rows and columns count from 1, and subMat takes both starts before both ends. mRowAdd(2,m,1,2)
// adds twice row 1 to row 2: 2·1+3 = 5 and 2·2+4 = 8. colNorm is the largest column sum of
// absolute values (2+4 = 6) and rowNorm the largest row sum (3+4 = 7). variance divides by n-1:
// 5/3 for four elements. ref takes the first nonzero entry as pivot, not the largest: 2 above 4
// leaves 1/2 beside the leading 1, where 4 would leave 3/4. The inverse of a singular matrix is
// Undefined, not an error.
constexpr Case kMatrixCommandsEntryCases[] = {
    Case{"dim({})", "0"}, Case{"dim([[1,2,3][4,5,6]])", "{2,3}"}, Case{"dim(x)", "ERROR:Wrong Argument Type"},
    Case{"augment({1,2},{})", "{1,2}"}, Case{"augment({},{3})", "{3}"}, Case{"augment({1},{2,3})", "{1,2,3}"},
    Case{"augment([[1][2]],[[3,4][5,6]])", "[[1,3,4],[2,5,6]]"},
    Case{"augment({1,2},[[1,2]])", "ERROR:Wrong Argument Type"},
    Case{"augment([[1]],[[1][2]])", "ERROR:Invalid Dimension"}, Case{"ident(2)", "[[1,0],[0,1]]"},
    Case{"ident(0)", "ERROR:Domain"}, Case{"ident(1.5)", "ERROR:Domain"}, Case{"ident({2})", "ERROR:Wrong Argument Type"},
    Case{"fill({a,b},{2,3})", "{a,a,b,b,b}"}, Case{"fill({a},{40000})", "ERROR:Insufficient Memory"},
    Case{"fill({a,b},{2,-1})", "ERROR:Domain"}, Case{"fill({a,b},{2})", "ERROR:Invalid Dimension"},
    Case{"fill(7,2,3)", "[[7,7,7],[7,7,7]]"}, Case{"fill(x,{1,2,3})", "{x,x,x}"}, Case{"fill(5,0)", "ERROR:Domain"},
    Case{"fill(y,[[1,2][3,4]])", "[[y,y],[y,y]]"}, Case{"fill(5,3)", "{5,5,5}"},
    Case{"listToMat({1,2},{3,4})", "[[1,3],[2,4]]"}, Case{"listToMat({1,2},{3})", "ERROR:Invalid Dimension"},
    Case{"subMat([[1,2,3][4,5,6][7,8,9]],2,2)", "[[5,6],[8,9]]"},
    Case{"subMat([[1,2,3][4,5,6][7,8,9]],3,1,2,2)", "ERROR:Domain"},
    Case{"subMat([[1,2,3][4,5,6][7,8,9]],1,1,4,1)", "ERROR:Domain"},
    Case{"subMat([[1,2][3,4]],x)", "ERROR:Domain"}, Case{"swap([[1,2][3,4]],2,1)", "[[3,4],[1,2]]"},
    Case{"swap([[1,2][3,4]],2,2)", "[[1,2],[3,4]]"}, Case{"mRow(2,[[1,2][3,4]],3)", "ERROR:Domain"},
    Case{"mRow(x,[[1,2][3,4]],2)", "[[1,2],[3·x,4·x]]"}, Case{"mRowAdd(2,[[1,2][3,4]],1,2)", "[[1,2],[5,8]]"},
    Case{"rowAdd([[1,2][3,4]],1,2)", "[[1,2],[4,6]]"}, Case{"rowAdd({1,2},1,2)", "ERROR:Wrong Argument Type"},
    Case{"colNorm([[1,-2][3,4]])", "6"}, Case{"rowNorm([[1,-2][3,4]])", "7"}, Case{"norm([[3,4]])", "5"},
    Case{"norm([[a,b]])", "(a^2+b^2)^(1/2)"}, Case{"colNorm([[x]])", "ERROR:Wrong Argument Type"},
    Case{"variance({1,2,3,4})", "5/3"}, Case{"variance({5})", "ERROR:Invalid Dimension"},
    Case{"variance(5)", "ERROR:Wrong Argument Type"}, Case{"stdDev({1,3})", "2^(1/2)"},
    Case{"diag([[1,2][3,4]])", "[[1,4]]"}, Case{"diag([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"},
    Case{"trn([[1,2,3][4,5,6]])", "[[1,4],[2,5],[3,6]]"}, Case{"trn({1,2})", "ERROR:Wrong Argument Type"},
    Case{"matToList([[1,2][3,4]],2)", "{2,4}"}, Case{"matToList([[1,2][3,4]],0)", "ERROR:Domain"},
    Case{"colDim([[1,2,3]])", "3"}, Case{"rowDim([[1,2,3]])", "1"}, Case{"rowDim({1})", "ERROR:Wrong Argument Type"},
    Case{"[[1,\"a\"]]", "ERROR:Wrong Argument Type"},
    // Elimination.
    Case{"ref([[0,1][2,3]])", "[[1,3/2],[0,1]]"}, Case{"ref([[1,2][2,4]])", "[[1,2],[0,0]]"},
    Case{"rref([[1,2,3][4,5,6]])", "[[1,0,-1],[0,1,2]]"}, Case{"rref([[0,0,1][0,1,0][1,0,0]])", "[[1,0,0],[0,1,0],[0,0,1]]"},
    Case{"rref([[1,1,1,1][0,0,1,0][0,0,0,1]])", "[[1,1,0,0],[0,0,1,0],[0,0,0,1]]"},
    Case{"ref([[0,0,0,2,1][0,0,0,4,3]])", "[[0,0,0,1,1/2],[0,0,0,0,1]]"},
    Case{"rref([[0,0,0][0,0,0]])", "[[0,0,0],[0,0,0]]"}, Case{"rank([[1,2][2,4]])", "1"}, Case{"rank([[0,0][0,0]])", "0"}, Case{"rank(x)", "ERROR:Wrong Argument Type"},
    Case{"ref({1,2})", "ERROR:Wrong Argument Type"}, Case{"det([[a,b][c,d]])", "d·a-c·b"},
    Case{"det([[1,2][3,4]])", "-2"}, Case{"det([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"},
    Case{"det([[2,0,1][1,3,2][1,1,2]])", "6"}, Case{"det([[1,2,3,4][5,6,7,8][2,6,4,8][3,1,1,2]])", "72"},
    Case{"det([[1,2,3,4,5,6][2,1,0,0,0,1][1,1,1,1,1,1][0,0,1,2,3,4][1,2,3,4,5,6][3,3,1,1,0,0]])", "0"},
    Case{"det([[2,1,0,0,0,0][1,2,1,0,0,0][0,1,2,1,0,0][0,0,1,2,1,0][0,0,0,1,2,1][0,0,0,0,1,2]])", "7"},
    Case{"[[1,2][2,4]]^(-1)", "Undefined"}, Case{"[[1,2][3,4]]^(-1)", "[[-2,1],[3/2,-1/2]]"},
    Case{"[[1,2,3][0,1,4][5,6,0]]^(-1)", "[[-24,18,5],[20,-15,-4],[-5,4,1]]"},
    Case{"[[1,2,3][4,5,6][7,8,9]]^(-1)", "Undefined"},
};
INSTANTIATE_TEST_SUITE_P(
    MatrixCommands, EntryTable,
    ::testing::ValuesIn(kMatrixCommandsEntryCases));

// Calls the structural routines directly. A bad bound must come back as a result word, so the code
// of 0 at the end also proves that none of them raised an error.
TEST_F(CalculusTest, SubMatrixAndColumnsBeforeCheckTheirBounds) {
  int code = KernelRaise([] {
    // Here the arguments are first row, last row, first column, last column, unlike the order of
    // the entered subMat.
    EXPECT_EQ(Show(CasSubMatrix(Three(), 2, 2, 1, 3)), Show(Parsed("[[4,5,6]]")));
    EXPECT_TRUE(IsWordWith(CasSubMatrix(Three(), 3, 2, 1, 3), kCasErrDomain));
    // A last row of 4 exceeds the three rows and is refused, not cut down to 3.
    EXPECT_TRUE(IsWordWith(CasSubMatrix(Three(), 1, 4, 1, 3), kCasErrDomain));
    CasNode* m = Three();
    // The bound is exclusive, so 4 keeps all three columns, and the very same node comes back
    // instead of a new one. A bound of 1 would keep no column and is a Domain error.
    EXPECT_EQ(CasMatrixColumnsBefore(m, 4), m);
    EXPECT_TRUE(IsWordWith(CasMatrixColumnsBefore(Three(), 1), kCasErrDomain));
    EXPECT_EQ(Show(CasMatrixColumnsBefore(Three(), 2)), Show(Parsed("[[1],[4],[7]]")));
    EXPECT_EQ(Show(CasMatrixRowsBefore(Three(), 2)), Show(Parsed("[[1,2,3]]")));
    EXPECT_TRUE(IsWordWith(CasMatrixColumnToList(Three(), 4), kCasErrDomain));
    // The minor leaves out row 2 and column 2, so only the four corners remain.
    EXPECT_EQ(Show(CasMatrixMinor(Three(), 2, 2)), Show(Parsed("[[1,3],[7,9]]")));
    EXPECT_EQ(Show(CasTransposeMatrix(Three())), Show(Parsed("[[1,4,7],[2,5,8],[3,6,9]]")));
    EXPECT_EQ(Show(CasMatrixConjugate(Parsed("[[1+2*ⅈ,3]]"))), Show(Parsed("[[1-2*ⅈ,3]]")));
  });
  EXPECT_EQ(code, 0);
}

// Two ways of counting meet here: matrix elements are addressed from 1, arguments of a node from
// 0. Mixing them up gives a neighbouring element, and a Domain word only at the edges.
TEST_F(CalculusTest, AccessorsCopyReplaceAndRefuseOutsideIndices) {
  int code = KernelRaise([] {
    CasNode* m = Three();
    EXPECT_EQ(Show(CasGetMatrixElement(m, 3, 2)), "8");
    // Index 1 is the second row, because the rows are the arguments of the matrix node.
    EXPECT_EQ(Show(CasGetArgument(m, 1)), Show(Row({Int(4), Int(5), Int(6)})));
    // The element is replaced inside the given matrix and the same node is returned, so m shows
    // the change without being reassigned.
    EXPECT_EQ(CasSetMatrixElement(m, Var("x"), 1, 1), m);
    EXPECT_EQ(Show(CasGetMatrixElement(m, 1, 1)), "x");
    CasNode* list = Node(kOpList, {Int(7), Int(8)});
    EXPECT_EQ(Show(CasGetArgument(list, 0)), "7");
    // One index at a time lies just outside 1 to 3, so each bound is tested separately; -1 shows
    // that a negative index is refused too.
    for (auto [r, c] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 4}, {-1, 2}})
      EXPECT_TRUE(IsWordWith(CasGetMatrixElement(m, r, c), kCasErrDomain)) << r << "," << c;
    EXPECT_TRUE(IsWordWith(CasGetArgument(list, 2), kCasErrDomain));
    EXPECT_TRUE(IsWordWith(CasGetArgument(list, -1), kCasErrDomain));
    CasSetMatrixElement(m, Int(0), 9, 9);  // outside: nothing changes
    EXPECT_EQ(Show(CasGetMatrixElement(m, 3, 3)), "9");
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, MatrixLiteralConvertsPolarVectorsAndRefusesTruthValues) {
  int code = KernelRaise([] {
    // [[2, ∠0]]: length 2 at angle 0.
    CasNode* vector = CasMatrixNode(Node(kOpMatrix, {Row({Int(2), Node(kOpPolar, {Int(0)})})}));
    // toRect gives [[2·cos(0), 2·sin(0)]] (numbers once the trigonometric values are exact).
    EXPECT_EQ(CasMatrixRows(vector), 1);
    EXPECT_EQ(CasMatrixColumns(vector), 2);
    // No polar node may remain after the conversion, whatever form the coordinates take.
    EXPECT_EQ(CasTreeHasOpcode(vector, kOpPolar), 0) << Show(vector);
    // A polar entry has a meaning only in a vector; in a matrix of two rows it is a Domain error.
    CasNode* square = Node(kOpMatrix, {Row({Int(1), Node(kOpPolar, {Int(0)})}), Row({Int(3), Int(4)})});
    EXPECT_TRUE(IsWordWith(CasMatrixNode(square), kCasErrDomain));
    CasNode* truth = Node(kOpMatrix, {Row({CasNewResultWord(kCasResultTrue)})});
    EXPECT_TRUE(IsWordWith(CasMatrixNode(truth), kCasErrWrongArgumentType));
    CasNode* row = Row({Int(1), Int(2)});
    EXPECT_EQ(CasMatrixNode(row), row);  // a bare row stays
  });
  EXPECT_EQ(code, 0);
}

// The second argument of CasIsZeroWithin selects the tolerance: 1 takes 5E-8 as zero, while 2 and
// 0 do not. Setting 2 still accepts a complex number whose imaginary part is 1E-12.
TEST_F(CalculusTest, ZeroWithinNumericTreeAndDecimalDimensions) {
  int code = KernelRaise([] {
    CasNode* small = Real("5E-8");
    EXPECT_EQ(CasIsZeroWithin(small, 1), 1);
    EXPECT_EQ(CasIsZeroWithin(small, 2), 0);
    EXPECT_EQ(CasIsZeroWithin(small, 0), 0);
    EXPECT_EQ(CasIsZeroWithin(Node(kOpComplex, {Int(0), Real("1E-12")}), 2), 1);
    CasNode* m = Parsed("[[1,π],[2/3,1/2]]");
    EXPECT_EQ(CasIsNumericTree(m), 1);
    {
      // While this object lives, π no longer counts as numeric, though fractions such as 2/3 still
      // do. The inner braces end its life before the next check, which must see the ordinary rule
      // again.
      CasStrictNumericScope strict;
      EXPECT_EQ(CasIsNumericTree(m), 0);
      EXPECT_EQ(CasIsNumericTree(Parsed("[[1,2/3]]")), 1);
    }
    EXPECT_EQ(CasIsNumericTree(m), 1);
    EXPECT_EQ(CasIsNumericTree(Parsed("[[1,x]]")), 0);
    CasNode* decimal = Node(kOpMatrix, {Row({Int(1), Real("2")})});
    // One decimal entry in the matrix is enough to make the dimension itself a decimal number;
    // with integer entries it prints as a plain 2.
    CasNode* cols = CasColDim(Node(kOpColDim, {decimal}));
    EXPECT_EQ(cols->opcode, kOpReal);
    EXPECT_EQ(Show(cols), Show(Real("2")));
    EXPECT_EQ(Show(CasColDim(Node(kOpColDim, {Parsed("[[1,2]]")}))), "2");
    CasNode* dim = CasDim(Node(kOpDim, {Node(kOpList, {Int(1), Real("2.5")})}));
    EXPECT_EQ(dim->opcode, kOpReal);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, VarianceFlagAndDecimalElimination) {
  int code = KernelRaise([] {
    CasNode* list = Parsed("{1,2,3,4}");
    // A flag of 1 divides by n and 0 by n-1. The squared deviations from 5/2 add up to 5, hence
    // 5/4 here and 5/3 next. The list is copied because each variance node takes its arguments as
    // its own.
    EXPECT_EQ(Show(CasVariance(Node(kOpVariance, {CasCopyTree(list), Int(1)}))), Show(Parsed("5/4")));
    EXPECT_EQ(Show(CasVariance(Node(kOpVariance, {CasCopyTree(list), Int(0)}))), Show(Parsed("5/3")));
    EXPECT_TRUE(IsWordWith(CasVariance(Node(kOpVariance, {CasCopyTree(list), Var("x")})), kCasErrWrongArgumentType));
    // rank on exact fractions of decimal entries: exactly 1.
    CasNode* rank = CasRank(Node(kOpRank, {Node(kOpMatrix, {Row({Real("1"), Int(2)}), Row({Int(2), Real("4")})})}));
    // The second row is exactly twice the first, so elimination has to leave a true zero; a
    // rounding remainder would raise the rank to 2.
    EXPECT_EQ(Show(rank), "1");
    // det of decimals computed on 1/2.
    CasNode* det = CasDet(Node(kOpDet, {Node(kOpMatrix, {Row({Real("0.5"), Int(1)}), Row({Int(1), Int(1)})})}));
    // 1/2·1 - 1·1 = -1/2, returned as a fraction although one entry was a decimal.
    EXPECT_EQ(Show(det), Show(Parsed("-1/2")));
    // The inverse of a decimal 3 × 3 with a zero column is Undefined.
    CasNode* zero_column = Node(kOpMatrix, {Row({Real("0"), Real("1.5"), Int(2)}), Row({Real("0"), Int(3), Int(4)}),
                                            Row({Real("0"), Int(5), Real("7.25")})});
    EXPECT_EQ(CasInverseMatrix(zero_column)->opcode, kOpUndefined);
    // A singular matrix without decimals is reported as Undefined too, checked here through the
    // result code, not the opcode.
    EXPECT_TRUE(IsWordWith(CasMatrixInverse(Parsed("[[1,2],[2,4]]")), kCasResultUndefined));
  });
  EXPECT_EQ(code, 0);
}

uint32_t g_polls = 0;
// Lets five polls pass and answers Break from the sixth on, so that the interruption comes after
// the work has begun. The count is a global because the poll function takes no arguments.
uint32_t BreakAfterSomePolls() { return ++g_polls > 5 ? 1 : 0; }

// A Break leaves the inverse by a raised error, not by its normal return, so the strict switch has
// to be put back on that path as well. If it stayed on, π would stop counting as numeric in later
// calculations.
TEST_F(CalculusTest, BreakInsideTheInverseLeavesTheStrictSwitchOff) {
  CasNode* m = nullptr;
  // The matrix is built in a separate call before the poll is installed, so its construction can
  // neither use up polls nor be interrupted. π and the decimals stand side by side in it on
  // purpose: strict mode treats them differently.
  EXPECT_EQ(KernelRaise([&] {
              m = Node(kOpMatrix, {Row({Real("1.5"), CasPi(), Int(3)}), Row({Int(4), Int(5), Int(6)}),
                                   Row({Int(7), Int(8), Real("10")})});
            }),
            0);
  // The count has to restart right before the poll is installed, or an earlier total could trigger
  // the Break at once.
  g_polls = 0;
  platform::SetBreakPoll(BreakAfterSomePolls);
  const int code = KernelRaise([&] { CasInverseMatrix(m); });
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(code, kCasErrBreak);
  EXPECT_EQ(CasGetStrictNumeric(), 0u);
  // Checks the effect as well as the switch: CasIsNumericTree must accept π again, which it
  // refuses in strict mode.
  EXPECT_EQ(KernelRaise([] { EXPECT_EQ(CasIsNumericTree(CasPi()), 1); }), 0);
}

}  // namespace
