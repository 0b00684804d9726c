// The single-tree services of the matrix and list layer: zero tests within
// a tolerance, the approximation of numeric trees and argument slots by
// index.
#include "algebra/matrix/matrices/tree_services.h"

#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class TreeServicesTest : public CasEvaluationTest {};

TEST_F(TreeServicesTest, NumericallyZeroByMode) {
  int code = KernelRaise([] {
    struct Row {
      CasNode* node;
      uint32_t mode;
      int want;
    };
    // 5E-7 passes in mode 1 but not in mode 2, which still accepts -5E-11; mode 0 rejects 5E-7. A
    // complex number needs both parts within the tolerance, so 1E-8 with an imaginary part of 1
    // fails. A variable is not numerically zero.
    std::vector<Row> rows = {
        {Int(0), 1, 1},          {Real("5E-7"), 1, 1},  {Real("5E-7"), 2, 0}, {Real("-5E-11"), 2, 1},
        {Real("5E-7"), 0, 0},    {Int(1), 1, 0},        {Var("x"), 1, 0},
        {Node(kOpComplex, {Real("1E-8"), Real("-1E-7")}), 1, 1},
        {Node(kOpComplex, {Real("1E-8"), Int(1)}), 1, 0},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(CasIsNumericallyZero(r.node, r.mode), r.want) << Show(r.node) << " mode " << r.mode;
      // The zero test leaves the node with its caller, so each row frees its own after the message
      // has used it.
      CasFreeTree(r.node);
    }
  });
  EXPECT_EQ(code, 0);
}

TEST_F(TreeServicesTest, ApproximateIfNumeric) {
  int code = KernelRaise([] {
    CasNode* out = nullptr;
    CasNode* root = Pow(Int(2), Frac(1, 2));
    // The root is kept and the decimal is a separate tree, so both are freed here.
    EXPECT_EQ(CasApproximateIfNumeric(root, &out), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->opcode, kOpReal);
    CasFreeTree(out);
    CasFreeTree(root);
    CasNode* symbolic = Sum({Var("x"), Int(1)});
    // Before this call out still holds the address of the freed decimal. The check for null shows
    // that a refusal overwrites it.
    EXPECT_EQ(CasApproximateIfNumeric(symbolic, &out), 0);
    EXPECT_EQ(out, nullptr);
    CasFreeTree(symbolic);
  });
  EXPECT_EQ(code, 0);
}

// Indices start at 0. An insertion at the index equal to the count appends, as with 2 at index 1
// of {1}, and removing index 0 makes the second element the first.
TEST_F(TreeServicesTest, ArgumentSlotsByIndex) {
  EXPECT_EQ(Shown([] { return CasInsertArgAt(Node(kOpList, {Int(1), Int(3)}), Int(2), 1); }), Show(Node(kOpList, {Int(1), Int(2), Int(3)})));
  EXPECT_EQ(Shown([] { return CasInsertArgAt(Node(kOpList, {Int(1)}), Int(0), 0); }), Show(Node(kOpList, {Int(0), Int(1)})));
  EXPECT_EQ(Shown([] { return CasInsertArgAt(Node(kOpList, {Int(1)}), Int(2), 1); }), Show(Node(kOpList, {Int(1), Int(2)})));
  EXPECT_EQ(Shown([] { return CasRemoveArgAt(Node(kOpList, {Int(1), Int(2), Int(3)}), 1); }), Show(Node(kOpList, {Int(1), Int(3)})));
  EXPECT_EQ(Shown([] { return CasRemoveArgAt(Node(kOpList, {Int(1), Int(2)}), 0); }), Show(Node(kOpList, {Int(2)})));
  EXPECT_EQ(Shown([] {
              CasNode* l = Node(kOpList, {Int(1), Var("x")});
              // The list is freed before the result is shown, so the copied argument must not
              // share nodes with it.
              CasNode* c = CasCopyArg(l, 1);
              CasFreeTree(l);
              return c;
            }),
            "x");
}

}  // namespace
