// The result dialog's layouts of the tests, intervals and distributions:
// which rows a result area gives under its steering bytes (list or variable
// data, pooled, the alternative), and a test run from the Main application
// shown again by the list editor's DispStat.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/calc_result_layouts.h"
#include "apps/statistics/statistics_application.h"
#include "host/calculator_run.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_values.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace {

// The rows of a result area of the type as the dialog lays them out, one
// "LABEL RELATION VALUE" text a row (UTF-8), each value the number of its
// byte offset.
struct Built {
  std::string title;
  std::string subtitle;
  std::vector<std::string> rows;
  std::vector<std::string> labels;  // calculator text
};

// Each value row is given its own byte offset as its number, so an expected text shows where the
// dialog read it: "AB p = 204" means the layout took that value from offset 204. The words and
// bytes passed in then set the steering fields.
Built Build(int16_t type, std::vector<std::pair<int, uint32_t>> words = {}, std::vector<std::pair<int, uint8_t>> bytes = {}) {
  qvtest::KitRun kit;
  StatCalcSetup r;
  r.type = type;
  // A type with no layout skips the filling but still goes through FromRequest, which is how the
  // tests see such a type give an empty title and no rows.
  if (const CalcResultLayout* layout = FindCalcResultLayout(type)) {
    for (int i = 0; i < layout->rowCount; ++i) {
      // Other row kinds don't hold a number at their offset, so writing one there could overwrite
      // a steering field.
      if (layout->rows[i].kind != kCalcRowValue) continue;
      const OBCD value = ObcdFromInt(layout->rows[i].value);
      std::memcpy(r.area + layout->rows[i].value, &value, sizeof value);
    }
  }
  // The overrides come after the numbers so that they win where both use the same offset, and
  // bytes come after words for the same reason.
  for (const auto& [offset, word] : words) std::memcpy(r.area + offset, &word, sizeof word);
  for (const auto& [offset, byte] : bytes) r.area[offset] = byte;
  // The dialog belongs to this function, which deletes it below. Its texts are copied into strings
  // first, so the result outlives both the dialog and the request.
  CalcResultDisp* dialog = CalcResultDisp::FromRequest(3, 3, &r, false);
  Built out{Utf8FromCalcText(dialog->TitleText().c_str()), Utf8FromCalcText(dialog->SubtitleText().c_str()), {}, {}};
  for (const CalcResultRow& row : dialog->Rows()) {
    out.labels.push_back(row.label);
    // An empty relation leaves both blanks standing, so such a row reads with a double space
    // between label and value.
    out.rows.push_back(Utf8FromCalcText(row.label.c_str()) + " " + Utf8FromCalcText(row.relation.c_str()) + " " +
                       Utf8FromCalcText(row.value.c_str()));
  }
  delete dialog;
  return out;
}

bool HasLabel(const Built& b, const std::string& label) {
  for (const std::string& l : b.labels)
    if (l == label) return true;
  return false;
}

// These are calculator text, compared byte for byte with the unconverted labels; UTF-8 text would
// not match.
const char* const kLayoutSx = "s\xed\xe6";
const char* const kLayoutSpx = "sp\xed\xe6";

class CalcResultLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
  }
};

TEST_F(CalcResultLayouts, EveryTypeWithALayoutHasItsTitleAndRows) {
  // The loop runs past both ends of the two type ranges, so an entry added in a gap (15 to 99, or
  // 123) or beyond 143 fails here until the condition below is changed with it.
  for (int type = 0; type <= 150; ++type) {
    const CalcResultLayout* layout = FindCalcResultLayout(type);
    const bool expected = (type >= 1 && type <= 14) || (type >= 100 && type <= 143 && type != 123);
    ASSERT_EQ(layout != nullptr, expected) << type;
    // Types 1 to 14 are checked just for having a layout; their title and rows are not built here.
    if (layout == nullptr || type <= 14) continue;
    const Built b = Build(static_cast<int16_t>(type));
    EXPECT_EQ(b.title, Utf8FromCalcText(shell::MessageTextOr(layout->title, ""))) << type;
    EXPECT_FALSE(b.rows.empty()) << type;
  }
  // Type 123 and the types without a layout build nothing.
  for (int16_t type : {0, 20, 99, 123, 144}) {
    const Built b = Build(type);
    EXPECT_TRUE(b.title.empty() && b.rows.empty()) << type;
  }
}

TEST_F(CalcResultLayouts, TwoWayAnovaWithAndWithoutInteraction) {
  const Built with = Build(110), without = Build(111);
  // The five interaction rows are the whole difference, 18 - 13 = 5. They sit at indexes 10 to 14,
  // so row 15 with interaction must equal row 10 without it, offset included.
  ASSERT_EQ(with.rows.size(), 18u);
  ASSERT_EQ(without.rows.size(), 13u);
  EXPECT_EQ(with.rows.front(), "A df = 0");
  EXPECT_EQ(with.rows[10], "AB df = 24");
  EXPECT_EQ(with.rows[14], "AB p = 204");
  EXPECT_EQ(with.rows.back(), "ErrSS = 84");
  for (const std::string& row : without.rows) EXPECT_NE(row.rfind("AB", 0), 0u) << row;
  EXPECT_EQ(without.rows[10], with.rows[15]);
}

TEST_F(CalcResultLayouts, LinearRegressionTTestAlternatives) {
  const struct {
    uint32_t alternative;
    const char* first;
  } cases[] = {{3, "β<0 &  ρ<0"}, {2, "β>0 &  ρ>0"}, {1, "β≠0 &  ρ≠0"}, {7, "β≠0 &  ρ≠0"}};
  // The alternative is a 32-bit word at offset 0, and t follows directly at offset 4, so setting
  // the word leaves t's number alone. The value 7 names no alternative of its own and reads like
  // 1, as "≠".
  for (const auto& c : cases) {
    const Built b = Build(106, {{0, c.alternative}});
    ASSERT_EQ(b.rows.size(), 10u) << c.alternative;
    // Relation 4: nothing between the label and the text.
    EXPECT_EQ(b.rows[0], c.first) << c.alternative;
    EXPECT_EQ(b.subtitle, "ŷ=a+b·x");
    EXPECT_EQ(b.rows[1], "t = 4");
  }
}

TEST_F(CalcResultLayouts, DataSubtitleAndTheRowsOfListDataOnly) {
  // Here byte 0 tells variable data (1) from list data (0), and the alternative is the word at
  // offset 4: 1 gives "≠" and 3 gives "<". The compared mean follows at offset 8, hence "μ ≠ 8".
  const Built variable = Build(100, {{4, 1}}, {{0, 1}});
  EXPECT_EQ(variable.subtitle, "Data=Variable");
  EXPECT_FALSE(HasLabel(variable, kLayoutSx));
  EXPECT_EQ(variable.rows.front(), "μ ≠ 8");
  EXPECT_EQ(variable.rows.size(), 5u);
  const Built list = Build(100, {{4, 3}}, {{0, 0}});
  EXPECT_EQ(list.subtitle, "Data=List");
  EXPECT_TRUE(HasLabel(list, kLayoutSx));
  EXPECT_EQ(list.rows.front(), "μ < 8");
  // The two-sample F test leaves out the means for variable data, the
  // interval the deviations.
  EXPECT_EQ(Build(108, {}, {{0, 1}}).rows.size(), 7u);
  EXPECT_EQ(Build(108, {}, {{0, 0}}).rows.size(), 9u);
  EXPECT_EQ(Build(113, {}, {{0, 1}}).rows.size(), 6u);
  // The proportion tests read the alternative at +0: a text row first.
  EXPECT_EQ(Build(103, {{0, 2}}).rows.front(), "p₁ > p₂");
}

TEST_F(CalcResultLayouts, PooledAndTwoTailedRows) {
  // Byte 1 is the pooled flag for both the two-sample test (105) and the interval (117); the
  // pooled deviation has a row just when it is set.
  EXPECT_TRUE(HasLabel(Build(105, {}, {{1, 1}}), kLayoutSpx));
  EXPECT_FALSE(HasLabel(Build(105, {}, {{1, 0}}), kLayoutSpx));
  EXPECT_TRUE(HasLabel(Build(117, {}, {{1, 1}}), kLayoutSpx));
  // Byte 0 decides the number of bounds: 0 gives two rows and 1 leaves one, whose value is read
  // from offset 4.
  EXPECT_EQ(Build(120, {}, {{0, 0}}).rows.size(), 2u);
  const Built oneTail = Build(120, {}, {{0, 1}});
  ASSERT_EQ(oneTail.rows.size(), 1u);
  EXPECT_EQ(oneTail.rows[0], "x₁InvN = 4");
}

TEST_F(CalcResultLayouts, RegressionFormulasInTheirThreeForms) {
  // The second argument picks the variables: 0 writes y in x, 1 writes x in t and 2 writes y in t.
  // A type without a formula, or a form past 2, gives null, so callers must check before using the
  // text.
  EXPECT_STREQ(CalcRegressionFormula(5, 0), "y=a\xee\x92x\xed\xf2+b\xee\x92x+c");
  EXPECT_STREQ(CalcRegressionFormula(9, 1), "x=a\xee\x92\xee\x02^(b\xee\x92t)");
  EXPECT_STREQ(CalcRegressionFormula(14, 2), "y=a+b\xee\x92t");
  EXPECT_EQ(CalcRegressionFormula(2, 0), nullptr);
  EXPECT_EQ(CalcRegressionFormula(3, 3), nullptr);
}

// A test typed into the Main application, then DispStat in the list editor.
class DispStatOfATest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    RegisterMainApplication();
    RegisterStatisticsApplication();
  }
  void TearDown() override {
    // The current index goes back to the icon menu before the registrations are reset, so it
    // doesn't go on naming an application that this test registered.
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
};

TEST_F(DispStatOfATest, OneSampleZTestOnVariableData) {
  std::FILE* out = std::tmpfile();
  const HeadlessResult result = RunHeadlessScript(
      {"launch MAIN", "type OneSampleZTest \"≠\",0,1,0.5,10", "key 13", "launch STAT", "click 1300", "dump"}, "",
      nullptr, out);
  EXPECT_EQ(result.errors, 0);
  // The dump leaves the position at the end of the file, so reading without the rewind would give
  // an empty text.
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  // z = (0.5 - 0) / (1 / √10) = 1.5811388, and prob is the two-tailed area beyond it because the
  // alternative is "≠". The rows come from the calculation made in Main, so they also show that
  // its result survives the change of application.
  EXPECT_EQ(text,
            "result Stat Calculation\n"
            "title One-Sample Z-Test\n"
            "subtitle Data=Variable\n"
            "row μ ≠ 0\n"
            "row z = 1.5811388\n"
            "row prob = 0.1138463\n"
            "row x = 0.5\n"
            "row n = 10\n");
}

}  // namespace
