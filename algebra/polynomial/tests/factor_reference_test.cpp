// The factoring engine against sympy: the table written by
// tools/gen/gen_factor_reference.py (factorisations modulo primes,
// factorisations over the integers, cyclotomic polynomials), compared by
// meaning, and the check that the table is current.
#include <fstream>
#include <string>
#include <vector>

#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/berlekamp.h"
#include "algebra/polynomial/factor/cyclotomic.h"
#include "algebra/polynomial/factor/modular/int_factoring.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/tests/int_terms_text.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"
#include "testing/generator_check.h"

namespace {

using factor_test::Joined;
using factor_test::Split;
using factor_test::Terms;
using factor_test::Text;
using factor_test::Texts;

// One line of the table, whose columns change meaning with kind. For "modp" the modulus is the
// prime, for "zz" it is not used, and for "cyclo" it is the index n, with polynomial holding the
// coefficients of Phi_n and answer its value at (3, 2).
struct ReferenceRow {
  std::string kind;
  int32_t modulus;
  std::string polynomial;
  std::string answer;
};

// If the table cannot be opened, getline fails at once and no rows come back. The tests notice
// this through their counts of checked rows, since a loop over no rows would otherwise pass.
std::vector<ReferenceRow> ReadReference() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/algebra/polynomial/tests/data/factor_reference.tsv");
  std::vector<ReferenceRow> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells = Split(line, '\t');
    // A row of three cells gets an empty answer. Rows of any other length except four are dropped
    // without a message.
    if (cells.size() == 3) cells.push_back("");
    if (cells.size() != 4) continue;
    rows.push_back({cells[0], std::stoi(cells[1]), cells[2], cells[3]});
  }
  return rows;
}

class FactorReferenceTest : public qvtest::CasEvaluationTest {};

TEST_F(FactorReferenceTest, TableIsCurrent) {
  QV_EXPECT_GENERATED_CURRENT("gen_factor_reference.py", "algebra/polynomial/tests/data/factor_reference.tsv");
}

TEST_F(FactorReferenceTest, ModularFactorsMatchSympy) {
  uint32_t checked = 0;
  for (const ReferenceRow& r : ReadReference()) {
    if (r.kind != "modp") continue;
    std::string got;
    // The lambda hands its text out through got, so the comparison runs outside the kernel call. A
    // nonzero code from KernelRaise ends the test before got is compared.
    ASSERT_EQ(KernelRaise([&] {
                CasNode* list = CasBerlekampFactor(Terms(r.polynomial), BigIntFromInt32(r.modulus));
                got = Joined(Texts(list), true);
                CasFreeTree(list);
              }),
              0);
    EXPECT_EQ(got, r.answer) << r.polynomial << " mod " << r.modulus;
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

TEST_F(FactorReferenceTest, IntegerFactorsMatchSympy) {
  uint32_t checked = 0;
  for (const ReferenceRow& r : ReadReference()) {
    if (r.kind != "zz") continue;
    std::string got;
    std::string product;
    ASSERT_EQ(KernelRaise([&] {
                uint32_t changed = 0;
                CasNode* list = CasFactorIntTerms(Terms(r.polynomial), 1, &changed);
                CasNode* all = CasIntTermsOne();
                std::vector<std::string> primitive;
                // The first member is held apart from the rest cells, so the loop handles a member
                // before it tests for the end. An empty list must not enter it; all then stays 1
                // and got has no factors.
                if (list->count != 0) {
                  const CasNode* member = CasFirstArg(list);
                  const CasArgCell* cell = CasRestCells(list);
                  for (;;) {
                    // The product takes in every member, constants and signs included, before any
                    // sign is changed. The copy keeps member usable for the degree test and for
                    // freeing list.
                    all = CasIntTermsMultiply(all, CasCopyTree(member));
                    // Constants are left out of the factor comparison, so only the product checks
                    // them. The sign is normalised on a copy: a factor -x + 1 is compared as x -
                    // 1, while the product still uses -x + 1.
                    if (CasIntTermsDegree(member) > 0) {
                      CasNode* g = CasCopyTree(member);
                      if (CasIntTermsLeadingNegative(g)) CasIntTermsNegate(g);
                      primitive.push_back(Text(g));
                      CasFreeTree(g);
                    }
                    if (cell == nullptr) break;
                    member = CasCellItem(cell);
                    cell = CasCellNext(cell);
                  }
                }
                got = Joined(primitive, true);
                product = Text(all);
                CasFreeTree(all);
                CasFreeTree(list);
              }),
              0);
    EXPECT_EQ(product, r.polynomial);
    EXPECT_EQ(got, r.answer) << r.polynomial;
    ++checked;
  }
  // The exact count catches rows lost while reading, which a test for more than zero would miss.
  EXPECT_EQ(checked, 100u);
}

TEST_F(FactorReferenceTest, CyclotomicPolynomialsMatchSympy) {
  uint32_t checked = 0;
  for (const ReferenceRow& r : ReadReference()) {
    if (r.kind != "cyclo") continue;
    std::string coefficients;
    std::string value;
    ASSERT_EQ(KernelRaise([&] {
                CasNode* u = qvtest::Var("u");
                CasNode* one = qvtest::Int(1);
                // With 1 as second argument the homogeneous form becomes Phi_n(u). For n = 6, x^2
                // - x*y + y^2 gives u^2 - u + 1. The arguments stay with the caller, which is why
                // u and one are freed further down.
                CasNode* terms = CasPolynomialTerms(CasCyclotomicHomogeneous(static_cast<int16_t>(r.modulus), u, one), u);
                coefficients = Text(terms);
                CasFreeTree(terms);
                CasNode* three = qvtest::Int(3);
                CasNode* two = qvtest::Int(2);
                // A second argument other than 1 also checks the powers of y, which the first call
                // cannot show. For n = 6 the value is 9 - 6 + 4 = 7.
                CasNode* at = CasCyclotomicHomogeneous(static_cast<int16_t>(r.modulus), three, two);
                value = qvtest::Show(at);
                CasFreeTree(at);
                CasFreeTree(u);
                CasFreeTree(one);
                CasFreeTree(three);
                CasFreeTree(two);
              }),
              0);
    EXPECT_EQ(coefficients, r.polynomial) << "Phi_" << r.modulus;
    EXPECT_EQ(value, r.answer) << "Phi_" << r.modulus << "(3, 2)";
    ++checked;
  }
  EXPECT_EQ(checked, 30u);
}

}  // namespace
