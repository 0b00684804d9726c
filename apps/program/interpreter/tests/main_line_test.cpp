// Typed Main lines through the interpreter: statements separated by ":",
// the commands a Main line accepts and refuses, and user functions of
// several statements called from an expression.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/runtime/kernel_state.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "apps/program/items/program_items.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::InterpreterTest;
using progtest::kArrow;
using MainLines = InterpreterTest;


int16_t Line(const std::string& text, std::string* out) { return CasRunEntryToText(text.c_str(), out); }

TEST_F(MainLines, StatementsAndCommands) {
  std::string out;
  EXPECT_EQ(Line("1" + kArrow + "a:a+2", &out), 0);
  EXPECT_EQ(out, "3");
  EXPECT_EQ(Var("a"), "1");
  EXPECT_EQ(Line("Locate 1,1,2", &out), 41);
  EXPECT_EQ(Line("Cls", &out), 41);
  EXPECT_EQ(Line("Done", &out), 0);
  EXPECT_EQ(Line("Draw3D", &out), 41);
  EXPECT_EQ(Line("2" + kArrow + "b:", &out), 2);
}

TEST_F(MainLines, ElementStores) {
  std::string out;
  ASSERT_EQ(McsCreateList("main", "l", 12, 3, kElementReal), 0);
  Line("9" + kArrow + "l[4]", &out);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("main", "l", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(Line("9" + kArrow + "l[6]", &out), 9);
}

// A Main line and a program line with the same text give the same value in
// the same setup (degrees here, the default).
TEST_F(MainLines, SameResultAsAProgramLine) {
  const char* cases[] = {"approx(299!)", "sin(30)", "1/3+1/6", "{5,6,7}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::string out;
    ASSERT_EQ(Line(text, &out), 0);
    Program("p", std::string(text) + kArrow + "r");
    Run("p");
    EXPECT_EQ(Var("r"), out);
  }
  std::string out;
  Line("approx(299!)", &out);
  EXPECT_EQ(out, "1.020191707\xee\x03\xec\xea" "612");
}

// Lists and matrices that a line stored are expression images: a store into
// one element rewrites the image; outside it or into a locked variable
// nothing changes.
TEST_F(MainLines, StoresIntoElementsOfStoredImages) {
  std::string out;
  Line("{5,6,7}" + kArrow + "a", &out);
  EXPECT_EQ(Line("9" + kArrow + "a[2]", &out), 0);
  EXPECT_EQ(Var("a"), "{5,9,7}");
  EXPECT_EQ(Line("1" + kArrow + "a[9]", &out), 9);
  EXPECT_EQ(Var("a"), "{5,9,7}");
  Line("[[1,2][3,4]]" + kArrow + "m", &out);
  EXPECT_EQ(Line("0" + kArrow + "m[2,1]", &out), 0);
  EXPECT_EQ(Var("m"), "[[1,2],[0,4]]");
  ASSERT_EQ(McsLockItem("main", "a"), 0);
  EXPECT_EQ(Line("0" + kArrow + "a[1]", &out), 47);
  EXPECT_EQ(Var("a"), "{5,9,7}");
}

class FunctionCalls : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    CasSetWorkAreaEvaluationFlag(1);
  }
  void TearDown() override {
    CasSetWorkAreaEvaluationFlag(0);
    InterpreterTest::TearDown();
  }
  void Function(const char* name, const std::string& text, const char* params) {
    uint32_t pos = 0;
    ASSERT_EQ(WriteProgItem("main", name, 0, kFuncItemType, 2, text.c_str(), params,
                            static_cast<uint32_t>(text.size()) + 1, static_cast<uint32_t>(std::strlen(params)) + 1,
                            &pos),
              0);
  }
};

TEST_F(FunctionCalls, FunctionsOfSeveralStatements) {
  Function("dbl", "Local t\rx*2" + kArrow + "t\rReturn t+1", "x");
  std::string out;
  EXPECT_EQ(Line("dbl(4)+1", &out), 0);
  EXPECT_EQ(out, "10");
  EXPECT_EQ(LocalLevel(), 0u);
  Function("glob", "5" + kArrow + "main\\g", "x");
  EXPECT_EQ(Line("glob(1)", &out), 76);
  Function("cmd", "Locate 1,1,1", "x");
  EXPECT_EQ(Line("cmd(1)", &out), 42);
}

TEST_F(FunctionCalls, EndlessNestingStopsCleanly) {
  Function("deep", "deep(x)", "x");
  std::string out;
  const int16_t code = Line("deep(1)", &out);
  EXPECT_NE(code, 0);
  EXPECT_EQ(LocalLevel(), 0u);
  // The kernel is usable afterwards.
  EXPECT_EQ(Line("2+3", &out), 0);
  EXPECT_EQ(out, "5");
}

}  // namespace
