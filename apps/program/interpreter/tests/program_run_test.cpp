// Runs of stored programs: how a run ends (end byte, Return with and
// without a value, Stop deep down, the 41st call), For loops, conditions,
// the command families a statement reaches, Pause and resume, landscape
// refusal, line numbers of errors and damaged token text, and loops whose
// bodies change what the next pass reads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/program/interpreter/prog_run.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "platform/host_display.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::ElementText;
using progtest::InterpreterTest;
using progtest::kArrow;
using ProgramRuns = InterpreterTest;


TEST_F(ProgramRuns, HowARunEnds) {
  Program("empty", "");
  EXPECT_EQ(Run("empty").status, 106);
  Program("ret5", "Return 5");
  EXPECT_EQ(Run("ret5").status, 0);
  Program("bare", "1\rReturn\r2");
  EXPECT_EQ(Run("bare").status, 106);
  Program("args", "a+b" + kArrow + "main\\s", "a,b");
  EXPECT_EQ(Run("args", "3,4").status, 106);
  EXPECT_EQ(Var("s"), "7");
  EXPECT_EQ(Run("args", "3").status, 45);
  EXPECT_EQ(LocalLevel(), 0u);
}

// A program whose text opens with a raw store byte (the typed arrow is
// refused when the program is stored, a damaged item is not) has no value
// to store: Invalid Syntax, and nothing is written.
TEST_F(ProgramRuns, StoreByteWithoutAValueIsASyntaxError) {
  Program("lead", "\x02q");
  EXPECT_EQ(Run("lead").status, 2);
  EXPECT_EQ(Var("q"), "missing");
}

TEST_F(ProgramRuns, StopThreeLevelsDownEndsTheRun) {
  Program("p3", "Stop\r99" + kArrow + "main\\never");
  Program("p2", "p3()\r2" + kArrow + "main\\after2");
  Program("p1", "p2()\r1" + kArrow + "main\\after1");
  EXPECT_EQ(Run("p1").status, 106);
  EXPECT_EQ(LocalLevel(), 0u);
  EXPECT_EQ(Var("never"), "missing");
  EXPECT_EQ(Var("after2"), "missing");
}

TEST_F(ProgramRuns, CalledProgramsContinueTheCaller) {
  Program("inner", "x*2" + kArrow + "main\\y", "x");
  Program("outer", "inner(5)\ry+1" + kArrow + "main\\z");
  EXPECT_EQ(Run("outer").status, 106);
  EXPECT_EQ(Var("z"), "11");
}

TEST_F(ProgramRuns, TheFortyFirstCallFails) {
  Program("r", "r()");
  RunResult r = Run("r");
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.name, "r");
  EXPECT_EQ(LocalLevel(), 0u);
}

TEST_F(ProgramRuns, ForLoops) {
  Program("up", "0" + kArrow + "main\\c\rFor 1" + kArrow + "i To 0\rc+1" + kArrow + "main\\c\rNext\ri" + kArrow + "main\\v");
  ASSERT_EQ(Run("up").status, 106);
  EXPECT_EQ(Var("c"), "0");
  EXPECT_EQ(Var("i"), "1");
  ASSERT_EQ(McsCreateList("main", "l", 12, 0, kElementReal), 0);
  Program("down", "0" + kArrow + "main\\c\rFor 10" + kArrow + "i To 1 Step -3\rc+1" +
                      kArrow + "main\\c\ri" + kArrow + "main\\l[c]\rNext");
  ASSERT_EQ(Run("down").status, 106);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("main", "l", nullptr, nullptr, nullptr, &count), 0);
  ASSERT_EQ(count, 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    std::vector<uint8_t> element(64, 0);
    uint8_t type = 0;
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(McsGetListElement("main", "l", k, &size, &data, &type), 0);
    EXPECT_EQ(ElementText(data, type, size), std::to_string(10 - 3 * static_cast<int>(k)));
  }
}

// Each pass reads what the passes before it left, whatever they changed:
// items made and deleted around the loop's variables, a variable deleted or
// given another kind of value, the current folder.
TEST_F(ProgramRuns, LoopPassesSeeWhatTheBodyChanged) {
  struct Expect {
    const char* folder;
    const char* name;
    const char* text;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<Expect> expected;
  };
  const std::string a = kArrow;
  const std::vector<Case> cases = {
      {"mkdel", "0" + a + "main\\s\rFor 1" + a + "i To 4\r5" + a + "main\\a\rs+i" + a +
                    "main\\s\rDelVar main\\a\rNext",
       {{"main", "s", "10"}, {"main", "a", "missing"}}},
      {"again", "0" + a + "main\\s\rFor 1" + a + "i To 3\rs+i" + a + "main\\s\rDelVar main\\s\ri*10" + a +
                    "main\\s\rNext",
       {{"main", "s", "30"}}},
      {"kind", "0" + a + "main\\s\rFor 1" + a + "i To 3\rIf i=2\rThen\ry" + a + "main\\s\rIfEnd\rs+i" + a +
                   "main\\s\rNext",
       {{"main", "s", "y+5"}}},
      {"loopvar", "0" + a + "main\\s\rFor 1" + a + "main\\i To 3\rs+main\\i" + a +
                      "main\\s\rDelVar main\\i\rNext",
       {{"main", "s", "6"}}},
      {"folder", "100" + a + "main\\s\rNewFolder g\r0" + a + "g\\s\rSetFolder main\rFor 1" + a +
                     "main\\i To 4\rIf main\\i=3\rThen\rSetFolder g\rIfEnd\rs+main\\i" + a +
                     "s\rNext\rSetFolder main",
       {{"main", "s", "103"}, {"g", "s", "7"}}},
  };
  for (const Case& c : cases) {
    Program(c.name, c.text);
    EXPECT_EQ(Run(c.name).status, 106) << c.name;
    for (const Expect& e : c.expected) EXPECT_EQ(Var(e.name, e.folder), e.text) << c.name << ": " << e.name;
  }
}

// A program stored again with a text of the same length runs as stored
// the second time.
TEST_F(ProgramRuns, AnEditedProgramRunsItsNewText) {
  const std::string a = kArrow;
  Program("ed", "0" + a + "main\\s\rFor 1" + a + "i To 3\rs+1" + a + "main\\s\rNext");
  ASSERT_EQ(Run("ed").status, 106);
  EXPECT_EQ(Var("s"), "3");
  Program("ed", "0" + a + "main\\s\rFor 1" + a + "i To 3\rs+2" + a + "main\\s\rNext");
  ASSERT_EQ(Run("ed").status, 106);
  EXPECT_EQ(Var("s"), "6");
}

TEST_F(ProgramRuns, NestedLoopsKeepTheirState) {
  Program("nest", "0" + kArrow + "main\\c\rFor 1" + kArrow + "i To 3\rFor 1" + kArrow + "j To 2\rc+1" + kArrow +
                      "main\\c\rNext\rNext");
  ASSERT_EQ(Run("nest").status, 106);
  EXPECT_EQ(Var("c"), "6");
}

TEST_F(ProgramRuns, Conditions) {
  Program("cond", "If 1<2\rThen\r5" + kArrow + "main\\a\rElse\r6" + kArrow + "main\\a\rIfEnd");
  ASSERT_EQ(Run("cond").status, 106);
  EXPECT_EQ(Var("a"), "5");
  Program("loop", "0" + kArrow + "main\\n\rWhile n<4\rn+1" + kArrow + "main\\n\rWhileEnd");
  ASSERT_EQ(Run("loop").status, 106);
  EXPECT_EQ(Var("n"), "4");
  Program("bad", "If undefd\rThen\r1\rIfEnd");
  EXPECT_EQ(Run("bad").status, 69);
}

TEST_F(ProgramRuns, CommandFamilies) {
  Program("noop", "Done\r1" + kArrow + "main\\ok");
  EXPECT_EQ(Run("noop").status, 106);
  EXPECT_EQ(Var("ok"), "1");
  Program("d3", "Draw3D");
  EXPECT_EQ(Run("d3").status, 2);
  Program("loc", "Local q\rq" + kArrow + "main\\w");
  EXPECT_EQ(Run("loc").status, 106);
}

TEST_F(ProgramRuns, PauseAndResumeKeepLocals) {
  Program("pz", "Local a\r5" + kArrow + "a\rPause\ra+1" + kArrow + "main\\b");
  ASSERT_EQ(Run("pz").status, 105);
  EXPECT_EQ(LocalLevel(), 1u);
  EXPECT_EQ(Var("b"), "missing");
  ASSERT_EQ(Run("pz", "", 1).status, 106);
  EXPECT_EQ(Var("b"), "6");
  EXPECT_EQ(LocalLevel(), 0u);
  ASSERT_EQ(Run("pz").status, 105);
  prog::ProgDiscardPaused();
  EXPECT_EQ(LocalLevel(), 0u);
  EXPECT_FALSE(McsItemExists("@APLWORK", "prg_kADR"));
}

TEST_F(ProgramRuns, LandscapeRefusesCommands) {
  Program("pr", "Print 1");
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  EXPECT_EQ(Run("pr").status, 148);
  platform::ResetHostDisplay();
}

TEST_F(ProgramRuns, ErrorsNameTheProgramAndLine) {
  Program("fl", "For 1" + kArrow + "i To 2\rDraw3D\rNext");
  RunResult r = Run("fl");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.line, 2u);
  Program("callee", "1\r\r1/\"a\"");
  Program("caller", "callee()");
  r = Run("caller");
  EXPECT_NE(r.status, 106);
  EXPECT_EQ(r.name, "callee");
  EXPECT_EQ(r.line, 3u);
  EXPECT_EQ(LocalLevel(), 0u);
}

TEST_F(ProgramRuns, JumpPastTheTokenAreaIsRefused) {
  Program("j", "If 1>2\rThen\r2\rIfEnd");
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "j", nullptr, nullptr, &data, &size), 0);
  uint8_t* jump = nullptr;
  for (uint32_t i = 12; i + 6 <= size && jump == nullptr; ++i)
    if (data[i] == 0xE8 && data[i + 1] == 0x03) jump = data + i;
  ASSERT_NE(jump, nullptr);
  jump[2] = 0x00;
  jump[3] = 0x10;
  jump[4] = 0x00;
  jump[5] = 0x00;
  EXPECT_EQ(Run("j").status, 104);
  // A token area without its end byte is refused before anything runs.
  Program("k", "1");
  ASSERT_EQ(McsFindItem("main", "k", nullptr, nullptr, &data, &size), 0);
  uint32_t source = 0, tokens = 0;
  std::memcpy(&source, data, 4);
  std::memcpy(&tokens, data + 4, 4);
  data[12 + source + tokens - 1] = '1';
  EXPECT_EQ(Run("k").status, 104);
  EXPECT_EQ(LocalLevel(), 0u);
}

}  // namespace
