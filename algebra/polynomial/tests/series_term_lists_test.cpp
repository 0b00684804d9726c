// Series term lists with numeric exponents: adding terms, products and the
// test for non-integer exponents.
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/terms/series_term_lists.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The exponent comes first and the coefficient second, the same order in which the expected
// strings print each pair.
CasNode* TermPair(CasNode* exponent, CasNode* coefficient) { return Node(kOpList, {exponent, coefficient}); }


class SeriesTermListsTest : public CasEvaluationTest {};

// Lists run from the largest exponent down, with one pair per exponent. Each call returns the list
// to go on with, so its result must replace l, as an insertion in front changes the first pair.
TEST_F(SeriesTermListsTest, AddingTermsKeepsOrderAndDropsZeros) {
  EXPECT_EQ(Shown([] {
              CasNode* l = List({TermPair(Int(2), Int(3)), TermPair(Int(0), Int(1))});
              l = CasTermListAddTerm(l, Frac(1, 2), Int(5));  // between 2 and 0
              l = CasTermListAddTerm(l, Int(3), Int(7));      // in front
              l = CasTermListAddTerm(l, Int(-1), Int(4));     // at the end
              // 3 + (-3) = 0 takes the whole pair out; a pair with coefficient 0 is not kept.
              l = CasTermListAddTerm(l, Int(2), Int(-3));     // cancels
              return CasTermListAddTerm(l, Int(5), Int(0));   // a zero term changes nothing
            }),
            "op7(op7(3,7),op7(1/2,5),op7(0,1),op7(-1,4))");
}

TEST_F(SeriesTermListsTest, ProductCancelsFractionalTerms) {
  // (x^(1/2) + 1)·(x^(1/2) − 1) = x − 1.
  EXPECT_EQ(Shown([] {
              // The exponents add to 1/2 + 1/2 = 1, and the cross terms -x^(1/2) and x^(1/2)
              // cancel, so no fractional exponent is left.
              CasNode* a = List({TermPair(Frac(1, 2), Int(1)), TermPair(Int(0), Int(1))});
              CasNode* b = List({TermPair(Frac(1, 2), Int(1)), TermPair(Int(0), Int(-1))});
              return CasTermListMultiply(a, b);
            }),
            "op7(op7(1,1),op7(0,-1))");
  // Integer exponents, negative ones included.
  EXPECT_EQ(Shown([] {
              // (x + 2/x)(3x + 1) = 3x^2 + x + 6 + 2/x, where the 6 comes from the exponents -1
              // and 1 meeting at 0.
              CasNode* a = List({TermPair(Int(1), Int(1)), TermPair(Int(-1), Int(2))});
              CasNode* b = List({TermPair(Int(1), Int(3)), TermPair(Int(0), Int(1))});
              return CasTermListMultiply(a, b);
            }),
            "op7(op7(2,3),op7(1,1),op7(0,6),op7(-1,2))");
  // A list without pairs stands for zero, so the product has no pairs either.
  EXPECT_EQ(Shown([] { return CasTermListMultiply(List({}), List({TermPair(Int(1), Int(1))})); }), "op7()");
}

TEST_F(SeriesTermListsTest, StoredCoefficientsAreExpandedBySize) {
  EXPECT_EQ(Shown([] {
              return CasTermListAddTerm(List({}), Int(1), Pow(Sum({Var("y"), Int(1)}), Int(2)));
            }),
            "op7(op7(1,(1+(2*y)+(y^2))))");
  // A coefficient holding ln with 200 nodes or more is stored as it is.
  EXPECT_EQ(Shown([] {
              CasNode* big = Pow(Sum({Var("y"), Int(1)}), Int(2));
              // Each round puts five more nodes around the previous tree, so 70 rounds on the
              // first five give 355, well above the limit.
              for (int i = 0; i < 70; ++i) big = Sum({Node(kOpLn, {Var("z")}), Prod({Var("w"), big})});
              CasNode* l = CasTermListAddTerm(List({}), Int(1), big);
              // The base was built with y first, while the expanded form above starts with 1, so
              // finding this text proves the square was left as built.
              const bool kept = Show(CasFirstArg(l)).find("(y+1)^2") != std::string::npos;
              CasFreeTree(l);
              return kept ? CasIntOne() : CasIntZero();
            }),
            "1");
}

TEST_F(SeriesTermListsTest, NonIntegerExponentIgnoresTheLastPair) {
  auto test = [](std::initializer_list<CasNode*> pairs) {
    CasNode* l = List(pairs);
    // The list is only read, so the helper frees it after the answer is taken.
    const int answer = CasTermsNonIntegerExponent(l);
    CasFreeTree(l);
    return answer;
  };
  int a = -1, b = -1, c = -1;
  // Shown serves just to run the kernel calls; its text is dropped, and the zero is returned
  // because the callback must give a tree.
  Shown([&] {
    a = test({TermPair(Frac(3, 2), Int(1)), TermPair(Int(1), Int(1)), TermPair(Int(0), Int(1))});
    b = test({TermPair(Int(2), Int(1)), TermPair(Int(1), Int(1)), TermPair(Frac(1, 2), Int(1))});
    c = test({TermPair(Frac(1, 2), Int(1))});
    return CasIntZero();
  });
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
}

// Setting overwrites where adding would sum: exponent 2 goes from 3 to 5, not to 8.
TEST_F(SeriesTermListsTest, SettingCoefficientsReplacesInsertsAndRemoves) {
  EXPECT_EQ(Shown([] {
              CasNode* l = List({TermPair(Int(2), Int(3)), TermPair(Int(0), Int(1))});
              l = CasSeriesSetCoefficient(l, Int(2), Int(5));       // replaced
              l = CasSeriesSetCoefficient(l, Frac(1, 2), Int(4));   // linked in
              l = CasSeriesSetCoefficient(l, Int(0), Int(0));       // removed
              l = CasSeriesSetCoefficient(l, Int(7), Int(0));       // absent: nothing
              l = CasSeriesSetCoefficient(l, Int(-1), Var("y"));    // appended
              return CasSeriesSetLeadingCoefficient(l, Int(6));
            }),
            "op7(op7(2,6),op7(1/2,4),op7(-1,y))");
  // There is no leading pair to change, and none is created.
  EXPECT_EQ(Shown([] { return CasSeriesSetLeadingCoefficient(List({}), Int(6)); }), "op7()");
}

TEST_F(SeriesTermListsTest, WalkingThePairs) {
  EXPECT_EQ(Shown([] {
              CasNode* l = List({TermPair(Frac(3, 2), Int(7)), TermPair(Int(1), Var("y")), TermPair(Int(0), Int(-2))});
              CasNode* walked = CasNewNode(kOpList, 0);
              CasNode *c = nullptr, *e = nullptr;
              // The returned cell is the one after the pair just delivered, so it is already null
              // when the last pair arrives in c and e. Testing it in the loop header would lose
              // that pair.
              for (CasArgCell* cell = CasSeriesFirst(l, &c, &e);; cell = CasSeriesNext(cell, &c, &e)) {
                // The exponent and coefficient still belong to l, which is freed before walked is
                // returned, so copies are needed.
                CasAppendArg(walked, CasCopyTree(e));
                CasAppendArg(walked, CasCopyTree(c));
                if (cell == nullptr) break;
              }
              CasAppendArg(walked, CasSeriesLeadingExponent(l));
              CasAppendArg(walked, CasSeriesLeadingCoefficient(l));
              CasFreeTree(l);
              CasNode* empty = List({});
              // An empty list answers 0 for its leading coefficient but a null pointer for its
              // exponent, so the second case is recorded by a marker name.
              CasAppendArg(walked, CasSeriesLeadingCoefficient(empty));
              if (CasSeriesLeadingExponent(empty) == nullptr) CasAppendArg(walked, Var("none"));
              CasFreeTree(empty);
              return walked;
            }),
            "op7(3/2,7,1,y,0,-2,3/2,7,0,none)");
}

}  // namespace
