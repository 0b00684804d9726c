// The Conics application driven headless from the icon menu: the editor's
// line and "ConicsEq", the forms dialog (Insert and Fit), and the conics
// graph window with its G-Solve items and the conic analysis's results,
// stepping and keys, read from the dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/conics/conics_application.h"
#include "apps/graphtable/conics/conics_equation.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "host/calculator_run.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/variants/conics_graph_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

using graphtest::GraphTableTest;

// Gives each script a registered Conics application and collects the helpers that build scripts
// and search their dumps.
class ConicsScript : public GraphTableTest {
 protected:
  void SetUp() override {
    GraphTableTest::SetUp();
    graphtable::RegisterConicsApplication();
    shell::SetCurrentApplicationIndex(graphtable::kConicsApplicationIndex);
  }
  // Undoes SetUp in reverse: the current application goes back to the icon menu before the
  // registrations are reset, and the graph services are detached before the base fixture cleans
  // up.
  void TearDown() override {
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
    SetConicsGraphServices(nullptr);
    GraphTableTest::TearDown();
  }
  // Puts the launch in front of the script and returns all its output as one text. The checks are
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value; a
  // script error or a watchdog stop still fails the calling test.
  static std::string Run(std::vector<std::string> script) {
    script.insert(script.begin(), "launch CONICS");
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  // The equation typed, stored with EXE, and graphed.
  static std::vector<std::string> Graphed(const std::string& equation, std::vector<std::string> more) {
    // Key 13 is EXE and stores the line, and click 3098 draws it. The steps in more therefore
    // start with the graph already open.
    std::vector<std::string> script = {"type " + equation, "key 13", "click 3098"};
    script.insert(script.end(), more.begin(), more.end());
    return script;
  }
  // Just the end of the line is anchored, by the newline. Has(out, "conics ") thus finds an empty
  // editor line and not one with an equation, while a text that is merely the tail of a longer
  // line also matches.
  static bool Has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }
  // Counts over the whole output, so a value shown in two dumps counts twice; tests use this to
  // see that a point stayed or came back.
  static int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1)) ++n;
    return n;
  }
};

TEST_F(ConicsScript, ExeStoresTheEquationWhichComesBackAfterLeaving) {
  const std::string out = Run({"type x^2+y^2=4", "key 13", "dump", "menu", "launch CONICS", "dump"});
  // The typed x^2 is shown as x^(2). One match comes from the dump before leaving and one from the
  // dump after the second launch.
  EXPECT_EQ(Count(out, "conics x^(2)+y^(2)=4"), 2) << out;
  EXPECT_EQ(Count(out, "stored x^(2)+y^(2)=4"), 2) << out;
  // The text, a NUL and zeros up to (13 + 4) rounded down to a multiple of 4.
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "ConicsEq", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 5);
  ASSERT_EQ(size, 16u);
  EXPECT_EQ(std::memcmp(data, "x^(2)+y^(2)=4\0\0\0", 16), 0);
  // The same rounding for a length of 9: 9 + 4 is 13, rounded down to 12.
  EXPECT_EQ(graphtable::ConicsEquationSize(9), 12u);
}

TEST_F(ConicsScript, AnEmptyLineAndTheGraphButtonDeleteTheEquationAndOpenNothing) {
  // The equation is stored before the launch, so the first dump shows it loaded. After the two
  // clicks the second dump must have nothing behind "conics" and "stored".
  ASSERT_EQ(graphtable::StoreConicsEquation("x=y^2"), 0);
  const std::string out = Run({"dump", "click 3158", "click 3098", "dump"});
  EXPECT_TRUE(Has(out, "conics x=y^(2)")) << out;
  EXPECT_TRUE(Has(out, "conics ")) << out;
  EXPECT_TRUE(Has(out, "stored")) << out;
  EXPECT_EQ(out.find("graph kind"), std::string::npos) << out;
}

TEST_F(ConicsScript, InsertPutsTheChosenFormAndCancelChangesNothing) {
  // The first dialog is left with Cancel (1003) and the dump must still show y=x. The second picks
  // a form with tap 1284 and confirms with 1002, which replaces the line.
  const std::string out = Run({"type y=x", "click 3099", "click 1003", "dump", "click 3099", "tap 1284", "click 1002",
                               "dump"});
  EXPECT_TRUE(Has(out, "conics y=x")) << out;
  EXPECT_TRUE(Has(out, "conics (x-H)^(2)+(y-K)^(2)=R^(2)")) << out;
}

TEST_F(ConicsScript, FitRewritesIntoTheFormAndAnEmptyLineOpensNoDialog) {
  // Three fits in one run: on the empty line, where no dialog may appear; to the circle form,
  // which succeeds; and to a parabola form, which fails. The rewritten circle is therefore
  // expected in both of the last dumps.
  const std::string out = Run({"click 3100", "dump", "type x^2+y^2-4=0", "click 3100", "tap 1284", "click 1002",
                               "dump", "click 3100", "tap 1282", "click 1002", "dump"});
  EXPECT_EQ(out.find("dialog Select Conics Form"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "conics x^(2)+y^(2)=4"), 2) << out;
  // A circle has no parabola form: "Can't Transform into This Type", the line kept.
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("Can't Transform into This Type"), std::string::npos) << Boxes().back();
}

TEST(ConicsForms, RewriteEvaluatesConicsFormWithTheFormsKind) {
  GraphTableTest::Boxes();
  struct Case {
    const char* equation;
    int32_t form;
    int32_t code;
    const char* result;
  } cases[] = {{"x^2+y^2-4=0", 4, 0, "x^2+y^2=4"}, {"x^2+y^2-4=0", 2, 72, "x^2+y^2-4=0"}, {"x^2+", 4, 72, "x^2+"}};
  // A refused rewrite gives 72 and leaves the text exactly as passed in, both for a form the conic
  // does not have and for an equation that cannot be read.
  for (const Case& c : cases) {
    std::string text = c.equation;
    EXPECT_EQ(graphtable::RewriteInConicsForm(&text, c.form), c.code) << c.equation;
    EXPECT_EQ(text, c.result) << c.equation;
  }
}

TEST_F(ConicsScript, ACircleIsOneParametricRecordWithItsGSolveItemsAndSteppedXIntercepts) {
  // Four dumps: the start at -2, right to 2, right again wrapping to -2, then left wrapping to 2.
  // That is why each intercept is expected twice.
  const std::string out = Run(Graphed("x^2+y^2=4", {"click 3077", "dump", "key 609", "dump", "key 609", "dump",
                                                     "key 608", "dump"}));
  EXPECT_TRUE(Has(out, "record 7 0x1409 0x633F")) << out;
  EXPECT_TRUE(Has(out, "gsolve 3063 3066 3067 3077 3080 3081")) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=8 layout=half draw=3098 graphs=1")) << out;
  // Right steps and wraps, left from the first goes to the last.
  EXPECT_EQ(Count(out, "point -2E+0 0E+0"), 2) << out;
  EXPECT_EQ(Count(out, "point 2E+0 0E+0"), 2) << out;
  EXPECT_TRUE(Has(out, "field 1 xc=-2")) << out;
  EXPECT_TRUE(Has(out, "field 4 x-Intercept")) << out;
}

TEST_F(ConicsScript, TheParabolasFeaturesAreExact) {
  // In y=x^2 the focal distance is 1/4: the focus (0, 1/4) comes from 3086, the directrix y=-1/4
  // from 3084 and the eccentricity 1 from 3078. The keys after 3078 must leave that value alone.
  const std::string out = Run(Graphed("y=x^2", {"dump", "click 3086", "dump", "key 609", "dump", "click 3084",
                                                "dump", "click 3078", "key 609", "key 13", "dump"}));
  EXPECT_TRUE(Has(out, "record 4 0x1108 0x633F") || Has(out, "record 5 0x1108 0x633F")) << out;
  EXPECT_TRUE(Has(out, "gsolve 3063 3066 3067 3077 3078 3082 3083 3084 3085 3086")) << out;
  // One focus: right stays on it.
  EXPECT_EQ(Count(out, "point 0E+0 2.5E-1"), 2) << out;
  EXPECT_TRUE(Has(out, "text y=-1/4")) << out;
  // A value ignores the keys and EXE: no mark.
  EXPECT_TRUE(Has(out, "field 1 e=1")) << out;
  EXPECT_TRUE(Has(out, "marks 0")) << out;
}

TEST_F(ConicsScript, ExeKeepsAPointAsAMarkAndTheClearKeyEndsTheAnalysis) {
  // Key 13 marks the vertex (0, 1) that the right key reached, and key 27 then brings the window
  // back to state 1, where a running analysis shows state 8.
  const std::string out = Run(Graphed("x^2/4+y^2=1", {"click 3085", "key 609", "key 13", "dump", "key 27", "dump"}));
  EXPECT_TRUE(Has(out, "point 0E+0 1E+0")) << out;
  EXPECT_TRUE(Has(out, "marks 1")) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=1 layout=half draw=3098 graphs=1")) << out;
}

TEST_F(ConicsScript, NotFoundEndsTheAnalysis) {
  // The circle lies between x=2 and x=4, so it has no point on the y-axis. The failed command must
  // return to state 1 without any point in the dump.
  const std::string out = Run(Graphed("(x-3)^2+y^2=1", {"click 3063", "dump"}));
  EXPECT_TRUE(Has(out, "graph kind=3001 state=1 layout=half draw=3098 graphs=1")) << out;
  EXPECT_EQ(out.find("point "), std::string::npos) << out;
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes().back().find("Not Found"), std::string::npos) << Boxes().back();
}

TEST_F(ConicsScript, YCalAsksOnceAndCancelEndsTheAnalysis) {
  // The value 2 entered in field 3000 gives the point (2, 4). The right key has no second solution
  // to go to, so both dumps show the same point; the second 3066 is cancelled and must end in
  // state 1.
  const std::string out = Run(Graphed("y=x^2", {"click 3066", "settext 3000 2", "click 1002", "dump", "key 609",
                                                "dump", "click 3066", "click 1003", "dump"}));
  EXPECT_EQ(Count(out, "point 2E+0 4E+0"), 2) << out;
  EXPECT_TRUE(Has(out, "graph kind=3001 state=1 layout=half draw=3098 graphs=1")) << out;
}

TEST_F(ConicsScript, WithTheCoordinatesOffALineKeepsItsTextOutOfTheMessageLine) {
  // Setup flag 14 switches the coordinates off before the launch. The asymptotes are still
  // computed, but the message line stays empty, unlike in the next test with the same hyperbola.
  shell::SetSetupFlag(14, 0);
  const std::string out = Run(Graphed("x^2/4-y^2=1", {"click 3079", "dump"}));
  EXPECT_TRUE(Has(out, "text ")) << out;
  EXPECT_EQ(out.find("text y="), std::string::npos) << out;
}

TEST_F(ConicsScript, TheAsymptotesOfAHyperbolaAreTwoLines) {
  // With half axes 2 and 1 the asymptotes have the slopes -1/2 and 1/2. The vertices follow in the
  // same run to show that a point result can replace a line result.
  const std::string out = Run(Graphed("x^2/4-y^2=1", {"click 3079", "dump", "click 3085", "key 609", "dump"}));
  EXPECT_TRUE(Has(out, "text y=-x/2,y=x/2")) << out;
  EXPECT_TRUE(Has(out, "point -2E+0 0E+0")) << out;
}

}  // namespace

namespace {

TEST_F(ConicsScript, DynamicGraphDrawsTheConicAgainWithTheNewValue) {
  // x^2 + y^2 = a: the circle through (1, 0) while a = 1, through
  // (sqrt 2, 0) once a = 2.
  const OBCD one = ObcdFromInt(1), three = ObcdFromInt(3);
  McsCreateNumberVariable("main", "a", &one);
  // Both variables get start 1 and step 1 here, and the next loop gives both the end 3, so a and
  // the second variable each run over 1, 2, 3.
  for (const char* token : {"\xE4\x26", "\xE4\x28", "\xE4\x29", "\xE4\x2B"}) shell::WriteSystemValue(token, one.b);
  for (const char* token : {"\xE4\x27", "\xE4\x2A"}) shell::WriteSystemValue(token, three.b);
  // The first right key only redraws with a = 1; the second steps to a = 2. The two pixels are
  // read before and after.
  const std::string out = Run(Graphed("x^2+y^2=a", {"signal 3089", "click 1020", "dump pixel 0 176 200",
                                                   "dump pixel 0 184 200", "key 609", "key 609", "dump",
                                                   "dump pixel 0 176 200", "dump pixel 0 184 200"}));
  EXPECT_TRUE(Has(out, "dynamic W=2E+0 H=1E+0")) << out;
  // One unit is 20 pixels and x=0 is column 156, so the circle crosses the axis at column 176 for
  // a = 1 and near 184 (156 + 28) for a = 2. Column 184 must be blank just once, before the step,
  // and column 176 blank afterwards.
  const size_t before = out.find("pixel 0 184 200 0xFFFF\n");
  ASSERT_NE(before, std::string::npos) << out;
  EXPECT_NE(out.find("pixel 0 176 200 0xFFFF\n", before), std::string::npos) << out;
  EXPECT_EQ(out.find("pixel 0 184 200 0xFFFF\n", before + 1), std::string::npos) << out;
}

}  // namespace
