// The Verify window's check: the verdicts of the judge, difference and ratio
// tests, the errors for lines it cannot compare, the lines after a check,
// the empty-line preparation, Delete, and the kernel state put back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/main_application.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/verify/verify_module_window.h"
#include "framework/documents/app_state_records.h"
#include "mathobjects/string_math_object.h"
#include "matheditor/math_window.h"
#include "platform/tick_clock.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"

// Named, not anonymous: the test files of this folder are compiled as one unit.
namespace verify_check_tests {

std::vector<std::string>& g_boxes = mainscript::Boxes();

constexpr char kNotEquivalent[] = "ERROR!|Sorry, not equivalent";
constexpr char kInvalidDataType[] = "ERROR!|Invalid Data Type";
constexpr char kWrongArgumentType[] = "ERROR!|Wrong Argument Type";

class VerifyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The OK mark after a step that holds stays for its half second on this
    // clock's time, not the wall clock's.
    platform::SetTickClock(&clock_);
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("@REV1", &index);
    shell::InstallSystemShell();
    ASSERT_TRUE(StartMainKernel());
    g_boxes.clear();
    shell::SetBoxRunner(mainscript::RecordBox);
    window_ = std::make_unique<VERIFYModuleWindow>(PegRect::Make(3, 69, 316, 495), nullptr, "", "");
  }
  void TearDown() override {
    window_.reset();
    shell::SetBoxRunner(nullptr);
    platform::SetTickClock(nullptr);
  }

  // Gives the lines these texts (more lines are added as step lines).
  void SetLines(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i >= window_->Lines().size()) window_->AddStepLine(LMORef(new StringMathObject(QVString(""))));
      Inner(i)->SetMathObject(LMORef(new StringMathObject(QVString(texts[i].c_str()))));
    }
  }
  MathWindowQV* Inner(size_t i) const { return VERIFYModuleWindow::InnerOf(window_->Lines()[i]); }
  // EXE in line i.
  void Exe(size_t i) { window_->CheckFrom(Inner(i)); }
  // "R TEXT" or "] TEXT" for each line, as the dump shows them.
  std::string Lines() const {
    std::string out;
    for (PegThing* line : window_->Lines())
      out += std::string(1, static_cast<char>(line->type_code)) + " " + VERIFYModuleWindow::LineText(line) + "\n";
    return out;
  }
  std::string Boxes() const {
    std::string out;
    for (const auto& b : g_boxes) out += b + "\n";
    return out;
  }

  platform::VirtualTickClock clock_;
  std::unique_ptr<VERIFYModuleWindow> window_;
};

// A step that holds gets no box and is followed by an empty step line; a
// step that does not gets "Sorry, not equivalent" (the verdicts agree with
// sympy: verify_pairs_check.py).
struct Pair {
  const char* first;
  const char* step;
  uint8_t mode;
  bool equivalent;
};
const Pair kPairs[] = {
    {"x^2-1", "(x-1)*(x+1)", 1, true},
    {"x^2-1", "x-1", 1, false},
    {"0.5*x", "x/2", 1, true},
    {"(x+1)^2", "x^2+2*x+1", 0, true},
    {"2*x", "x+x+1", 0, false},
    {"abs(x)", "x", 2, true},
    {"x^2-1", "x+1", 2, false},
};

TEST_F(VerifyCheckTest, StepsAreJudgedAgainstTheFirstLine) {
  for (const Pair& p : kPairs) {
    window_ = std::make_unique<VERIFYModuleWindow>(PegRect::Make(3, 69, 316, 495), nullptr, "", "");
    g_boxes.clear();
    window_->SetMode(p.mode);
    SetLines({p.first, p.step});
    Exe(0);
    const std::string label = std::string(p.first) + " / " + p.step + " mode " + std::to_string(p.mode);
    if (p.equivalent) {
      EXPECT_EQ(Boxes(), "") << label;
      ASSERT_EQ(window_->Lines().size(), 3u) << label;
      EXPECT_EQ(VERIFYModuleWindow::LineText(window_->Lines()[2]), "") << label;
    } else {
      EXPECT_EQ(Boxes(), std::string(kNotEquivalent) + "\n") << label;
      EXPECT_EQ(window_->Lines().size(), 2u) << label;
    }
    EXPECT_EQ(window_->ReferenceText().empty(), false) << label;
  }
}

TEST_F(VerifyCheckTest, AnEmptyFirstLineSetsNothing) {
  Exe(0);
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(window_->ReferenceText(), "");
  EXPECT_EQ(Lines(), "R \n] \n");
}

TEST_F(VerifyCheckTest, TheFirstLineAloneSetsTheReferenceAndKeepsTheEmptyStep) {
  SetLines({"x+x"});
  Exe(0);
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(window_->ReferenceText(), "x+x");
  EXPECT_EQ(Lines(), "R x+x\n] \n");
}

TEST_F(VerifyCheckTest, StoredOneLetterVariablesStaySymbols) {
  char store[] = "3\xEE\x0F" "a";
  CasNode* tree = nullptr;
  uint32_t errorPos = 0;
  ASSERT_EQ(CasProcessEntryText(store, &tree, nullptr, kCasEntryStatement, &errorPos, 0), 0);
  SetLines({"a+a", "2*a"});
  Exe(0);
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(window_->Lines().size(), 3u);
}

// Lines that cannot be compared stop the check with the kernel's error.
TEST_F(VerifyCheckTest, LinesThatCannotBeComparedGiveTheirErrors) {
  const struct {
    std::vector<std::string> lines;
    const char* box;
  } cases[] = {
      {{"x:=1"}, kInvalidDataType},
      {{"x", "3\xEE\x0Fx"}, kInvalidDataType},
      {{"TRUE"}, kInvalidDataType},
      {{"FALSE"}, kInvalidDataType},
      {{"x=1"}, kInvalidDataType},
      {{"x<1"}, kInvalidDataType},
      {{"{{1,2},{3,4}}"}, kWrongArgumentType},
  };
  for (const auto& c : cases) {
    window_ = std::make_unique<VERIFYModuleWindow>(PegRect::Make(3, 69, 316, 495), nullptr, "", "");
    g_boxes.clear();
    SetLines(c.lines);
    Exe(0);
    EXPECT_EQ(Boxes(), std::string(c.box) + "\n") << c.lines.back();
  }
}

TEST_F(VerifyCheckTest, AFailureStopsAtItsLineAndLeavesTheLinesBelow) {
  SetLines({"x^2-1", "(x-1)*(x+1)", "x-1", "x+1"});
  Exe(0);
  EXPECT_EQ(Boxes(), std::string(kNotEquivalent) + "\n");
  EXPECT_EQ(window_->Lines().size(), 4u);
  EXPECT_EQ(VERIFYModuleWindow::LineText(window_->Lines()[3]), "x+1");
  EXPECT_EQ(Inner(2)->CaretTextIndex(), 0);
}

TEST_F(VerifyCheckTest, ScopeOneStartsAtTheCurrentLineAfterRemovingEmptyLines) {
  SetLines({"x^2-1", "", "x-1", "(x-1)*(x+1)"});
  window_->SetScope(1);
  Exe(3);
  // The empty line went; x-1 above the current line was not checked.
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Lines(), "R x^2-1\n] x-1\n] (x-1)\xEE\x92(x+1)\n] \n");
}

TEST_F(VerifyCheckTest, DeleteEmptiesTheOnlyStepAndTheFirstLine) {
  SetLines({"x+1", "x+1"});
  Exe(0);
  ASSERT_EQ(window_->Lines().size(), 3u);
  // Three lines: the step goes.
  window_->DeleteLine(window_->Lines()[1]);
  EXPECT_EQ(Lines(), "R x+1\n] \n");
  // Two lines: the step is emptied.
  SetLines({"x+1", "x"});
  window_->DeleteLine(window_->Lines()[1]);
  EXPECT_EQ(Lines(), "R x+1\n] \n");
  // The first line is only emptied, and the reference goes with it.
  window_->DeleteLine(window_->Lines()[0]);
  EXPECT_EQ(Lines(), "R \n] \n");
  EXPECT_EQ(window_->ReferenceText(), "");
}

// The setup bytes, the complex mode, the internal-evaluation flag and the
// bindings are as before every check, whichever way it ended.
TEST_F(VerifyCheckTest, TheKernelStateIsPutBackAfterEveryCheck) {
  shell::SetSetupFlag(0, 3);
  shell::SetSetupFlag(1, 7);
  const SetupFlagsSnapshot before;
  const int complexMode = CasGetComplexMode();
  for (const auto& lines : std::vector<std::vector<std::string>>{
           {"x^2-1", "(x-1)*(x+1)"}, {"x^2-1", "x-1"}, {"x:=1"}, {"2*x", "x+x"}}) {
    for (uint8_t mode : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
      window_->SetMode(mode);
      SetLines(lines);
      Exe(0);
      const SetupFlagsSnapshot after;
      EXPECT_EQ(std::vector<uint8_t>(before.Bytes(), before.Bytes() + kLiveSetupBytes),
                std::vector<uint8_t>(after.Bytes(), after.Bytes() + kLiveSetupBytes));
      EXPECT_EQ(CasGetComplexMode(), complexMode);
      EXPECT_EQ(CasGetInternalEvaluation(), 0);
    }
  }
}

}  // namespace verify_check_tests
