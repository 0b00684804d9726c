// Berlekamp's factorisation modulo a small prime: its matrix, null space
// and factors, up to the largest prime below 32768.
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/berlekamp.h"
#include "algebra/polynomial/tests/int_terms_text.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using factor_test::Joined;
using factor_test::Terms;
using factor_test::Texts;

class BerlekampTest : public qvtest::CasEvaluationTest {};

TEST_F(BerlekampTest, FactorsModuloSmallPrimes) {
  struct Row {
    const char* f;
    int32_t p;
    const char* factors;  // sorted
  };
  const Row rows[] = {
      {"1,0,1", 3, "1,0,1"},                  // irreducible: one element
      {"1,0,1", 5, "1,2;1,3"},                // x + 2 and x + 3
      {"1,0,0,0,2", 3, "1,0,1;1,1;1,2"},      // x^4 - 1 modulo 3
      {"1,1", 7, "1,1"},                      // linear: the 1 × 1 zero matrix
      {"1,3,8,9,9", 32749, "1,1,3;1,2,3"},    // (x^2 + x + 3)(x^2 + 2x + 3), products past 16 bits
      {"1,0,0,0,0,0,0,0,32748", 32749, "1,0,15645;1,0,17104;1,1;1,15645;1,17104;1,32748"},  // x^8 - 1
  };
  for (const Row& r : rows) {
    std::string got;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* list = CasBerlekampFactor(Terms(r.f), BigIntFromInt32(r.p));
                got = Joined(Texts(list), true);
                CasFreeTree(list);
              }),
              0);
    EXPECT_EQ(got, r.factors) << r.f << " mod " << r.p;
  }
}

TEST_F(BerlekampTest, MatrixAndNullSpace) {
  ASSERT_EQ(KernelRaise([&] {
              // x^2 + 1 modulo 3: row 1 is x^3 mod f = -x = 2x.
              CasNode* f = Terms("1,0,1");
              ModMatrix q = CasBerlekampMatrix(f, 3);
              ASSERT_EQ(q.n, 2);
              EXPECT_EQ(ModMatrixGet(q, 0, 0), 1);
              EXPECT_EQ(ModMatrixGet(q, 0, 1), 0);
              EXPECT_EQ(ModMatrixGet(q, 1, 0), 0);
              EXPECT_EQ(ModMatrixGet(q, 1, 1), 2);
              ModMatrixFree(q);
              // Modulo 5 the null space has two vectors, the first the polynomial 1.
              q = CasBerlekampMatrixMinusI(f, 5);
              int16_t count = 0;
              CasNode* basis = CasBerlekampNullSpace(q, &count, 5);
              EXPECT_EQ(count, 2);
              EXPECT_EQ(Texts(basis).front(), "1");
              CasFreeTree(basis);
              CasFreeTree(f);
            }),
            0);
}

}  // namespace
