// Tree images: a tree built again from its image has the same image and is
// what a copy would be; trees differing in what a copy keeps (flags,
// variable attributes, kinds, counts) have different images.
#include "algebra/core/tree/tree_image.h"

#include <gtest/gtest.h>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Sum;
using qvtest::Var;

class TreeImageTest : public qvtest::CasKernelTest {};

TEST_F(TreeImageTest, RebuiltTreesKeepEverythingACopyKeeps) {
  CasNode* text = CasNewNode(kOpString, 0);
  text->first = CasRefOf(CasStrDup("ab"));
  CasNode* big = Int(2000000000);
  CasNode* trees[] = {
      nullptr,
      Int(-7),
      big,
      Real("-2.5E-3"),
      Var("x"),
      text,
      Sum({Prod({Frac(1, 3), Node(kOpSin, {Var("x")})}), Real("2.5"), Pow(Var("y"), Int(-2))}),
  };
  trees[4]->flags |= kCasHold;
  CasVariableAttributes(trees[4]) |= kCasVarPositive;
  for (const CasNode* t : trees) {
    const CasTreeImage image = CasImageOfTree(t);
    CasNode* again = CasTreeFromImage(image);
    EXPECT_EQ(CasImageOfTree(again), image);
    CasNode* copy = CasCopyTree(t);
    EXPECT_EQ(CasImageOfTree(copy), image);
    if (t != nullptr) {
      EXPECT_EQ(CasCompareTrees(again, t), 0);
      EXPECT_EQ(again->flags, t->flags);
    } else {
      EXPECT_EQ(again, nullptr);
    }
  }
}

TEST_F(TreeImageTest, DifferentImagesForWhatEqualityIgnores) {
  CasNode* t = Sum({Var("x"), Node(kOpCos, {Var("x")})});
  CasNode* flagged = CasCopyTree(t);
  CasGetArg(flagged, 1)->flags ^= kCasHold;
  EXPECT_EQ(CasTreesEqual(t, flagged), 1);
  EXPECT_NE(CasImageOfTree(t), CasImageOfTree(flagged));
  CasNode* x = Var("x");
  CasNode* positive = Var("x");
  CasVariableAttributes(positive) |= kCasVarPositive;
  EXPECT_NE(CasImageOfTree(x), CasImageOfTree(positive));
  EXPECT_NE(CasImageOfTree(Int(2)), CasImageOfTree(Real("2")));
  EXPECT_NE(CasImageOfTree(Sum({Var("x"), Int(1)})), CasImageOfTree(Prod({Var("x"), Int(1)})));
  EXPECT_NE(CasImageOfTree(Sum({Var("x"), Int(1)})), CasImageOfTree(Sum({Var("x"), Int(1), Int(0)})));
}

}  // namespace
