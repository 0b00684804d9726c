// The input and output commands against recording console and dialog
// hooks: the texts and colours handed over, the argument checks, the
// default prompt and input kinds, GetKey and GetPen on the host key state,
// and Wait on a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/program/interpreter/prog_io_hooks.h"
#include "apps/program/interpreter/commands/prog_waits.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"
#include "storage/flash/key_flags.h"

namespace {

using progtest::InterpreterTest;

struct Call {
  std::string what;
  std::string text;
  uint32_t value;
};

std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

uint16_t g_dialogAnswer = 0;

uint16_t Show() { return Calls().push_back({"show", "", 0}), 0; }
uint16_t Clear() { return Calls().push_back({"clear", "", 0}), 0; }
uint16_t Print(const char* text, uint16_t colour) { return Calls().push_back({"print", text, colour}), 0; }
uint16_t Locate(int32_t x, int32_t y, const char* text, uint16_t colour) {
  Calls().push_back({"locate " + std::to_string(x) + "," + std::to_string(y), text, colour});
  return 0;
}
uint16_t Message(const char* title, const char* text) {
  Calls().push_back({std::string("message ") + title, text, 0});
  return g_dialogAnswer;
}
uint16_t Natural(const char* title, const char* text) {
  Calls().push_back({std::string("natural ") + title, text, 0});
  return g_dialogAnswer;
}
uint16_t Input(const char* title, const char* prompt, const prog::VarRef* target, uint32_t kind) {
  Calls().push_back({std::string("input ") + title + "|" + target->name, prompt, kind});
  return g_dialogAnswer;
}
uint16_t InputFunction(const char* title, const char* prompt, const prog::ProgFunctionRecord* record) {
  Calls().push_back({std::string("inputfunc ") + title + "|" + record->name + "(" + record->params + ")", prompt, 4});
  return g_dialogAnswer;
}

const prog::ProgIoHooks kRecording{Show, Clear, Print, Locate, Message, Natural, Input, InputFunction};

// A host whose next input is a key-down it holds back.
class KeyWaitingPump : public platform::HostPump {
 public:
  void PumpOne() override { ++pumps; }
  bool KeyDownPending() override { return pending; }
  bool pending = false;
  int pumps = 0;
};

class IoCommands : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    prog::SetProgIoHooks(&kRecording);
    Calls().clear();
    g_dialogAnswer = 0;
    platform::SetTickClock(&clock_);
    ClearKeyFlags();
    ClearTouched();
  }
  void TearDown() override {
    prog::SetProgIoHooks(nullptr);
    platform::SetTickClock(nullptr);
    platform::SetHostPump(nullptr);
    ClearKeyFlags();
    ClearTouched();
    InterpreterTest::TearDown();
  }
  uint16_t RunText(const std::string& text) {
    Program("io", text);
    return Run("io").status;
  }
  platform::VirtualTickClock clock_;
};

TEST_F(IoCommands, PrintHandsOverTheDisplayTextAndTheColour) {
  EXPECT_EQ(RunText("Print \"Hi\"\rPrint 2+3\rPrint 1/3,ColorRed\rPrint {1,2},ColorCyan"), 106);
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[0].text, "Hi");  // a string without its quotes
  EXPECT_EQ(Calls()[0].value, 0x0000u);
  EXPECT_EQ(Calls()[1].text, "5");
  EXPECT_EQ(Calls()[2].text, "1/3");
  EXPECT_EQ(Calls()[2].value, 0xF800u);
  EXPECT_EQ(Calls()[3].value, 0x07FFu);
}

TEST_F(IoCommands, ArgumentChecks) {
  const struct {
    const char* text;
    uint16_t status;
  } cases[] = {
      // The tokeniser refuses wrong argument counts; these reach the handlers.
      {"Print 1,Red", 8},      {"Locate 0,5,1", 8},       {"Locate 5,0,1", 8},      {"Locate 600,5,1", 8},
      {"Locate 5,581,1", 8},   {"Locate \"a\",5,1", 32}, {"Locate 5,5,1,Green", 8}, {"Message 5", 32},
      {"Message \"a\",5", 32}, {"Input a,5", 32},         {"InputFunc f(x) y", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Calls().clear();
    EXPECT_EQ(RunText(c.text), c.status);
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(IoCommands, LocateCutsItsTextAndKeepsTheLimit) {
  EXPECT_EQ(RunText("Locate 580,1.9,\"" + std::string(120, 'a') + "\",ColorBlue"), 106);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].what, "locate 580,1");
  EXPECT_EQ(Calls()[0].text, std::string(98, 'a'));
  EXPECT_EQ(Calls()[0].value, 0x001Fu);
}

TEST_F(IoCommands, ConsoleCommandsAndDialogResults) {
  EXPECT_EQ(RunText("ClrText\rDispText\rMessage \"Hello\",\"T\"\rPrintNatural x^2,\"N\""), 106);
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[0].what, "clear");
  EXPECT_EQ(Calls()[1].what, "show");
  EXPECT_EQ(Calls()[2].what, "message T");
  EXPECT_EQ(Calls()[2].text, "Hello");
  EXPECT_EQ(Calls()[3].what, "natural N");
  EXPECT_EQ(Calls()[3].text, "x^2");
  // A dialog's own code stops the program.
  g_dialogAnswer = 134;
  EXPECT_EQ(RunText("Message \"a\"\rPrint 1"), 134);
}

TEST_F(IoCommands, InputPromptsAndKinds) {
  EXPECT_EQ(RunText("Input a\rInput b,\"Value\",\"T\"\rInputStr s\rInput xmin\rInputFunc f(x,y)"), 106);
  ASSERT_EQ(Calls().size(), 5u);
  EXPECT_EQ(Calls()[0].text, "a?");
  EXPECT_EQ(Calls()[0].value, 1u);
  EXPECT_EQ(Calls()[1].what, "input T|b");
  EXPECT_EQ(Calls()[1].text, "Value");
  EXPECT_EQ(Calls()[2].value, 2u);
  // A numeric system variable takes real numbers only.
  EXPECT_EQ(Calls()[3].text, "xmin?");
  EXPECT_EQ(Calls()[3].value, 3u);
  // The function's folder is chosen for writing: it is part of the prompt.
  EXPECT_EQ(Calls()[4].what, "inputfunc |f(x,y)");
  EXPECT_EQ(Calls()[4].text, "main\\f?");
}

TEST_F(IoCommands, GetKeyStoresTheCodeOrZero) {
  const uint32_t before = clock_.NowMs();
  EXPECT_EQ(RunText("GetKey k"), 106);
  EXPECT_EQ(Var("k"), "0");
  EXPECT_GE(clock_.NowMs() - before, 500u);
  // The EXE key (index 41) pressed since the last test.
  SetKeyFlag(41, 1);
  EXPECT_EQ(RunText("GetKey k"), 106);
  EXPECT_EQ(Var("k"), "13");
  // The press is taken once.
  EXPECT_EQ(RunText("GetKey k"), 106);
  EXPECT_EQ(Var("k"), "0");
}

TEST_F(IoCommands, GetPenStoresThePoint) {
  EXPECT_EQ(RunText("GetPen a,b"), 106);
  EXPECT_EQ(Var("a"), "0");
  EXPECT_EQ(Var("b"), "0");
  SetTouchPosition(120, 45);
  SetTouched();
  EXPECT_EQ(RunText("GetPen p,q"), 106);
  EXPECT_EQ(Var("p"), "120");
  EXPECT_EQ(Var("q"), "45");
  // The touch is taken once.
  EXPECT_EQ(RunText("GetPen p,q"), 106);
  EXPECT_EQ(Var("p"), "0");
}

TEST_F(IoCommands, WaitEndsAtItsTimeOrEarly) {
  uint32_t before = clock_.NowMs();
  EXPECT_EQ(prog::ProgWaitSeconds(0), 0);
  EXPECT_EQ(clock_.NowMs(), before);
  EXPECT_EQ(RunText("Wait 2"), 106);
  EXPECT_EQ(clock_.NowMs() - before, 2000u);
  // A key-down waiting in the host ends it at the first look.
  KeyWaitingPump pump;
  pump.pending = true;
  platform::SetHostPump(&pump);
  before = clock_.NowMs();
  EXPECT_EQ(RunText("Wait 5"), 106);
  EXPECT_LT(clock_.NowMs() - before, 100u);
  // So does a calculator key pressed meanwhile; its mark is cleared.
  pump.pending = false;
  SetKeyFlag(30, 1);
  before = clock_.NowMs();
  EXPECT_EQ(prog::ProgWaitSeconds(5), 0);
  EXPECT_LT(clock_.NowMs() - before, 100u);
  EXPECT_FALSE(AnyKeyFlag());
}

}  // namespace
