// The sign-chart helpers of the inequality solver: points from solutions,
// merging, test values beside a point, domain conditions, combined
// conditions and the ordering of alternatives by their bounds.
#include <initializer_list>
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/inequalities/inequality_families.h"
#include "algebra/polynomial/inequalities/inequality_points.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Builds small trees by hand, runs a sign-chart helper on them and compares the printed result
// with that of an expected tree, so argument order and number form count as well as value. A point
// is a list of an exact value and its decimal, sometimes with a mark as third item. Conditions and
// families are edited in place through the caller's pointer, with an int status returned beside
// them.
class InequalityPointsTest : public CasEvaluationTest {};

CasNode* Items(std::initializer_list<CasNode*> items) { return Node(kOpList, items); }
CasNode* Equation(CasNode* a, CasNode* b) { return Node(kOpEqual, {a, b}); }

OBCD DecimalOf(const char* text) {
  OBCD v;
  CasRealFromText(&v, text);
  return v;
}

// The flag starts at 1, so the first check also proves that the helper clears it. Each x = value
// becomes a pair such as {-1, -1.}.
TEST_F(InequalityPointsTest, SolutionPointsOfPlainAndIrregularSolutions) {
  int irregular = 1;
  EXPECT_EQ(Shown([&] {
              return CasSolutionPoints(Items({Equation(Var("x"), Int(2)), Equation(Var("x"), Int(-1))}), Var("x"), &irregular);
            }),
            Shown([] { return Items({Items({Int(2), Real("2")}), Items({Int(-1), Real("-1")})}); }));
  EXPECT_EQ(irregular, 0);
  // x = x names no particular point: the list comes back empty and the solution still counts as
  // regular.
  EXPECT_EQ(Shown([&] { return CasSolutionPoints(Items({Equation(Var("x"), Var("x"))}), Var("x"), &irregular); }), "op7()");
  EXPECT_EQ(irregular, 0);
  // y + 1 has no numeric value to place on a chart, so only the flag matters here and the text is
  // dropped.
  Shown([&] { return CasSolutionPoints(Items({Equation(Var("x"), Sum({Var("y"), Int(1)}))}), Var("x"), &irregular); });
  EXPECT_EQ(irregular, 1);
}

TEST_F(InequalityPointsTest, MergingPrefersPlainThenStrictPoints) {
  // A negative mark adds nothing and leaves a plain two-item point; 0 or 1 is appended as the
  // third item.
  auto point = [](int mark) {
    CasNode* p = Items({Int(1), Real("1")});
    if (mark >= 0) CasAppendArg(p, Int(mark));
    return p;
  };
  // Both points sit at 1, so one survives. Plain wins over mark 0 in either order, while mark 1
  // wins over plain.
  EXPECT_EQ(Shown([&] { return CasMergePoints(Items({point(0), point(-1)})); }), Shown([&] { return Items({point(-1)}); }));
  EXPECT_EQ(Shown([&] { return CasMergePoints(Items({point(-1), point(1)})); }), Shown([&] { return Items({point(1)}); }));
  EXPECT_EQ(Shown([&] { return CasMergePoints(Items({point(-1), point(0)})); }), Shown([&] { return Items({point(-1)}); }));
}

TEST_F(InequalityPointsTest, TestPointsBesideAPoint) {
  // The mode is state shared between calls, so it is set before each check. The step is relative
  // to the point: 2 - 2·10^-5 = 1.99998 in mode 0, 2 - 2·10^-3 = 1.998 in mode 2.
  CasSetTestPointMode(0);
  EXPECT_TRUE(CasRealEqual(CasTestPointBetween(DecimalOf("2"), DecimalOf("10"), 1), DecimalOf("1.99998")));
  CasSetTestPointMode(2);
  EXPECT_TRUE(CasRealEqual(CasTestPointBetween(DecimalOf("2"), DecimalOf("10"), 1), DecimalOf("1.998")));
  CasSetTestPointMode(0);
  // A relative step from 0 would not move, so a whole unit is taken: -1 with last argument 1
  // (below), 1 with 0 (above).
  EXPECT_TRUE(CasRealEqual(CasTestPointBetween(DecimalOf("0"), DecimalOf("10"), 1), DecimalOf("-1")));
  CasSetTestPointMode(0);
  EXPECT_TRUE(CasRealEqual(CasTestPointBetween(DecimalOf("0"), DecimalOf("10"), 0), DecimalOf("1")));
}

TEST_F(InequalityPointsTest, DomainConditionsOfRootsLogarithmsAndInverses) {
  // The list goes in by address and may be replaced; the tree stays with the caller, so it is
  // freed here.
  auto conditions = [](CasNode* tree) {
    CasNode* list = Items({});
    CasDomainConditions(tree, Var("x"), &list);
    CasFreeTree(tree);
    return list;
  };
  // The radicand condition x - 1 >= 0 is returned solved for x.
  EXPECT_EQ(Shown([&] { return conditions(Pow(Sum({Var("x"), Int(-1)}), Frac(1, 2))); }),
            Shown([] { return Items({Node(kOpGreaterEqual, {Var("x"), Int(1)})}); }));
  // Strict, because ln has no value at 0.
  EXPECT_EQ(Shown([&] { return conditions(Node(kOpLn, {Var("x")})); }),
            Shown([] { return Items({Node(kOpGreater, {Var("x"), Int(0)})}); }));
  // With a second symbol in the argument no condition is recorded.
  EXPECT_EQ(Shown([&] { return conditions(Node(kOpLn, {Sum({Var("x"), Var("y")})})); }), "op7()");
  EXPECT_EQ(Shown([&] { return conditions(Node(kOpArcSin, {Var("x")})); }),
            Shown([] {
              return Items({Node(kOpGreaterEqual, {Var("x"), Int(-1)}), Node(kOpGreaterEqual, {Var("x"), Int(1)})});
            }));
}

TEST_F(InequalityPointsTest, CombinedConditions) {
  CasNode* list = Items({});
  // No conditions means no restriction, written as the identity x = x with status 0.
  EXPECT_EQ(CasCombineConditions(&list, Var("x")), 0);
  EXPECT_EQ(Show(list), Shown([] { return Items({Equation(Var("x"), Var("x"))}); }));
  CasFreeTree(list);
  // No real x has a negative square, so the status is 1; the list still belongs to the test.
  list = Items({Node(kOpLess, {Pow(Var("x"), Int(2)), Int(0)})});
  EXPECT_EQ(CasCombineConditions(&list, Var("x")), 1);
  CasFreeTree(list);
}

TEST_F(InequalityPointsTest, AlternativesOrderedByTheirBounds) {
  EXPECT_EQ(Shown([] {
              // x > 3 is turned into 3 < x and moves behind x < -1, since -1 is the lower bound.
              return CasOrderAlternatives(
                  Node(kOpOr, {Node(kOpGreater, {Var("x"), Int(3)}), Node(kOpLess, {Var("x"), Int(-1)})}));
            }),
            Shown([] { return Items({Node(kOpLess, {Var("x"), Int(-1)}), Node(kOpLess, {Int(3), Var("x")})}); }));
}

TEST_F(InequalityPointsTest, FamiliesSettleAtZeroAndRoundTheirBounds) {
  CasNode* k = CasNewConstn(0);
  CasNode* family = Sum({Prod({Int(2), CasCopyTree(k)}), Int(1)});
  // Putting 0 for the constant gives 2·0 + 1 = 1, a decimal, and the return value 1 reports the
  // replacement. The family holds a copy of k, which is needed again below.
  EXPECT_EQ(CasConstnPointBase(&family), 1);
  EXPECT_EQ(Shown([&] { return family; }), Shown([] { return Real("1"); }));
  CasNode* plain = Int(3);
  EXPECT_EQ(CasConstnPointBase(&plain), 0);
  CasFreeTree(plain);
  EXPECT_EQ(Shown([&] {
              return CasRoundConstnBounds(
                  Items({Node(kOpGreaterEqual, {CasCopyTree(k), Frac(5, 2)}), Node(kOpLess, {Frac(-1, 3), CasCopyTree(k)})}),
                  k);
            }),
            Shown([&] {
              return Items({Node(kOpGreaterEqual, {CasCopyTree(k), Int(2)}), Node(kOpLess, {Int(-1), CasCopyTree(k)})});
            }));
  CasFreeTree(k);
}

// Zeros and poles solved separately number their families independently:
// aligned, they share the first constant and the common period 360.
TEST_F(InequalityPointsTest, FamiliesAlignedOnOneConstantAndPeriod) {
  CasNode* k1 = CasNewConstn(1);
  CasNode* k2 = CasNewConstn(1);
  // Evaluating here gives inputs and expected families the same normal form, so their texts can be
  // compared.
  auto family = [](const CasNode* k, int32_t period, int32_t base) {
    return Equation(Var("x"), CasEvaluateExpanded(Sum({Prod({Int(period), CasCopyTree(k)}), Int(base)})));
  };
  // The periods 360 and 180 have the common multiple 360, so 90 + 180k must split into 90 + 360k
  // and 270 + 360k, while the first list only changes its constant.
  CasNode* lists[2] = {Items({family(k1, 360, -135), family(k2, 360, 45)}), Items({family(k1, 180, 90)})};
  EXPECT_EQ(CasAlignFamilies(lists, 2, Var("x"), nullptr), 0);
  EXPECT_EQ(Shown([&] { return lists[0]; }), Shown([&] { return Items({family(k1, 360, -135), family(k1, 360, 45)}); }));
  EXPECT_EQ(Shown([&] { return lists[1]; }), Shown([&] { return Items({family(k1, 360, 90), family(k1, 360, 270)}); }));
  // A single point beside a family: no chart over one constant.
  CasNode* mixed[1] = {Items({Equation(Var("x"), Int(0)), family(k1, 180, 0)})};
  // Status 1 reports that alignment failed; the list is still the test's to free.
  EXPECT_EQ(CasAlignFamilies(mixed, 1, Var("x"), nullptr), 1);
  CasFreeTree(mixed[0]);
  CasFreeTree(k1);
  CasFreeTree(k2);
}

}  // namespace
