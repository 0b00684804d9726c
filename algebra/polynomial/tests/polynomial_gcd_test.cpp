// Polynomial gcd through term lists and the structural gcd.
#include <set>
#include <string>

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/cas_ref.h"
#include "algebra/core/runtime/heap_alloc.h"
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

// Whether a cell sits twice on the pool's free list (a double free).
bool FreeListRepeats(const CasCellPool* pool) {
  std::set<CasRef> seen;
  for (CasRef cell = pool->freeList; cell != 0; cell = *static_cast<const CasRef*>(CasPtr(cell)))
    if (!seen.insert(cell).second) return true;
  return false;
}

TEST_F(ExpressionGcdTest, PseudoDivideInVariable) {
  CasNode* r = nullptr;
  CasNode* m = nullptr;
  EXPECT_EQ(Shown([&] {
              CasNode* q = CasPseudoDivide(Sum({Pow(Var("x"), Int(2)), Int(1)}), Sum({Prod({Int(2), Var("x")}), Int(1)}), Var("x"), &r, &m);
              return Node(kOpList, {q, r, m});
            }),
            "op7((-1+(2*x)),5,4)");
}

TEST_F(ExpressionGcdTest, PseudoDivideReducingByAContentCoprimeToTheRemainder) {
  // A limit's partial fractions divide these (c is ln(1+2/x), a and b two
  // held powers of it): the multiplier shares a factor with the quotient's
  // content, the remainder's content is coprime to it. The gcd consumes the
  // remainder's content and may hand its cell back holding the gcd 1: the
  // division read it afterwards and freed a tree a second time.
  auto t = [](int32_t k, std::initializer_list<CasNode*> factors) {
    CasNode* p = Prod({Int(k)});
    for (CasNode* f : factors) CasAppendArg(p, f);
    return p;
  };
  auto x = [](int32_t n) { return Pow(Var("x"), Int(n)); };
  auto base = [] { return Sum({Int(1), Prod({Int(2), Pow(Var("x"), Int(-1))})}); };
  auto a = [&] { return Node(kOpHeld, {Pow(base(), Sum({Int(1), x(2)}))}); };
  auto b = [&] { return Node(kOpHeld, {Pow(base(), Sum({Int(2), x(2)}))}); };
  auto c = [&] { return Node(kOpLn, {base()}); };
  // m·A = q·B + R, with every freed cell on its pool's free list once.
  EXPECT_EQ(Shown([&] {
              CasNode* A = Sum({t(-4, {c(), b(), x(2)}), t(2, {c(), b(), x(3)}), t(-1, {c(), b(), x(4)}), t(-2, {a(), x(2)}),
                                t(1, {a(), x(3)})});
              CasNode* B = Sum({t(16, {c(), a(), b()}), t(8, {c(), a(), b(), x(2)}), t(-6, {c(), a(), b(), x(3)}),
                                t(-8, {Pow(c(), Int(2)), Pow(b(), Int(2)), x(3)}), t(12, {Pow(a(), Int(2))}),
                                t(6, {Pow(a(), Int(2)), x(2)})});
              CasNode* r = nullptr;
              CasNode* m = nullptr;
              CasNode* q = CasPseudoDivide(CasCopyTree(A), CasCopyTree(B), Var("x"), &r, &m);
              EXPECT_FALSE(FreeListRepeats(CasPool8()));
              EXPECT_FALSE(FreeListRepeats(CasPool16()));
              return CasEvaluateExpanded(Sum({Prod({m, A}), Prod({Int(-1), q, B}), Prod({Int(-1), r})}));
            }),
            "0");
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
