// FFT and IFFT, LU and QR entered as text: the transforms with their three
// scalings and argument shapes, the factors stored into variables, and the
// error words.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/matrix/lists/fft.h"

namespace {

using calctest::CalculusTest;
using calctest::EntryTable;
using Case = calctest::EntryCase;

// Puts each row in complex mode, because the transforms return values with ⅈ. The flag is set
// after the base SetUp, so nothing the base prepares can overwrite it.
class ComplexEntryTable : public EntryTable {
 protected:
  void SetUp() override {
    EntryTable::SetUp();
    CasShellSetSetupFlag(3, 2);  // complex mode
  }
};

TEST_P(ComplexEntryTable, PrintsResult) { EXPECT_EQ(Run(GetParam().entry), GetParam().result) << GetParam().entry; }

// The scaling argument picks where the division by the length n goes: by default only the inverse
// divides by n, 2 moves that to the forward transform (10/4 = 2.5), and 1 gives √n (2/√2 =
// 1.414213562). The second element of FFT({1,2,3,4}) is 1 - 2ⅈ - 3 + 4ⅈ = -2+2·ⅈ, which fixes the
// sign of the exponent. A one-row or one-column matrix counts as a list, and a length of 3 is
// refused.
constexpr Case kTransformsComplexEntryCases[] = {
    Case{"FFT({1,2,3,4})", "{10,-2+2·ⅈ,-2,-2-2·ⅈ}"}, Case{"IFFT({10,-2+2ⅈ,-2,-2-2ⅈ})", "{1,2,3,4}"},
    Case{"FFT({1,2,3,4},2)", "{2.5,-0.5+0.5·ⅈ,-0.5,-0.5-0.5·ⅈ}"}, Case{"FFT({1,1},1)", "{1.414213562,0}"},
    Case{"IFFT({1,1},2)", "{2,0}"}, Case{"FFT({5})", "{5}"}, Case{"FFT({1,2,3})", "ERROR:Invalid Dimension"},
    Case{"FFT({1,2},3)", "ERROR:Domain"}, Case{"FFT([[1,2,3,4]])", "{10,-2+2·ⅈ,-2,-2-2·ⅈ}"},
    Case{"FFT([[1][2]])", "{3,-1}"}, Case{"FFT([[1,2][3,4]])", "ERROR:Invalid Dimension"},
    Case{"FFT({x,1})", "ERROR:Wrong Argument Type"}, Case{"FFT({x,y})", "ERROR:Wrong Argument Type"},
    Case{"FFT(3)", "ERROR:Wrong Argument Type"}, Case{"FFT({1,0,0,0})", "{1,1,1,1}"},
    Case{"FFT({0,1,0,0,0,0,0,0})",
         "{1,0.7071067812-0.7071067812·ⅈ,-ⅈ,-0.7071067812-0.7071067812·ⅈ,-1,-0.7071067812+0.7071067812·ⅈ,ⅈ,"
         "0.7071067812+0.7071067812·ⅈ}"},
};
INSTANTIATE_TEST_SUITE_P(
    Transforms, ComplexEntryTable,
    ::testing::ValuesIn(kTransformsComplexEntryCases));

// Without a second argument the scaling comes from the setup flag. A bad flag falls back to 0,
// while a bad argument such as 3 is a Domain error.
TEST_F(CalculusTest, FftScalingSetting) {
  CasShellSetSetupFlag(3, 2);
  CasShellSetSetupFlag(kSetupFftScaling, 2);
  EXPECT_EQ(Run("FFT({1,2,3,4})"), "{2.5,-0.5+0.5·ⅈ,-0.5,-0.5-0.5·ⅈ}");
  CasShellSetSetupFlag(kSetupFftScaling, 7);  // outside 0..2: as 0
  EXPECT_EQ(Run("FFT({1,2,3,4})"), "{10,-2+2·ⅈ,-2,-2-2·ⅈ}");
  CasShellSetSetupFlag(kSetupFftScaling, 0);
}

// The product l*u equals the input only up to the order of its rows. No row moves while the pivot
// is nonzero: 1 stays the pivot above 3.
TEST_F(CalculusTest, LuStoresItsFactors) {
  EXPECT_EQ(Run("LU([[1,2][3,4]],l,u)"), "done");
  EXPECT_EQ(Run("l"), "[[1,0],[3,1]]");
  EXPECT_EQ(Run("u"), "[[1,2],[0,-2]]");
  EXPECT_EQ(Run("LU([[0,1][1,1]],l,u)"), "done");
  EXPECT_EQ(Run("l*u"), "[[1,1],[0,1]]");
  EXPECT_EQ(Run("LU([[1,2,3][4,5,6]],l,u)"), "ERROR:Invalid Dimension");
  // The name l already holds a matrix here, yet an output name inside the input is refused instead
  // of being replaced by its value.
  EXPECT_EQ(Run("LU([[l,2][3,4]],l,u)"), "ERROR:Dependent Value");
  EXPECT_EQ(Run("LU({1,2},l,u)"), "ERROR:Wrong Argument Type");
  EXPECT_EQ(Run("LU([[1,∞][3,4]],l,u)"), "ERROR:Domain");
  EXPECT_EQ(Run("LU([[0,0][0,1]],l,u)"), "done");
  EXPECT_EQ(Run("l*u"), "[[0,1],[0,0]]");  // the rows ordered first
  // Clearing column 1 leaves rows (0,0,1) and (0,1,2), so the second pivot is zero and rows 2 and
  // 3 trade places.
  EXPECT_EQ(Run("LU([[1,2,3][2,4,7][1,3,5]],l,u)"), "done");
  EXPECT_EQ(Run("l*u"), "[[1,2,3],[1,3,5],[2,4,7]]");
}

TEST_F(CalculusTest, QrStoresItsFactors) {
  EXPECT_EQ(Run("QR([[1,1][1,-1]],q,r)"), "done");
  EXPECT_EQ(Run("r"), "[[2^(1/2),0],[0,2^(1/2)]]");
  EXPECT_EQ(Run("q*r"), "[[1,1],[1,-1]]");
  EXPECT_EQ(Run("QR([[0,0][0,0]],q,r)"), "done");
  EXPECT_EQ(Run("q"), "[[1,0],[0,1]]");
  EXPECT_EQ(Run("r"), "[[0,0],[0,0]]");
  // A zero first column uses up no row of r: the length √2 of the second column lands in row 1.
  EXPECT_EQ(Run("QR([[0,1][0,1]],q,r)"), "done");
  EXPECT_EQ(Run("r"), "[[0,2^(1/2)],[0,0]]");
  EXPECT_EQ(Run("q*r"), "[[0,1],[0,1]]");
  EXPECT_EQ(Run("QR([[1,2][3,4][5,6]],q,r)"), "done");
  EXPECT_EQ(Run("dim(q)"), "{3,3}");
  EXPECT_EQ(Run("dim(r)"), "{3,2}");
  EXPECT_EQ(Run("simplify(q*r)"), "[[1,2],[3,4],[5,6]]");
  EXPECT_EQ(Run("simplify(trn(q)*q)"), "[[1,0,0],[0,1,0],[0,0,1]]");
  EXPECT_EQ(Run("QR([[1,q][3,4]],q,r)"), "ERROR:Dependent Value");
  EXPECT_EQ(Run("QR(5,q,r)"), "ERROR:Wrong Argument Type");
}

}  // namespace
