// The Numeric Solver driven headless by scripts as the user drives it from
// the icon menu: the equation typed and entered, values and bounds typed
// into their lines, Execute, the tools menu and the status bar; the shell's
// boxes are recorded (title|text) and answered with OK, the continue
// question is the real dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/numsolve/numsolve_application.h"
#include "apps/statistics/numsolve/numsolve_records.h"
#include "host/calculator_run.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

// Each test plays a script against the solver in fresh memory and then looks at three things: the
// dumped window, the boxes collected in this vector, and the variables and solver records left in
// storage. The box runner fills the vector while the script runs, and the fixture empties it
// before each test. Memory outlives a single run, so a test can store records before a launch or
// launch twice to see what is kept.
std::vector<std::string> g_solverBoxes;

// Title and text are joined so that one comparison checks both. Returning OK at once lets the
// script go on without a command to close the box.
uint32_t RecordSolverBox(const char* title, const char* text, uint16_t) {
  g_solverBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

class NumSolveScript : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshMemory();
    g_solverBoxes.clear();
    shell::SetBoxRunner(RecordSolverBox);
    RegisterNumSolveApplication();
    shell::SetCurrentApplicationIndex(kNumSolveApplicationIndex);
  }
  // The box runner, the current application and the registrations outlive the fixture object, so
  // they are put back here; otherwise the next test would start with them.
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // Kept apart from SetUp so that a test with several cases can start each one from empty memory.
  static void FreshMemory() {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    // These two settings give the "Deg Real" of the expected status lines. Flag 3 set to 2 gives
    // "Cplx".
    shell::SetSetupFlag(2, 0);
    shell::SetSetupFlag(3, 1);
  }
  // The dumps the script printed.
  static std::string Run(std::vector<std::string> script) {
    // Launching is added to every script here, so a second Run in the same test opens the solver
    // anew on the stored records.
    script.insert(script.begin(), "launch NUMSOLVE");
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  // The added newline ties the match to the end of a line: "bound Lower 0" does not match "bound
  // Lower 0.5". The start is not tied, so a line's tail would match too.
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
  // Any failed read gives "missing", and the number is turned into text only after a successful
  // read, as value is not set before that.
  static std::string Number(const char* folder, const char* name) {
    OBCD value;
    if (McsReadNumberVariable(folder, name, &value) != 0) return "missing";
    return qvtest::Text(value);
  }
};

TEST_F(NumSolveScript, EnteredEquationListsItsVariableAndExecuteStoresTheRoot) {
  const std::string out = Run({"type 2x+1=7", "key 13", "dump", "click 3006", "dump"});
  // A var line holds the position, the name, the value or "-" for none, 1 for the variable to
  // solve for, and 1 for a locked one. The first variable is chosen at the start, and Execute
  // changes its "-" to 3, since 2·3+1=7.
  EXPECT_EQ(out,
            "numsolve conv=1ᴱ-10\n"
            "equation 2·x+1=7\n"
            "var 1 x - 1 0\n"
            "bound Lower -9ᴱ+999\n"
            "bound Upper 9ᴱ+999\n"
            "status Deg Real 1ᴱ-10\n"
            "focus var 1\n"
            "numsolve conv=1ᴱ-10\n"
            "equation 2·x+1=7\n"
            "var 1 x 3 1 0\n"
            "bound Lower -9ᴱ+999\n"
            "bound Upper 9ᴱ+999\n"
            "status Deg Real 1ᴱ-10\n"
            "focus var 1\n");
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "Result|x=3\rLeft-Right=0");
  EXPECT_EQ(Number("main", "x"), "3E+0");
  // The equation stays for the next run, NUL-terminated in a multiple of 4.
  EXPECT_EQ(ReadSolveEquation(), "2x+1=7");
  uint8_t type = 0;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("system", "SolveEq", &type, nullptr, nullptr, &size), 0);
  EXPECT_EQ(type, 5);
  // "2x+1=7" has six characters, seven with the NUL, so the item is padded to 8 bytes.
  EXPECT_EQ(size % 4, 0u);
  // A new launch without typing must show the equation and the root from storage alone.
  const std::string again = Run({"dump"});
  EXPECT_TRUE(Has(again, "equation 2·x+1=7")) << again;
  EXPECT_TRUE(Has(again, "var 1 x 3 1 0")) << again;
}

// A stored equation without its NUL inside the item reads as empty.
TEST_F(NumSolveScript, EquationWithoutTerminatorReadsEmpty) {
  // The four characters fill the four bytes, leaving no room for a NUL, so a plain string read
  // would run past the item.
  ASSERT_EQ(McsStoreItem("system", "SolveEq", 5, 4, "x=12"), 0);
  EXPECT_EQ(ReadSolveEquation(), "");
  const std::string out = Run({"dump"});
  EXPECT_TRUE(Has(out, "equation -")) << out;
}

// Enter on an empty equation is no error: neither variables nor bounds are listed, and no box
// comes up.
TEST_F(NumSolveScript, EmptyLineGivesNoListAndKeepsTheFocus) {
  const std::string out = Run({"key 13", "dump"});
  EXPECT_EQ(out,
            "numsolve conv=1ᴱ-10\n"
            "equation -\n"
            "status Deg Real 1ᴱ-10\n"
            "focus equation\n");
  EXPECT_TRUE(g_solverBoxes.empty());
}

// Values typed into the lines are stored at once; an expression is solved
// as expression = 0 from the solve variable's value inside the bounds.
TEST_F(NumSolveScript, TypedValuesAndBoundsSteerTheSolve) {
  // Each key 13 moves to the next line, so the values go to x, a, Lower and Upper in turn, and the
  // last one leaves the lines for the window. With a=9 the equation has the roots 3 and -3, and
  // the bounds 0 to 100 admit only 3.
  const std::string out = Run({"type x^2-a", "key 13", "type 1", "key 13", "type 9", "key 13", "type 0", "key 13",
                               "type 100", "key 13", "dump", "click 3006", "dump"});
  // This is the dump before Execute: x still has its typed start value 1.
  EXPECT_TRUE(Has(out, "var 1 x 1 1 0")) << out;
  EXPECT_TRUE(Has(out, "var 2 a 9 0 0")) << out;
  EXPECT_TRUE(Has(out, "bound Lower 0")) << out;
  EXPECT_TRUE(Has(out, "bound Upper 100")) << out;
  EXPECT_TRUE(Has(out, "focus window")) << out;
  EXPECT_EQ(Number("main", "x"), "3E+0");
  EXPECT_EQ(Number("main", "a"), "9E+0");
  OBCD lower;
  ASSERT_TRUE(ReadSolveNumber("SolveLwr", &lower));
  EXPECT_EQ(qvtest::Text(lower), "0E+0");
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "Result|x=3\rLeft-Right=0");
}

TEST_F(NumSolveScript, ListErrorsAreShownOnEnter) {
  const struct {
    const char* equation;
    const char* box;
  } cases[] = {
      {"2=3", "ERROR!|No Variable"},
      {"abcdefghi+1=2", "ERROR!|Name is up to 8 bytes."},
  };
  for (const auto& c : cases) {
    // Equation and variables would otherwise carry over from the case before, and so would its box
    // in the vector.
    FreshMemory();
    g_solverBoxes.clear();
    const std::string out = Run({std::string("type ") + c.equation, "key 13", "dump"});
    ASSERT_EQ(g_solverBoxes.size(), 1u) << c.equation;
    EXPECT_EQ(g_solverBoxes[0], c.box) << c.equation;
    EXPECT_EQ(out.find("var "), std::string::npos) << out;
  }
}

TEST_F(NumSolveScript, HundredVariablesExceedTheList) {
  std::string equation;
  // Builds v1+v2+...+v100, a hundred different names, with a plus sign before each one but the
  // first.
  for (int k = 1; k <= 100; ++k) equation += (k > 1 ? "+v" : "v") + std::to_string(k);
  // Stored directly instead of typed, so the variables are first gathered when the solver opens or
  // executes.
  ASSERT_EQ(StoreSolveEquation(equation + "=0"), 0);
  const std::string out = Run({"click 3006", "dump"});
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "ERROR!|Exceeds Maximum Number of Variables");
  EXPECT_EQ(out.find("var "), std::string::npos) << out;
}

TEST_F(NumSolveScript, NonAlgebraicVariableEmptiesTheList) {
  const uint32_t value = 0x01000000;
  // x exists already, but as an integer variable and not as a number, which the solver does not
  // accept as an unknown.
  ASSERT_EQ(McsWriteIntegerVariable("main", "x", &value), 0);
  const std::string out = Run({"type x+1=2", "key 13", "dump"});
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "ERROR!|Non-Algebraic Variable in Expression");
  EXPECT_EQ(out.find("var "), std::string::npos) << out;
}

TEST_F(NumSolveScript, ComplexValueIsRefusedEvenInComplexMode) {
  // SetUp chose real mode, so the flag is changed before the launch. The refusal must not depend
  // on that mode.
  shell::SetSetupFlag(3, 2);
  // Key 607 goes from x to y before typing. After the refusal the focus stays on that second line
  // and y is not created.
  const std::string out = Run({"type x+y=1", "key 13", "key 607", "type 2+3ⅈ", "key 13", "dump"});
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "ERROR!|Invalid Data Type");
  EXPECT_TRUE(Has(out, "focus var 2")) << out;
  EXPECT_TRUE(Has(out, "status Deg Cplx 1ᴱ-10")) << out;
  EXPECT_EQ(Number("main", "y"), "missing");
}

// A locked variable shows the glyph, is skipped by Execute's store pass and
// cannot be solved for.
TEST_F(NumSolveScript, LockedVariableIsSkippedAndCannotBeSolvedFor) {
  OBCD five = qvtest::Num("5");
  ASSERT_EQ(McsCreateNumberVariable("main", "a", &five), 0);
  ASSERT_EQ(McsLockItem("main", "a"), 0);
  // The 6 is typed without key 13, so it is still in a's line when Execute stores the lines. The
  // lock makes that pass leave a at 5 without a box, and the single box comes from trying to solve
  // for a.
  const std::string out = Run({"type a=7-x", "key 13", "dump", "type 6", "click 3006", "dump"});
  EXPECT_TRUE(Has(out, "var 1 a 5 1 1")) << out;
  EXPECT_TRUE(Has(out, "var 2 x - 0 0")) << out;
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  EXPECT_EQ(g_solverBoxes[0], "ERROR!|Locked or Protected");
  EXPECT_EQ(Number("main", "a"), "5E+0");
  EXPECT_EQ(Number("main", "x"), "missing");
}

TEST_F(NumSolveScript, UpAndDownStopAtTheEndsAndExeOnUpperLeavesTheLines) {
  // The lines are x, Lower and Upper. Key 606 on x has nowhere to go, and of the three 607 keys
  // the last finds the focus already on Upper.
  const std::string out = Run({"type x=1", "key 13", "key 606", "dump", "key 607", "key 607", "key 607", "dump",
                               "key 13", "dump"});
  EXPECT_NE(out.find("focus var 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("focus Upper\n"), std::string::npos) << out;
  EXPECT_NE(out.find("focus window\n"), std::string::npos) << out;
}

TEST_F(NumSolveScript, ConvergenceDialogTakesOneToThirteen) {
  // 14 and 0 are just outside the range. Each brings a Domain box and leaves the dialog open for
  // the next try, until 5 is taken; opened again, the dialog shows that 5.
  const std::string out = Run({"click 3011", "dump", "type 14", "key 13", "type 0", "key 13", "type 5", "key 13",
                               "dump", "click 3011", "dump", "key 27"});
  EXPECT_TRUE(Has(out, "field 800 10")) << out;
  EXPECT_TRUE(Has(out, "field 800 5")) << out;
  EXPECT_TRUE(Has(out, "numsolve conv=1ᴱ-5")) << out;
  ASSERT_EQ(g_solverBoxes.size(), 2u);
  EXPECT_EQ(g_solverBoxes[0], "ERROR!|Domain");
  EXPECT_EQ(g_solverBoxes[1], "ERROR!|Domain");
  OBCD stored;
  ASSERT_TRUE(ReadSolveNumber("SolveConv", &stored));
  EXPECT_EQ(qvtest::Text(stored), "1E-5");
  // The record holds the tolerance itself, 1E-5, while the dialog works with the exponent without
  // its sign, here 5.
  EXPECT_EQ(ExponentOfConvergence(stored), 5);
}

// 1/x = 0 does not converge: Yes solves again from the stored
// approximation, No keeps the approximation.
TEST_F(NumSolveScript, UnconvergedSolveOffersToContinue) {
  // The start value is 1 and the bounds are -10 and 10. Button 1006 answers Yes and 1007 No, with
  // a dump before the first answer and after each one.
  const std::string out = Run({"type 1/x=0", "key 13", "type 1", "key 13", "type -10", "key 13", "type 10",
                               "key 13", "click 3006", "dump", "click 1006", "dump", "click 1007", "dump"});
  EXPECT_TRUE(Has(out, "dialog Result")) << out;
  EXPECT_TRUE(Has(out, "text Did not converge.\\rDo you wish to continue the calculation?")) << out;
  const std::string approximation = Number("main", "x");
  // The exact approximation is not fixed by the test, only that a value was stored and that it is
  // no longer the start value 1.
  EXPECT_NE(approximation, "1E+0");
  EXPECT_NE(approximation, "missing");
  // Asked twice: once after Execute, once after Yes.
  size_t asked = 0;
  for (size_t at = out.find("dialog Result\n"); at != std::string::npos; at = out.find("dialog Result\n", at + 1))
    ++asked;
  // There are three dumps, so a count of two also shows that No closed the dialog before the last
  // one.
  EXPECT_EQ(asked, 2u) << out;
  EXPECT_TRUE(Has(out, "bound Lower -10")) << out;
  EXPECT_EQ(out.find("var 1 x 1 1 0"), std::string::npos) << out;
}

TEST_F(NumSolveScript, StatusBarSwitchesAngleAndComplexMode) {
  // Angle goes Deg, Gra, Rad with each click on 2, while click 3 switches between Real and Cplx.
  // One click on each gives "Gra Cplx", a second on each "Rad Real".
  const std::string out = Run({"click 2", "click 3", "dump", "click 3", "click 2", "dump"});
  EXPECT_TRUE(Has(out, "status Gra Cplx 1ᴱ-10")) << out;
  EXPECT_TRUE(Has(out, "status Rad Real 1ᴱ-10")) << out;
}

TEST_F(NumSolveScript, ClearAllResetsEquationAndBounds) {
  // The records are written before the launch, so the command has something to clear that was not
  // typed in this run.
  ASSERT_EQ(StoreSolveEquation("x=2"), 0);
  OBCD one = qvtest::Num("1");
  ASSERT_EQ(StoreSolveNumber("SolveLwr", one), 0);
  Run({"click 3005"});
  EXPECT_EQ(ReadSolveEquation(), "");
  OBCD lower;
  ASSERT_TRUE(ReadSolveNumber("SolveLwr", &lower));
  EXPECT_EQ(qvtest::Text(lower), "-9E+999");
}

TEST_F(NumSolveScript, InitializeBoundaryResetsTheBoundsAndRebuildsTheList) {
  // Key 607 moves from x to Lower, so the 1 is a bound and x stays without a value, as the rebuilt
  // list shows.
  const std::string out = Run({"type x=2", "key 13", "key 607", "type 1", "key 13", "click 3008", "dump"});
  EXPECT_TRUE(Has(out, "bound Lower -9ᴱ+999")) << out;
  EXPECT_TRUE(Has(out, "var 1 x - 1 0")) << out;
  OBCD lower, upper;
  ASSERT_TRUE(ReadSolveNumber("SolveLwr", &lower));
  ASSERT_TRUE(ReadSolveNumber("SolveUpr", &upper));
  EXPECT_EQ(qvtest::Text(lower), "-9E+999");
  EXPECT_EQ(qvtest::Text(upper), "9E+999");
}

// Window 217 from Main's window drop-down, solved with the toolbar's SOLV.
TEST_F(NumSolveScript, OpensFromMainsWindowDropDown) {
  RegisterMainApplication();
  shell::SetCurrentApplicationIndex(1);
  std::FILE* out = std::tmpfile();
  // Run would launch the solver itself, so the script is played directly here to start in Main.
  // The printed text is not needed and goes to a temporary file that vanishes when closed.
  const HeadlessResult result = RunHeadlessScript(
      {"launch MAIN", "signal 2301 217", "type x^2=2", "key 13", "key 607", "type 0", "key 13", "click 3009", "dump"},
      "", nullptr, out);
  std::fclose(out);
  EXPECT_EQ(result.errors, 0);
  ASSERT_EQ(g_solverBoxes.size(), 1u);
  // Finding the prefix at position 0 means the text starts with it. What follows "Left-Right=" is
  // left open, as the root of 2 has no finite decimal form and a small rest may remain.
  EXPECT_EQ(g_solverBoxes[0].rfind("Result|x=1.4142136\rLeft-Right=", 0), 0u) << g_solverBoxes[0];
}

TEST_F(NumSolveScript, ClearLettersDeletesSingleLetterVariables) {
  OBCD one = qvtest::Num("1");
  // Both a small and a capital letter must go, while the two-letter name must stay with its value.
  for (const char* name : {"a", "Z", "ab"}) ASSERT_EQ(McsCreateNumberVariable("main", name, &one), 0);
  Run({"click 3007"});
  EXPECT_EQ(Number("main", "a"), "missing");
  EXPECT_EQ(Number("main", "Z"), "missing");
  EXPECT_EQ(Number("main", "ab"), "1E+0");
}

}  // namespace
