// The prepared statistics graph record: its owned texts, list names, the
// regression and normal density formulas, and the ten-record array.
#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "statistics/app/stat_graph_setting.h"

namespace {

// Checks the prepared graph record by comparing its plain fields and the formula text that the
// builders write into it. Coefficients are parsed from decimal text, a builder joins them into a
// formula held by the record, and the tests read that text back. Tests that put texts into a
// record of their own end with FreeBuffers, while those on the ten-record array release everything
// through FreeStatGraphRecords.
OBCD SettingNum(const char* text) {
  OBCD x;
  BcdFromText(text, &x);
  return x;
}

// A std::string must not be built from a null pointer, so null is shown as "(null)". This also
// keeps it apart from the empty text that a failed builder leaves.
std::string Formula(const StatGraphSetting& r) { return r.formula == nullptr ? "(null)" : r.formula; }

TEST(StatGraphSetting, ConstructedOffWithEmptyNamesAndTheFirstColour) {
  StatGraphSetting r;
  EXPECT_EQ(r.on, 0);
  EXPECT_EQ(r.formula, nullptr);
  EXPECT_EQ(r.label, nullptr);
  EXPECT_EQ(r.colour, 0x633F);
  EXPECT_STREQ(r.list1Name, "");
}

TEST(StatGraphSetting, ListNamesLongerThanEightBytesAreStoredEmpty) {
  StatGraphSetting r;
  // Eight bytes is the longest name that is kept. A ninth byte empties the name instead of cutting
  // it, and the valid folder beside it stays.
  r.SetList1("system", "12345678");
  EXPECT_STREQ(r.list1Name, "12345678");
  r.SetList1("system", "123456789");
  EXPECT_STREQ(r.list1Name, "");
  EXPECT_STREQ(r.list1Folder, "system");
  // The folder has the same limit: "ninechars" is nine bytes long.
  r.SetList3("ninechars", "x");
  EXPECT_STREQ(r.list3Folder, "");
}

TEST(StatGraphSetting, FormulaAndLabelAreOwnedCopies) {
  StatGraphSetting r;
  std::string text = "1+x";
  r.SetFormula(text.c_str());
  // Changing the source after the call would show through if the record had kept only the pointer.
  text[0] = '9';
  EXPECT_EQ(Formula(r), "1+x");
  EXPECT_EQ(r.formulaLength, 3u);
  r.SetLabel("StatGraph1");
  r.SetLabel(nullptr);
  EXPECT_EQ(r.label, nullptr);
  r.FreeBuffers();
  EXPECT_EQ(r.formula, nullptr);
}

TEST(StatGraphSetting, RegressionFormulasByType) {
  const OBCD c[5] = {SettingNum("2"), SettingNum("-3"), SettingNum("0.5"), SettingNum("4"), SettingNum("7")};
  // Coefficients are joined by "+" with their own sign kept, so -3 gives "+-3", and type 19, which
  // negates b itself, gives "--3". Types 9 and 23 are both lines but use the coefficients in
  // opposite order: 2*x+-3 against 2+-3*x.
  const struct {
    int type;
    const char* formula;
  } cases[] = {
      {9, "2*x+-3"},
      {10, "2*x+-3"},
      {11, "2*x^2+-3*x+0.5"},
      {12, "2*x^3+-3*x^2+0.5*x+4"},
      {13, "2*x^4+-3*x^3+0.5*x^2+4*x+7"},
      {14, "2+-3ln(x)"},
      {15, "2\xEE\x02^(-3x)"},
      {16, "2*(-3^x)"},
      {17, "2*(x^-3)"},
      {18, "2*sin(-3*x+0.5)+4"},
      {19, "0.5/(1+2*\xEE\x02^(--3*x))"},
      {23, "2+-3*x"},
  };
  for (const auto& tc : cases) {
    StatGraphSetting r;
    EXPECT_TRUE(BuildRegressionFormula(tc.type, c, &r)) << tc.type;
    EXPECT_EQ(Formula(r), tc.formula) << tc.type;
    r.FreeBuffers();
  }
}

// A polynomial's term whose coefficient is zero is left out; with every
// coefficient zero the formula is 0.
TEST(StatGraphSetting, ZeroTermsAreLeftOutOfPolynomialFormulas) {
  const OBCD z = SettingNum("0");
  // A dropped term takes its "+" with it: type 11 with 3, 0, -3 gives "3*x^2+-3", and with 0, 2, 0
  // it gives "2*x" without a leading sign. A coefficient of 1 is still written out.
  const struct {
    int type;
    OBCD c[5];
    const char* formula;
  } cases[] = {
      {11, {SettingNum("3"), z, SettingNum("-3"), z, z}, "3*x^2+-3"},
      {11, {z, SettingNum("2"), z, z, z}, "2*x"},
      {9, {SettingNum("2"), z, z, z, z}, "2*x"},
      {9, {z, SettingNum("5"), z, z, z}, "5"},
      {13, {SettingNum("1"), z, z, z, SettingNum("-1")}, "1*x^4+-1"},
      {23, {z, SettingNum("4"), z, z, z}, "4*x"},
      {12, {z, z, z, z, z}, "0"},
  };
  for (const auto& tc : cases) {
    StatGraphSetting r;
    EXPECT_TRUE(BuildRegressionFormula(tc.type, tc.c, &r)) << tc.formula;
    EXPECT_EQ(Formula(r), tc.formula);
    r.FreeBuffers();
  }
}

TEST(StatGraphSetting, RegressionFormulaNeedsTheCoefficientsItsTypeUses) {
  // Type 9 reads the first two entries, both numbers, and succeeds. Type 11 also reads the third,
  // which is not a usable number, and fails.
  OBCD c[5] = {SettingNum("2"), SettingNum("3"), ObcdFromClass(2), ObcdFromClass(5), ObcdFromClass(5)};
  StatGraphSetting r;
  EXPECT_TRUE(BuildRegressionFormula(9, c, &r));  // c to e are not used
  EXPECT_FALSE(BuildRegressionFormula(11, c, &r));
  // The failure replaces the earlier text "2*x+3" with an empty one, so no stale formula remains.
  EXPECT_EQ(Formula(r), "");
  EXPECT_FALSE(BuildRegressionFormula(7, c, &r));  // NDist is no regression
  EXPECT_FALSE(BuildRegressionFormula(20, c, &r));
  r.FreeBuffers();
}

TEST(StatGraphSetting, NormalDensityFormula) {
  StatGraphSetting r;
  EXPECT_TRUE(BuildNormalDensityFormula(SettingNum("2.5"), SettingNum("1.5"), &r));
  // The deviation 1.5 appears twice, in the leading factor and squared in the exponent; the mean
  // 2.5 appears once.
  EXPECT_EQ(Formula(r), "(1/(\xEE\x50(2*\xEE\x04)*1.5))*(\xEE\x02^(-(((x-2.5)^2)/(2*1.5^2))))");
  EXPECT_FALSE(BuildNormalDensityFormula(SettingNum("2.5"), ObcdFromClass(5), &r));
  EXPECT_EQ(Formula(r), "");
  r.FreeBuffers();
}

TEST(StatGraphSetting, TheTenRecordsAreFreedAndTheArrayCleared) {
  StatGraphRecords records = NewStatGraphRecords();
  ASSERT_NE(records, nullptr);
  // Only one record gets texts, so the free has to handle filled and null buffers in the same
  // array.
  records[3]->SetFormula("x");
  records[3]->SetLabel("StatGraph3");
  FreeStatGraphRecords(records);
  EXPECT_EQ(records, nullptr);
  FreeStatGraphRecords(records);  // a second free is harmless
}

TEST(StatGraphSetting, CopiedSettingsShareNoText) {
  StatGraphRecords source = NewStatGraphRecords();
  ASSERT_NE(source, nullptr);
  source[1]->on = 1;
  source[1]->graphType = kStatGraphHistogram;
  source[1]->colour = 0x1234;
  source[1]->SetList1("system", "x");
  source[1]->SetFormula("2x+1");
  source[1]->SetLabel("StatGraph1");
  source[2]->SetFormula("");  // an empty text becomes null in the copy
  StatGraphRecords copy = nullptr;
  CopyStatGraphSettings(source, &copy);
  ASSERT_NE(copy, nullptr);
  for (int k = 0; k < kStatGraphRecordCount; ++k) ASSERT_NE(copy[k], source[k]);
  EXPECT_EQ(copy[1]->on, 1);
  EXPECT_EQ(copy[1]->graphType, kStatGraphHistogram);
  EXPECT_EQ(copy[1]->colour, 0x1234);
  EXPECT_STREQ(copy[1]->list1Folder, "system");
  EXPECT_STREQ(copy[1]->formula, "2x+1");
  EXPECT_STREQ(copy[1]->label, "StatGraph1");
  // Equal text is not enough: the pointers must differ, or freeing both arrays would release one
  // buffer twice.
  EXPECT_NE(copy[1]->formula, source[1]->formula);
  EXPECT_NE(copy[1]->label, source[1]->label);
  EXPECT_EQ(copy[2]->formula, nullptr);
  EXPECT_EQ(copy[0]->label, nullptr);
  // Freeing the source leaves the copy whole (the sanitizer build sees a
  // shared buffer here).
  FreeStatGraphRecords(source);
  EXPECT_STREQ(copy[1]->formula, "2x+1");
  FreeStatGraphRecords(copy);
  // The free above has already set copy to null, so source and target are both null here.
  CopyStatGraphSettings(copy, nullptr);  // no table asked for: nothing happens
}

}  // namespace
