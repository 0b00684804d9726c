// Polynomial gcd through term lists and the structural gcd.
#include <string>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

CasNode* GcdTerms(std::initializer_list<std::pair<int32_t, CasNode*>> pairs) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (const auto& p : pairs) CasAppendArg(list, Node(kOpList, {Int(p.first), p.second}));
  return list;
}

class PolynomialGcdTest : public CasEvaluationTest {};

TEST_F(PolynomialGcdTest, TermsGcdOfQuadratics) {
  // gcd(x² + 2x + 1, x² − 1) = x + 1
  EXPECT_EQ(Shown([] { return CasTermsGcd(GcdTerms({{2, Int(1)}, {1, Int(2)}, {0, Int(1)}}), GcdTerms({{2, Int(1)}, {0, Int(-1)}})); }),
            "op7(op7(1,1),op7(0,1))");
}

}  // namespace

namespace {

using namespace qvtest;

class ExpressionGcdTest : public CasEvaluationTest {};

TEST_F(ExpressionGcdTest, PseudoDivideInVariable) {
  CasNode* r = nullptr;
  CasNode* m = nullptr;
  EXPECT_EQ(Shown([&] {
              CasNode* q = CasPseudoDivide(Sum({Pow(Var("x"), Int(2)), Int(1)}), Sum({Prod({Int(2), Var("x")}), Int(1)}), Var("x"), &r, &m);
              return Node(kOpList, {q, r, m});
            }),
            "op7((-1+(2*x)),5,4)");
}

TEST_F(ExpressionGcdTest, KernelGcdRules) {
  EXPECT_EQ(Shown([] { return CasGcd(Int(0), Var("y")); }), "1");
  EXPECT_EQ(Shown([] { return CasGcd(Int(0), Int(5)); }), "5");
  EXPECT_EQ(Shown([] { return CasGcd(Var("x"), Node(kOpInfinity, {Int(1)})); }), "1");
  // A zero divisor: the pseudo-division makes no division.
  CasNode* r = nullptr;
  CasNode* m = nullptr;
  EXPECT_EQ(Shown([&] {
              CasNode* q = CasPseudoDivide(Var("x"), Int(0), Var("x"), &r, &m);
              return Node(kOpList, {q, r, m});
            }),
            "op7(0,x,1)");
}

}  // namespace

namespace {

using namespace qvtest;

class ExtendedGcdTest : public CasEvaluationTest {};

TEST_F(ExtendedGcdTest, CofactorsSatisfyTheIdentity) {
  // s·a + t·b − k·g expands to 0 for a = x² − 1, b = x − 1 and for a pair
  // with a constant gcd.
  auto check = [](CasNode* a, CasNode* b) {
    CasNode *s = nullptr, *t = nullptr, *k = nullptr;
    CasNode* x = Var("x");
    CasNode* g = CasExtendedGcd(CasCopyTree(a), CasCopyTree(b), x, &s, &t, &k);
    CasNode* lhs = CasAdd(CasMul(s, a), CasMul(t, b));
    CasFreeTree(x);
    return Node(kOpList, {CasEvaluateExpanded(CasSub(lhs, CasMul(k, CasCopyTree(g)))), g});
  };
  EXPECT_EQ(Shown([&] { return check(Sum({Pow(Var("x"), Int(2)), Int(-1)}), Sum({Var("x"), Int(-1)})); }), "op7(0,(-1+x))");
  EXPECT_EQ(Shown([&] { return check(Sum({Pow(Var("x"), Int(2)), Int(1)}), Sum({Prod({Int(2), Var("x")}), Int(1)})); }), "op7(0,1)");
}

}  // namespace
