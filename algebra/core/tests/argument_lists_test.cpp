// Argument access, sets and ordered lists of list nodes.
#include <gtest/gtest.h>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/output/tree_debug_text.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Var;

class ArgumentListsTest : public qvtest::CasKernelTest {};

std::string TreeText(const CasNode* n) { return CasTreeDebugText(n); }
CasNode* Eq(CasNode* a, CasNode* b) { return Node(kOpEqual, {a, b}); }

TEST_F(ArgumentListsTest, AccessAndSurgery) {
  ASSERT_EQ(KernelRaise([] {
    CasNode* n = Node(kOpList, {Int(1), Int(2), Int(3)});
    EXPECT_EQ(TreeText(CasGetArg(n, 2)), "3");
    EXPECT_EQ(CasGetArg(n, 3), n);
    CasSetArg(n, 1, Int(9));
    CasSetArg(n, 5, Int(8));  // beyond the last: nothing
    EXPECT_EQ(TreeText(n), "list(1,9,3)");
    EXPECT_EQ(TreeText(CasPopLastArg(n)), "3");
    EXPECT_EQ(TreeText(CasPopFirstArg(n)), "1");
    EXPECT_EQ(TreeText(n), "list(9)");
    EXPECT_EQ(TreeText(CasPopFirstArg(n)), "9");
    EXPECT_EQ(n->count, 0);
    EXPECT_EQ(n->first, 0u);

    CasNode* a = Node(kOpList, {Int(1)});
    CasNode* b = Node(kOpList, {Int(2), Int(3), Int(4)});
    CasNode* ab = CasConcatArgs(a, b);
    EXPECT_EQ(TreeText(ab), "list(1,2,3,4)");
    EXPECT_EQ(ab->count, 4);
    EXPECT_EQ(TreeText(CasConcatArgs(Node(kOpList, {}), Node(kOpList, {Int(5)}))), "list(5)");
    EXPECT_EQ(TreeText(CasCopyFirstArgs(ab, 2)), "list(1,2)");

    CasArgCell* c = CasInsertArgAfter(ab, nullptr, Int(7));
    EXPECT_EQ(TreeText(ab), "list(1,7,2,3,4)");
    c = CasRemoveCell(ab, c);
    EXPECT_EQ(TreeText(CasCellItem(c)), "2");
    EXPECT_EQ(TreeText(ab), "list(1,2,3,4)");
    CasArgCell* head = CasDropFirstArgShift(ab);
    EXPECT_EQ(TreeText(ab), "list(2,3,4)");
    CasNode* item = nullptr;
    CasArgCell* last = CasCellNext(head, &item);
    EXPECT_EQ(TreeText(item), "3");
    EXPECT_EQ(CasCellNext(last, &item), nullptr);
    EXPECT_EQ(TreeText(item), "4");
    CasNode* one = Node(kOpList, {Int(1)});
    EXPECT_EQ(CasDropFirstArgShift(one), nullptr);
    EXPECT_EQ(one->count, 0);
  }), 0);
}

TEST_F(ArgumentListsTest, SetsAndOrderedLists) {
  ASSERT_EQ(KernelRaise([] {
    CasNode* set = CasSetAdd(Node(kOpList, {Int(1)}), Int(1));
    set = CasSetAdd(set, Var("x"));
    EXPECT_EQ(TreeText(set), "list(1,x)");
    EXPECT_EQ(TreeText(CasSetUnion(set, Node(kOpList, {Var("x"), Int(2)}))), "list(1,x,2)");
    EXPECT_EQ(TreeText(CasSetUnion(Node(kOpList, {}), Node(kOpList, {Int(2)}))), "list(2)");

    CasNode* sols = Node(kOpList, {Eq(Var("x"), Int(1)), Eq(Var("x"), Int(3))});
    sols = CasSortedInsert(sols, Eq(Var("x"), Int(2)));
    EXPECT_EQ(TreeText(sols), "list(=(x,1),=(x,2),=(x,3))");
    sols = CasSortedInsert(sols, Eq(Var("x"), Int(2)));
    EXPECT_EQ(sols->count, 3);
    CasNode* complex = CasNewBinaryConstant(kOpComplex, Int(0), Int(1));
    sols = CasSortedInsert(Node(kOpList, {Eq(Var("x"), Int(5))}), Eq(Var("x"), complex));
    EXPECT_EQ(TreeText(sols), "list(=(x,5),=(x,cplx(0,1)))");
    sols = CasSortedInsert(Node(kOpList, {}), Int(4));
    EXPECT_EQ(TreeText(sols), "list(4)");

    CasNode* a = Node(kOpList, {Int(1), Int(2), Int(3)});
    CasNode* b = Node(kOpList, {Int(2), Int(3), Int(5)});
    EXPECT_EQ(CasSortedContains(a, qvtest::Int(2)), 1);
    EXPECT_EQ(CasSortedContains(a, qvtest::Int(4)), 0);
    EXPECT_EQ(TreeText(CasSortedFirstCommon(a, b)), "2");
    EXPECT_EQ(TreeText(CasSortedIntersect(a, b)), "list(2,3)");
    EXPECT_EQ(TreeText(CasSortedTruncate(Node(kOpList, {Int(1), Int(2), Int(3)}), Int(2))), "list(1,2)");
    EXPECT_EQ(TreeText(CasSortedTruncate(Node(kOpList, {Int(5)}), Int(2))), "list()");
  }), 0);
}

}  // namespace
