// eigVl and eigVc entered as text: the three roads to the eigenvalues, the
// order and cleaning of the values, the eigenvector columns, the error
// words; the cleaning of cubic roots; the settings restored after a Break.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/eigen/cubic_roots.h"
#include "algebra/matrix/eigen/eigen_values.h"
#include "algebra/matrix/eigen/eigen_work.h"
#include "platform/break_poll.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using calctest::CalculusTest;
using calctest::EntryTable;
using Case = calctest::EntryCase;

constexpr Case kEigenEntryCases[] = {
    // The diagonal shortcut (no cleaning), the solver road, the error words.
    Case{"eigVl([[2,0][0,3]])", "{3,2}"}, Case{"eigVl([[2,5][0,3.0000001]])", "{3.0000001,2}"},
    Case{"eigVl([[1,2][3,4]])", "{5.372281323,-0.3722813233}"},
    Case{"eigVl([[0,-1][1,0]])", "ERROR:Non-Real in Calc"},
    Case{"eigVl([[x,1][1,2]])", "ERROR:Wrong Argument Type"},
    Case{"eigVl([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"}, Case{"eigVl({1,2})", "ERROR:Wrong Argument Type"},
    Case{"eigVl([[7]])", "{7}"}, Case{"eigVl([[2,1][1,2]])", "{3,1}"},
    Case{"eigVl([[2,1,0][1,2,1][0,1,2]])", "{3.414213562,2,0.5857864376}"},
    // Cleaning: 3+0.0000001 truncated to 3, 3-0.0000001 kept.
    Case{"eigVl([[3,0.0000001][0.0000001,3]])", "{3,2.9999999}"},
    // Eigenvectors.
    Case{"eigVc([[2,0][0,2]])", "[[1,0],[0,1]]"}, Case{"eigVc([[5]])", "[[1]]"},
    Case{"eigVc([[2,1][1,2]])", "[[0.7071067812,-0.7071067812],[0.7071067812,0.7071067812]]"},
    Case{"eigVc({1,2})", "ERROR:Wrong Argument Type"}, Case{"eigVc([[1,2]])", "ERROR:Invalid Dimension"},
};
INSTANTIATE_TEST_SUITE_P(
    Eigen, EntryTable,
    ::testing::ValuesIn(kEigenEntryCases));

class ComplexEigenTable : public EntryTable {
 protected:
  void SetUp() override {
    EntryTable::SetUp();
    CasShellSetSetupFlag(3, 2);  // complex mode
  }
};

TEST_P(ComplexEigenTable, PrintsResult) { EXPECT_EQ(Run(GetParam().entry), GetParam().result) << GetParam().entry; }

constexpr Case kEigenCases[] = {
    Case{"eigVl([[0,-1][1,0]])", "{ⅈ,-ⅈ}"},
    // The 7-row cyclic permutation: the QR road finds the seven roots of unity.
    Case{"dim(eigVl([[0,0,0,0,0,0,1][1,0,0,0,0,0,0][0,1,0,0,0,0,0][0,0,1,0,0,0,0][0,0,0,1,0,0,0]"
         "[0,0,0,0,1,0,0][0,0,0,0,0,1,0]]))",
         "7"},
};
INSTANTIATE_TEST_SUITE_P(
    Eigen, ComplexEigenTable,
    ::testing::ValuesIn(kEigenCases));

// Cubic roots: a noise imaginary part goes where the cubic still vanishes.
TEST_F(CalculusTest, CleanRootsDropsNoise) {
  EXPECT_EQ(KernelRaise([] {
              CasNode* x = CasNewVariable("x");
              CasNode* s = CasNewNode(kOpList, 0);
              s = CasAppendArg(s, CasNewBinary(kOpEqual, CasCopyTree(x), EigenNode({2, 3e-12})));
              s = CasAppendArg(s, CasNewBinary(kOpEqual, CasCopyTree(x), EigenNode({2, 1e-3})));
              s = CasCleanRoots(s, calctest::Parsed("x^3-8"), x);
              ASSERT_EQ(s->count, 2u);
              EigenNumber a, b;
              ASSERT_TRUE(EigenNumberOf(CasLastArg(CasFirstArg(s)), &a));
              EXPECT_EQ(CasLastArg(CasFirstArg(s))->opcode, kOpReal);
              EXPECT_EQ(a.re, 2);
              ASSERT_TRUE(EigenNumberOf(CasLastArg(CasLastArg(s)), &b));
              EXPECT_EQ(b.im, 1e-3);
              CasFreeTree(s);
              CasFreeTree(x);
            }),
            0);
}

// A Break during eigVl of a 7-row matrix in degrees (the poll answers Break
// from its tenth call on) leaves the angle unit, the complex mode
// and Assistant mode as they were.
uint32_t g_eigen_polls = 0;

TEST_F(CalculusTest, BreakRestoresSettings) {
  CasShellSetSetupFlag(2, 0);  // degrees
  const int complex = CasGetComplexMode();
  const int assistant = CasGetAssistantMode();
  g_eigen_polls = 0;
  platform::SetBreakPoll([]() -> uint32_t { return ++g_eigen_polls >= 10 ? 1 : 0; });
  const std::string out = Run("eigVl([[1,2,3,4,5,6,7][2,1,0,0,0,0,1][0,3,1,0,0,0,0][0,0,4,1,0,0,0][0,0,0,5,1,0,0]"
                              "[0,0,0,0,6,1,0][0,0,0,0,0,7,1]])");
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(out, "ERROR:Break");
  EXPECT_EQ(CasGetAngleUnit(), 0);
  EXPECT_EQ(CasGetComplexMode(), complex);
  EXPECT_EQ(CasGetAssistantMode(), assistant);
}

}  // namespace
