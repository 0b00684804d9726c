// The bridge to the kernel and the checks of a zone without the module
// window: the rewrites that bring inequations and roots into one form,
// the choice of the zone's variable, and the regressions of the checker
// (a line holding Program statements, the condition text of a zone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/more/solvaro/relation_comparison.h"
#include "apps/more/solvaro/relation_solving.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "platform/break_poll.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using namespace solvaro;

const std::string kRoot = "\xEE\x50";
const std::string kDot = "\xEE\x92";
const std::string kGe = "\xEE\x13";
const std::string kLe = "\xEE\x12";

std::vector<std::string> gBoxes;
uint32_t RecordBox(const char*, const char* text, uint16_t) {
  gBoxes.emplace_back(text);
  return kButtonOk;
}

class SolvaroCheckingTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    area = WorkArea::Instance();
    gBoxes.clear();
    shell::SetBoxRunner(RecordBox);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    WorkArea::Destroy();
    qvtest::CasEntryTest::TearDown();
  }
  // One zone of the lines, each written as the editor would hold it typed.
  std::string Marks(int mode, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      area->AddLine(-1);
      if (!line.empty()) area->RowAt(area->RowCount() - 1)->Editor()->InsertText(QVString(line.c_str()));
    }
    area->CheckRange(mode, 0, area->RowCount() - 1);
    std::string marks;
    for (int r = 0; r < area->RowCount(); ++r) marks += std::to_string(area->RowAt(r)->Mark());
    return marks;
  }

  qvtest::KitRun run;
  WorkArea* area = nullptr;
};

TEST_F(SolvaroCheckingTest, TextFormsOfTheBridge) {
  EXPECT_EQ(StripBraces("{x=1,x=2}"), "x=1,x=2");
  EXPECT_EQ(StripBraces("{}"), "");
  EXPECT_EQ(StripBraces("x=1"), "x=1");
  EXPECT_EQ(StripBraces("{"), "{");
  EXPECT_TRUE(IsSingleRelation("No Solution"));
  EXPECT_FALSE(IsSingleRelation(""));
  EXPECT_FALSE(IsSingleRelation("1<x<3"));
  EXPECT_TRUE(IsSingleRelation("x" + kLe + "3"));
  EXPECT_EQ(MoveToLeftSide("2x+3=17"), "2" + kDot + "(x-7)=0");
  EXPECT_EQ(MoveToLeftSide("2x+3"), "error");

  EXPECT_EQ(NormalizeRelation("3=x", 'x'), "x=3");
  EXPECT_EQ(NormalizeRelation("x=3", 'x'), "x=3");
  EXPECT_EQ(NormalizeRelation("x>2", 'x'), "2<x");
  EXPECT_EQ(NormalizeRelation("x" + kGe + "2", 'x'), "2" + kLe + "x");
  EXPECT_EQ(NormalizeRelation("1<x<3", 'x'), "1<x<3");

  EXPECT_EQ(RewriteRoots(kRoot + "(a/b)"), "(" + kRoot + "(a)/" + kRoot + "(b))");
  EXPECT_EQ(RewriteRoots("x=" + kRoot + "(4" + kDot + "y)"), "x=(" + kRoot + "(4)" + kDot + kRoot + "(y))");
  EXPECT_EQ(RewriteRoots(kRoot + "(x)"), kRoot + "(x)");

  EXPECT_EQ(FindVariableByRoot("y=" + kRoot + "(x)", false), 'x');
  EXPECT_EQ(FindVariableByRoot("y=" + kRoot + "(x)", true), 'y');
  EXPECT_EQ(FindVariableByRoot("y=x", false), 0);

  EXPECT_STREQ(ZoneModeHint(3), "");
  EXPECT_NE(std::string(ZoneModeHint(2)).find("inequation mode"), std::string::npos);
}

TEST_F(SolvaroCheckingTest, TheSharedVariable) {
  EXPECT_EQ(CommonVariable("x+1=3", "x=2", 1), 'x');
  EXPECT_EQ(CommonVariable("x+1=3", "y=2", 1), 0);
  EXPECT_EQ(CommonVariable("", "x=2", 1), 0);
  // "No Solution" takes the other line's letters.
  EXPECT_EQ(CommonVariable("No Solution", "t=2", 1), 't');
  // Two shared letters: the first, A to Z before a to z.
  EXPECT_EQ(CommonVariable("y+x=1", "x=1-y", 1), 'x');
  EXPECT_EQ(CommonVariable("B+a=1", "a=1-B", 1), 'B');
  // A root in one line only: the letter inside it (the reference) or
  // outside it (the current line).
  EXPECT_EQ(CommonVariable("y=" + kRoot + "(x)", "y^2=x", 1), 'x');
  EXPECT_EQ(CommonVariable("y^2=x", "y=" + kRoot + "(x)", 1), 'y');
  // 'and' inside a word does not become a comma.
  EXPECT_EQ(CommonVariable("x+rand(1)=2", "x=2-rand(1)", 1), 'x');
}

TEST_F(SolvaroCheckingTest, InequationForms) {
  EXPECT_EQ(SplitDoubleInequality("1<x<3", 'x'), "1<x<3");
  EXPECT_EQ(CombineConjunction("x>2 and x<7", 'x'), "2<x<7");
  EXPECT_EQ(CombineConjunction("x<7 and x>2", 'x'), "2<x<7");
  EXPECT_EQ(CombineConjunction("x<7", 'x'), "x<7");
  EXPECT_EQ(CombineFirstConjunction("x<0 or x>2 and x<7", 'x'), "x<0 or 2<x<7");
  EXPECT_EQ(SplitDoubleInequality("x<0", 'x'), "x<0");
  // An operand true for every x drops out.
  EXPECT_EQ(CombineConjunction("x=x and x<7", 'x'), "x<7");
}

TEST_F(SolvaroCheckingTest, SolvingALine) {
  EXPECT_EQ(SolveForVariable("No Solution", 'x', false, ""), "No Solution");
  EXPECT_EQ(SimplifyAnswer("No Solution"), "No Solution");
  EXPECT_EQ(SolveForVariable("x+1=x+1", 'x', false, ""), "{x=x}");
  EXPECT_EQ(SolveForVariable("2x+3=17", 'x', false, ""), "{x=7}");
  EXPECT_EQ(SolveForVariable("x=0", 'x', false, ""), "{x=0}");
  EXPECT_EQ(SolveForVariable("1<x<3", 'x', false, ""), "1<x<3");
  EXPECT_TRUE(SolvesToNoSolution("x+1=x+2", 'x', false, ""));
  EXPECT_TRUE(SolvesToIdentity("2x=2x", 'x', false, ""));
  // The condition counts only with its flag.
  EXPECT_EQ(SolveForVariable("x=a", 'x', true, "a=5"), "{x=5}");
  EXPECT_EQ(SolveForVariable("x=a", 'x', false, "a=5"), "{x=a}");
}

TEST_F(SolvaroCheckingTest, SubstitutionClausesGoToTheCallersCondition) {
  std::string condition;
  EXPECT_FALSE(SolutionSetsMatch("x+a=b", "x=a+b", 'x', false, condition));
  EXPECT_EQ(condition, "|a=5|b=11");
  condition.clear();
  EXPECT_FALSE(SolutionSetsMatch("x+a=b+c", "x=a+b", 'x', false, condition));
  EXPECT_EQ(condition, "|a=5|b=11|c=18");
}

TEST_F(SolvaroCheckingTest, ProgramStatementsInALineRunNothing) {
  // Typed into the editor as it stands; the kernel must never see it.
  EXPECT_EQ(Marks(2, {"x=1", "x=1:5\xEE\x0F" "a", "Define f(x)=x", "x=1"}), "0333");
  EXPECT_EQ(Run("a"), "a");
  EXPECT_EQ(Run("f(2)"), "f(2)");
  WorkArea::Destroy();
  area = WorkArea::Instance();
  EXPECT_EQ(Marks(2, {"2(x+1)", "2x+2:DelVar x", "judge(1)) or (1"}), "066");
}

TEST_F(SolvaroCheckingTest, EachComparisonHasItsOwnCondition) {
  // Line 2 against line 1 fails with the letters a and b numbered; line 3
  // against line 2 is judged as when it is checked alone ("=>").
  EXPECT_EQ(Marks(2, {"x=b|b>0", "x=2b", "x=a+b", "x=16"}), "0221");
  WorkArea::Destroy();
  area = WorkArea::Instance();
  EXPECT_EQ(Marks(2, {"x=a+b|b>0", "x=16"}), "01");
}

TEST_F(SolvaroCheckingTest, BreakEndsTheCheckWithTheMarksMadeSoFar) {
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  const std::string marks = Marks(2, {"8x+2=-2x+5", "6x+2=5", "6x=3", "x=2"});
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(marks, "0000");
  EXPECT_EQ(WorkArea::Existing(), area);
}

TEST_F(SolvaroCheckingTest, ZoneOfEmptyOrNoSolutionLinesAndBars) {
  // Every line empty or "No Solution": an expression zone (the kernel's judge
  // does not call the two texts equal: the expression mark "X");
  // else the first other line's kind.
  EXPECT_EQ(Marks(2, {"", "No Solution", "No Solution"}), "005");
  WorkArea::Destroy();
  area = WorkArea::Instance();
  EXPECT_EQ(Marks(1, {"No Solution", "x+1=x", "2x+1=2x"}), "011");
  EXPECT_TRUE(gBoxes.empty());
  WorkArea::Destroy();
  area = WorkArea::Instance();
  EXPECT_EQ(Marks(2, {"", "x=3", "x|x>0"}), "000");
  ASSERT_EQ(gBoxes.size(), 1u);
  EXPECT_EQ(gBoxes[0], "You must only place vertical lines on the first non-empty line.");
}

}  // namespace
