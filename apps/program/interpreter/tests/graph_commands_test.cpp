// The graph, window and sheet commands against a fake of the graph services
// that records every call: the argument checks and their codes, the colours,
// coordinates, window ids and window commands handed over, the graph
// function attributes, the sheet names and the current sheet in main memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_app_hooks.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "framework/sequence_records_hook.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"

namespace graph_commands_test {

using progtest::InterpreterTest;

// Runs graph, window and sheet commands with the graph services replaced by fakes that append a
// line of text to one shared list. A test runs a command, then compares its status and the list,
// so both the values handed over and the order of the calls are checked. The fixture empties the
// list, resets the fakes' answers and installs them before each test, and takes them out
// afterwards. Effects that bypass the services are read back from setup flags, function attributes
// and items in memory.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Record(const std::string& call) { Calls().push_back(call); }

// The %g format drops trailing zeros, so expected lines read 2 and 0.5 whatever the double's full
// precision.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The window that Current reports; a test changes it to act on another kind of graph.
uint32_t g_window = kGraphWindowKind;
// Returned by the table graph and recursion graph fakes. A non-zero value makes the drawing step
// fail after the window has been opened and prepared.
uint16_t g_drawAnswer = 0;
// Kept between calls, because the redraw functions look at the mode an earlier command set.
uint16_t g_mode = 0;

// Serves both window queries and records nothing, so expected lists hold actions and not
// questions.
uint16_t Current(uint32_t* window) {
  *window = g_window;
  return 0;
}
uint16_t Open(uint32_t window, uint32_t kind) {
  Record("open " + std::to_string(window) + " kind " + std::to_string(kind));
  return 0;
}
uint16_t Prepare(uint32_t window, bool setup) {
  Record("prepare " + std::to_string(window) + (setup ? " setup" : ""));
  return 0;
}
uint16_t Send(uint32_t window, uint16_t command) {
  Record("send " + std::to_string(window) + " " + std::to_string(command));
  return 0;
}
uint16_t Hidden(uint32_t window, uint16_t command) {
  Record("hidden " + std::to_string(window) + " " + std::to_string(command));
  return 0;
}
uint16_t Mode(uint32_t) { return g_mode; }
void SetMode(uint32_t window, uint16_t mode) {
  g_mode = mode;
  Record("mode " + std::to_string(window) + " " + std::to_string(mode));
}
void Redraw(uint32_t window) { Record("redraw " + std::to_string(window)); }
uint16_t Zoom(uint32_t window, uint16_t command) {
  Record("zoom " + std::to_string(window) + " " + std::to_string(command));
  return 0;
}
void Figures(uint32_t window) { Record("figures " + std::to_string(window)); }
void ResetVw(uint32_t window) { Record("reset view " + std::to_string(window)); }
uint16_t TableGraph(uint32_t window, uint8_t connect) {
  Record("table graph " + std::to_string(window) + " " + std::to_string(connect));
  return g_drawAnswer;
}
// Writes down setup flag 7 as it is during the call. The command may put the flag back before it
// returns, so a test could not see the temporary value afterwards.
uint16_t RecursionGraph(uint32_t window, uint8_t kind, uint8_t second, uint8_t connect) {
  Record("recursion graph " + std::to_string(window) + " " + std::to_string(kind) + " " + std::to_string(second) +
         " " + std::to_string(connect) + " byte7=" + std::to_string(CasShellGetSetupFlag(7)));
  return g_drawAnswer;
}
uint16_t Sketch(uint8_t primitive, const double* values, uint32_t count, uint16_t colour) {
  std::string call = "sketch " + std::to_string(primitive);
  for (uint32_t i = 0; i < count; ++i) call += " " + Num(values[i]);
  char hex[16];
  std::snprintf(hex, sizeof hex, " #%04X", colour);
  Record(call + hex);
  return 0;
}
// Differs from the named colours used in the tests, so #1234 in a line shows that the command fell
// back to the sketch colour.
uint16_t SketchColour() { return 0x1234; }
// The line says expr just when an expression is passed, and own just when the last argument is
// set, so a plain list or colour leaves both words out.
uint16_t Graph(const char* expression, uint8_t list, uint16_t colour, bool own) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%04X", colour);
  Record(std::string("graph ") + (expression != nullptr ? "expr " : "") + "list " + std::to_string(list) + " " + hex +
         (own ? " own" : ""));
  return 0;
}
uint16_t Text(int32_t x, int32_t y, const char* text, uint16_t) {
  Record("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
  return 0;
}
// The comma operator records first and then yields 0 as the status. Loading and saving share this
// function, so their lines look the same.
uint16_t Picture(const char* path) { return Record(std::string("picture ") + path), 0; }
// Also shared by storing and recalling; a test tells the two apart by the refresh that follows a
// recall.
uint16_t Memory(const char* folder, const char* name) {
  return Record(std::string("memory ") + folder + "\\" + name), 0;
}
uint16_t VwDefault() { return Record("view default"), 0; }
uint16_t VwValue(uint32_t index, double value) {
  return Record("view " + std::to_string(index) + "=" + Num(value)), 0;
}
void Dots() { Record("dots"); }
void Refresh(uint32_t argument) { Record("refresh " + std::to_string(argument)); }
// Passes the request on to the default service after recording it, so the functions really leave
// memory and a test can check the items as well as the calls.
void Delete(uint32_t number) {
  Record("delete " + std::to_string(number));
  prog::DefaultProgGraphServices().deleteGraphFunctions(number);
}

prog::ProgGraphServices Recording() {
  // The braces zero every member, so a service that is not assigned below stays null.
  prog::ProgGraphServices s{};
  s.graphWindowOnScreen = Current;
  s.currentGraphWindow = Current;
  s.openWindow = Open;
  s.prepareGraphWindow = Prepare;
  s.sendWindowCommand = Send;
  s.buildHiddenTable = Hidden;
  s.modeWord = Mode;
  s.setModeWord = SetMode;
  s.redraw = Redraw;
  s.zoom = Zoom;
  s.removeFigures = Figures;
  s.resetViewWindow = ResetVw;
  s.drawTableGraph = TableGraph;
  s.drawRecursionGraph = RecursionGraph;
  s.sketch = Sketch;
  s.sketchColour = SketchColour;
  s.drawGraph = Graph;
  s.drawText = Text;
  s.loadPicture = Picture;
  s.savePicture = Picture;
  s.loadGraphMemory = Memory;
  s.storeGraphMemory = Memory;
  s.viewWindowDefault = VwDefault;
  s.setViewWindowValue = VwValue;
  s.recomputeDots = Dots;
  s.refresh = Refresh;
  s.deleteGraphFunctions = Delete;
  return s;
}

class GraphCommands : public InterpreterTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the list is cleared after it, so nothing from that
    // step shows up in a test's calls.
    InterpreterTest::SetUp();
    Calls().clear();
    g_window = kGraphWindowKind;
    g_drawAnswer = 0;
    g_mode = 0;
    const prog::ProgGraphServices s = Recording();
    prog::SetProgGraphServices(&s);
  }
  void TearDown() override {
    // The recording services are global; without this they would still be installed when the next
    // test of another fixture runs.
    prog::SetProgGraphServices(nullptr);
    InterpreterTest::TearDown();
  }

  // Runs a one-line program; its status (106 a normal end).
  uint16_t RunLine(const std::string& line) {
    Program("g", line);
    return Run("g").status;
  }

  // A graph function of "system" with its attribute block.
  static void Function(const char* name, const char* params = "x") {
    // Selection, style and colour bytes start at 0, so a non-zero value read later was written by
    // a command.
    uint8_t attributes[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    uint32_t pos = 0;
    ASSERT_EQ(StoreTokenisedText("system", name, "x^2", params, attributes, &pos), 0) << name;
  }

  // Byte 2 is the line style, byte 3 the selection, and bytes 4 and 5 the colour with its low byte
  // first.
  static uint8_t Attribute(const char* name, int byte) {
    uint8_t words[8] = {};
    EXPECT_EQ(ReadTextVarAttributes("system", name, words), 0);
    return words[byte];
  }

  // Sheets count from 0 here but from 1 in the commands, so SheetName(1) reads what a command
  // calls sheet 2.
  static std::string SheetName(uint32_t sheet) {
    // One byte more than the 16 of an element keeps the text terminated when a name fills the
    // element.
    char bytes[17] = {};
    uint8_t type = 0;
    if (McsReadListElement("system", "Sheet", 16, sheet, &type, bytes) != 0) return "?";
    return bytes;
  }
};

TEST_F(GraphCommands, DrawingPrimitivesCheckTheirNumbersAndHandOverTheColour) {
  // A colour may follow the numbers and is not counted among them: Plot 1,ColorRed has one number
  // and gives 8. Pixel commands need whole numbers, so 1.5 gives 16, and a string in place of a
  // number gives 32.
  struct Case {
    std::string line;
    uint16_t status;
    std::string call;  // empty: nothing drawn
  } cases[] = {
      {"Circle 1,2,3,ColorRed", 106, "sketch 0 1 2 3 #F986"},
      {"Circle 1,2,3", 106, "sketch 0 1 2 3 #1234"},
      {"Line 0,0.5,2,3,ColorGreen", 106, "sketch 5 0 0.5 2 3 #0660"},
      {"Horizontal -1", 106, "sketch 7 -1 #1234"},
      {"PlotOn 1,2,ColorMagenta", 106, "sketch 2 1 2 #F99B"},
      {"PxlOn 3,4", 106, "sketch 9 3 4 #1234"},
      {"PxlOn 1.5,2", 16, ""},
      {"PxlChg 3,4.25", 16, ""},
      {"Vertical ColorRed", 8, ""},         // no number
      {"Plot 1,ColorRed", 8, ""},            // one number of two
      {"Circle 1,2,ColorRed,ColorBlue", 8, ""},
      {"Plot 1,\"a\"", 32, ""},
  };
  for (const Case& c : cases) {
    Calls().clear();
    EXPECT_EQ(RunLine(c.line), c.status) << c.line;
    // A refused line must leave the list empty, which means the arguments are checked before
    // anything is drawn.
    if (c.call.empty())
      EXPECT_TRUE(Calls().empty()) << c.line;
    else
      EXPECT_EQ(Calls(), std::vector<std::string>{c.call}) << c.line;
  }
  // Statements the tokeniser refuses for their argument count still reach
  // the handler's own check when their tokens come from elsewhere.
  EXPECT_EQ(Handler(prog::ProgDrawCommand, 0xE829, "1,2"), 8);
  // Checked on both sides of the permitted count: two arguments are too few and six too many.
  EXPECT_EQ(Handler(prog::ProgDrawCommand, 0xE829, "1,2,3,4,5,6"), 8);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(GraphCommands, WithoutAGraphWindowDrawingFails) {
  // Passing null brings back the default services, which have no graph window here, hence 135.
  prog::SetProgGraphServices(nullptr);
  EXPECT_EQ(RunLine("Circle 1,2,3"), 135);
  // The pixel test has no status to return and reports the missing window as -1, while the point
  // test just answers false.
  EXPECT_EQ(prog::GraphPixelTest(1, 1), -1);
  EXPECT_FALSE(prog::GraphPointIsOn(0.5, 0.5));
  EXPECT_EQ(Handler(prog::ProgAppWindowCommand, 0xE82B, "1"), 135);  // Cls
}

TEST_F(GraphCommands, FunctionNumbersSelectionStylesAndColours) {
  Function("y5");
  Function("x5", "y");
  EXPECT_EQ(RunLine("GTSelOn 101"), 16);
  EXPECT_EQ(RunLine("GTSelOn 0"), 16);
  EXPECT_EQ(RunLine("GTSelOn 6"), 16);  // no function of that number
  EXPECT_EQ(RunLine("GTSelOn 5.5"), 16);
  // The function returns a reference, so the flag can be cleared here and a later true is the work
  // of GTSelOn.
  prog::GraphChangedFlag() = false;
  Calls().clear();
  EXPECT_EQ(RunLine("GTSelOn 5"), 106);
  // One number covers both kinds of function: GTSelOn 5 selects y5 and x5 together.
  EXPECT_EQ(Attribute("y5", 3), 1);
  EXPECT_EQ(Attribute("x5", 3), 1);
  EXPECT_TRUE(prog::GraphChangedFlag());
  EXPECT_EQ(Calls(), std::vector<std::string>{"refresh 0"});
  EXPECT_EQ(RunLine("GTSelOff"), 106);  // the functions of the current sheet
  EXPECT_EQ(Attribute("y5", 3), 0);
  EXPECT_EQ(RunLine("PTDot 5"), 106);
  EXPECT_EQ(Attribute("y5", 2), 5);
  EXPECT_EQ(RunLine("PTThin 5"), 106);
  EXPECT_EQ(Attribute("x5", 2), 6);
  // No function 7 was stored, so the number is refused although it lies within 1 to 100.
  EXPECT_EQ(RunLine("PTThick 7"), 16);
  EXPECT_EQ(RunLine("SetGraphColor ColorRed,5"), 106);
  // The shift binds before the OR: 0x86 from byte 4 and 0xF9 from byte 5 give 0xF986.
  EXPECT_EQ(Attribute("y5", 4) | Attribute("y5", 5) << 8, 0xF986);
  EXPECT_EQ(RunLine("SetGraphColor ColorRed,101"), 16);
  // The first argument must be a colour; a number there gives 8, not the 16 of a bad function
  // number.
  EXPECT_EQ(RunLine("SetGraphColor 3,5"), 8);
  Calls().clear();
  EXPECT_EQ(RunLine("TangentLine 5,2,ColorBlue"), 106);
  EXPECT_EQ(RunLine("Inverse 5"), 106);
  // The function number is passed on as the first value and the colour separately. Inverse names
  // no colour and so takes the sketch colour.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"sketch 14 5 2 #633F", "sketch 12 5 #1234"}));
}

TEST_F(GraphCommands, SettingsCommandsWriteTheirSetupBytes) {
  EXPECT_EQ(RunLine("GraphType \"r=\""), 106);
  EXPECT_EQ(CasShellGetSetupFlag(31), 2);
  EXPECT_EQ(RunLine("GraphType \"\xed\xb8\xed\xb4=\""), 106);  // xt= in two-byte letters
  EXPECT_EQ(CasShellGetSetupFlag(31), 1);
  EXPECT_EQ(RunLine("GraphType \"x\xee\x12\""), 106);
  EXPECT_EQ(CasShellGetSetupFlag(31), 11);
  EXPECT_EQ(RunLine("GraphType \"z=\""), 2);
  // The refused type leaves the flag at the 11 set by the line before it.
  EXPECT_EQ(CasShellGetSetupFlag(31), 11);
  EXPECT_EQ(RunLine("SetSketchColor ColorYellow"), 106);
  EXPECT_EQ(CasShellGetSetupFlag(52), 6);
  EXPECT_EQ(RunLine("SetInequalityPlot Union"), 106);
  EXPECT_EQ(CasShellGetSetupFlag(33), 1);
  EXPECT_EQ(RunLine("SetInequalityPlot Intersection"), 106);
  EXPECT_EQ(CasShellGetSetupFlag(33), 0);
}

void SelectDefinition(int32_t sequence, int32_t group, bool on) {
  Record("select " + std::to_string(sequence) + " " + std::to_string(group) + (on ? " on" : " off"));
}
void SetSequenceType(int32_t type) { Record("type " + std::to_string(type)); }

TEST_F(GraphCommands, SequenceCommandsSelectDefinitionsAndSetTheType) {
  const SequenceRecordHooks hooks = {SelectDefinition, SetSequenceType};
  // These hooks are separate from the graph services, so the fixture does not remove them; the
  // test has to do it at its end.
  SetSequenceRecordHooks(&hooks);
  // The letters a, b and c become sequence numbers 1, 2 and 3, and the ending picks group 0, 1 or
  // 2. The literal is split before E because E is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  struct Case {
    std::string line;
    uint16_t status;
    std::string call;  // empty: the records are left alone
  } cases[] = {
      {"SeqSelOn a\xec\xfe\xec\xfa\xec\xf1", 106, "select 1 0 on"},
      {"SeqSelOff b\xec\xfe\xec\xfa\xec\xf2", 106, "select 2 1 off"},
      {"SeqSelOn c\xec\xfe" "E", 106, "select 3 2 on"},
      {"SeqSelOn a\xec\xfe", 2, ""},     // a(n) is no recursion formula
      {"SeqSelOn a\xec\xf0", 2, ""},     // nor is a start value
      {"SeqType \"a\xec\xfe\xec\xfa\xec\xf2Type a\xec\xf1,a\xec\xf2\"", 106, "type 3"},
      {"SeqType \"a\xec\xfe\xec\xfa\xec\xf1Type a\xec\xf0\"", 106, "type 0"},
      {"SeqType \"a\xec\xfe" "E\"", 106, "type 4"},
      {"SeqType \"Explicit\"", 106, "type 4"},
      {"SeqType \"a\xec\xfe\"", 2, ""},
      {"SeqType 3", 32, ""},
  };
  for (const Case& c : cases) {
    Calls().clear();
    EXPECT_EQ(RunLine(c.line), c.status) << c.line;
    // An accepted line also refreshes once, after the hook has been called; a refused line does
    // neither.
    const std::vector<std::string> expected =
        c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call, "refresh 0"};
    EXPECT_EQ(Calls(), expected) << c.line;
  }
  SetSequenceRecordHooks(nullptr);
}

TEST_F(GraphCommands, ViewWindowMemoriesAndGraphs) {
  EXPECT_EQ(RunLine("ViewWindow"), 106);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"view default", "dots", "refresh 0"}));
  Calls().clear();
  EXPECT_EQ(RunLine("ViewWindow -5,,2"), 106);
  // The empty second argument is skipped and keeps its place: values 0 and 2 are set and value 1
  // stays as it was.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"view 0=-5", "view 2=2", "dots", "refresh 0"}));
  EXPECT_EQ(RunLine("ViewWindow 1,2,3,4,5,6,7,8,9,10"), 8);
  Calls().clear();
  EXPECT_EQ(RunLine("StoGMem gm"), 106);
  EXPECT_EQ(RunLine("RclGMem gm"), 106);
  // No folder was written, so the name follows the backslash directly. Recalling refreshes with 1
  // and storing does not refresh.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"memory \\gm", "memory \\gm", "refresh 1"}));
  Calls().clear();
  EXPECT_EQ(RunLine("DrawGraph list2,ColorCyan"), 106);
  EXPECT_EQ(RunLine("DrawGraph ColorRed"), 106);
  EXPECT_EQ(RunLine("DrawGraph"), 106);
  EXPECT_EQ(RunLine("DrawGraph x^2,3"), 8);
  // Three lines for four commands, because the one with 3 in the colour's place was refused. The
  // bare DrawGraph is the one that sets own.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"graph list 2 #633F", "graph list 0 #F986", "graph list 0 #633F own"}));
  Calls().clear();
  EXPECT_EQ(RunLine("Text 10,20,\"hi\""), 106);
  EXPECT_EQ(RunLine("Text 10,20,3"), 106);
  EXPECT_EQ(RunLine("Text 10.5,20,1"), 16);
  EXPECT_EQ(RunLine("Text 1,2,{1,2}"), 32);
  // A number is turned into text before it is drawn, whereas a list is refused with 32 and a
  // fractional position with 16.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"text 10,20 hi", "text 10,20 3"}));
}

TEST_F(GraphCommands, PicturePathsStayOnTheDriveAndGetTheirExtension) {
  // Up to three folders pass and a fourth gives 146. The length limit includes the extension: 251
  // letters and .q2p make 255 and pass, 252 make 256 and give 38. A path that already has an
  // extension keeps it.
  struct Case {
    std::string path;
    uint16_t status;
    std::string out;
  } cases[] = {
      {"pic", 0, "pic.q2p"},
      {"a\\b\\c\\pic.bmp", 0, "a\\b\\c\\pic.bmp"},
      {"a\\b\\c\\d\\pic", 146, ""},
      {"..\\pic", 38, ""},
      {"a\\\\pic", 38, ""},
      {"p*c", 38, ""},
      {std::string(251, 'n'), 0, std::string(251, 'n') + ".q2p"},
      {std::string(252, 'n'), 38, ""},
      {std::string(251, 'n') + ".abc", 0, std::string(251, 'n') + ".abc"},
      {std::string(256, 'n') + ".a", 38, ""},
  };
  for (const Case& c : cases) {
    // CheckPicturePath appends the extension in place, so it works on a copy and the case text
    // stays intact for the messages.
    std::string path = c.path;
    EXPECT_EQ(prog::CheckPicturePath(&path), c.status) << c.path;
    if (c.status == 0) {
      EXPECT_EQ(path, c.out);
    }
  }
  Calls().clear();
  EXPECT_EQ(RunLine("StoPict \"one\""), 106);
  EXPECT_EQ(Calls(), std::vector<std::string>{"picture one.q2p"});
}

TEST_F(GraphCommands, WindowCommandsOpenWindowsAndSendCommands) {
  EXPECT_EQ(Handler(prog::ProgAppWindowCommand, 0xE82B, "1"), 0);  // Cls: the rest is ignored
  EXPECT_EQ(Calls(), std::vector<std::string>{"send 204 3013"});
  Calls().clear();
  EXPECT_EQ(RunLine("DispFTable"), 106);
  EXPECT_EQ(RunLine("DispFibTbl"), 106);
  EXPECT_EQ(RunLine("DispSmryTbl"), 106);
  // The window number and its kind are separate: 3003 is opened with kind 205 and receives its own
  // command. Each command opens its window before sending to it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"open 205 kind 205", "send 205 3102", "open 3003 kind 205",
                                                "send 3003 3108", "open 218 kind 218", "send 218 3103"}));
  Calls().clear();
  EXPECT_EQ(RunLine("ClrGraph"), 106);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"figures 204", "reset view 204", "redraw 204", "mode 204 0"}));
  // ZAuto leaves the statistics graph alone.
  Calls().clear();
  // The status is still 106 for the statistics graph, so the empty list is what shows that no zoom
  // took place.
  g_window = kStatisticsGraphVariant;
  EXPECT_EQ(RunLine("ZAuto"), 106);
  EXPECT_TRUE(Calls().empty());
  g_window = kGraphWindowKind;
  EXPECT_EQ(RunLine("ZAuto"), 106);
  EXPECT_EQ(Calls(), std::vector<std::string>{"zoom 204 3039"});
  // DrawConics without its equation.
  EXPECT_EQ(RunLine("DrawConics"), 49);
  Calls().clear();
  EXPECT_EQ(RunLine("DrawFTGPlot"), 106);
  // The hidden table is built before the window opens, and the mode is set before drawing. Mode
  // 3110 stays in g_mode and is what the two redraw checks below depend on.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"hidden 205 3102", "open 204 kind 204", "prepare 204 setup",
                                                "mode 204 3110", "table graph 204 0"}));
  prog::RedrawTableGraph();
  EXPECT_EQ(Calls().back(), "redraw 204");
  Calls().clear();
  prog::RedrawSequenceGraph();  // mode 3110 is no recursion graph
  EXPECT_TRUE(Calls().empty());
}

TEST_F(GraphCommands, EntryGraphsPutTheSigmaDisplayBack) {
  for (uint16_t answer : {0, 5}) {
    g_drawAnswer = answer;
    // Flag 7 starts at 0 on both passes, so the 1 recorded during the draw was switched on by the
    // command, and it must be 0 again whether the draw works or fails.
    CasShellSetSetupFlag(7, 0);
    Calls().clear();
    EXPECT_EQ(RunLine("DrawSeqEtrPlt"), answer == 0 ? 106 : 135);
    EXPECT_EQ(CasShellGetSetupFlag(7), 0);
    // Stops the test before entries 3 and 4 are read from a list that may be too short.
    ASSERT_GE(Calls().size(), 5u);
    EXPECT_EQ(Calls()[3], "mode 3000 3185");
    EXPECT_EQ(Calls()[4], "recursion graph 3000 2 1 0 byte7=1");
    if (answer != 0) {
      EXPECT_EQ(Calls().back(), "redraw 3000");
      // Call 3 of the same pass set the mode to 3185, so a 0 here was written after the draw had
      // failed.
      EXPECT_EQ(g_mode, 0);
    }
  }
  CasShellSetSetupFlag(7, 1);
  g_drawAnswer = 0;
  Calls().clear();
  EXPECT_EQ(RunLine("DrawSeqCon"), 106);
  // The flag was already 1 this time. The last figure is the connect argument: 1 for DrawSeqCon
  // and 0 for DrawSeqEtrPlt.
  EXPECT_EQ(Calls()[4], "recursion graph 3000 2 0 1 byte7=1");
  // Without the Σ display: axis mode 1, the recursion table built first.
  CasShellSetSetupFlag(7, 0);
  Calls().clear();
  EXPECT_EQ(RunLine("DrawSeqPlt"), 106);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"hidden 3003 3104", "open 3000 kind 204", "prepare 3000 setup",
                                                "mode 3000 3183", "recursion graph 3000 1 0 0 byte7=0"}));
}

TEST_F(GraphCommands, SheetsAreChosenNamedAndCleared) {
  EXPECT_EQ(RunLine("SheetActive 6"), 16);
  // A name of nine characters is refused as too long with 79, while a name of permitted length
  // that no sheet has gives 78.
  EXPECT_EQ(RunLine("SheetActive \"abcdefghi\""), 79);
  EXPECT_EQ(RunLine("SheetActive \"nosuch\""), 78);
  EXPECT_EQ(RunLine("SheetActive {1}"), 32);
  EXPECT_EQ(Handler(prog::ProgSheetCommand, 0xE853, ""), 2);
  WriteSettingsRecordElement("Graph2D", 2, 0, 0);
  EXPECT_EQ(RunLine("SheetName \"\",2"), 106);
  // An empty name gives the sheet its default name back.
  EXPECT_EQ(SheetName(1), "Sheet2");
  EXPECT_EQ(RunLine("SheetName \"Mine\",4"), 106);
  EXPECT_EQ(RunLine("SheetActive \"Mine\""), 106);
  // The current sheet is stored from 0, so sheet 4 is kept as 3, and the SheetName without a
  // number below renames that one.
  EXPECT_EQ(ReadSettingsRecordElement("Graph2D", 0), 3);
  EXPECT_EQ(Handler(prog::ProgSheetCommand, 0xE854, "\"Here\""), 0);  // the current sheet
  EXPECT_EQ(SheetName(3), "Here");
  EXPECT_EQ(RunLine("SheetName 3,2"), 32);
  EXPECT_EQ(RunLine("SheetName \"a\",0"), 16);
  // Two-byte characters count as one.
  std::string eight, nine;
  // Eight of these characters take 16 bytes, exactly one list element, and a ninth is refused with
  // 79.
  for (int i = 0; i < 8; ++i) eight += "\xed\xb9";
  nine = eight + "\xed\xb9";
  EXPECT_EQ(RunLine("SheetName \"" + eight + "\",1"), 106);
  EXPECT_EQ(RunLine("SheetName \"" + nine + "\",1"), 79);
  EXPECT_EQ(SheetName(0), eight);

  Function("y45");
  Function("y2");
  Calls().clear();
  EXPECT_EQ(RunLine("ClearSheet 3"), 106);
  std::vector<std::string> deleted;
  // A sheet covers 20 function numbers, so sheet 3 begins at 20 * 2 + 1 = 41 and ends at 60. That
  // is why y45 goes and y2 stays.
  for (int n = 41; n <= 60; ++n) deleted.push_back("delete " + std::to_string(n));
  deleted.push_back("refresh 1");
  EXPECT_EQ(Calls(), deleted);
  EXPECT_EQ(McsFindItem("system", "y2", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(McsFindItem("system", "y45", nullptr, nullptr, nullptr, nullptr), 0);
  // Clearing a sheet also makes it the current one.
  EXPECT_EQ(ReadSettingsRecordElement("Graph2D", 0), 2);
  Calls().clear();
  EXPECT_EQ(RunLine("ClearSheet"), 106);
  // All five sheets give 5 * 20 = 100 deletions, plus one refresh at the end.
  EXPECT_EQ(Calls().size(), 101u);
  for (uint32_t s = 0; s < 5; ++s) EXPECT_EQ(SheetName(s), "Sheet" + std::to_string(s + 1));
  // Without an argument the first sheet becomes current and the names return to their defaults.
  EXPECT_EQ(ReadSettingsRecordElement("Graph2D", 0), 0);
  EXPECT_NE(McsFindItem("system", "y2", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(RunLine("ClearSheet \"nosuch\""), 78);
}

// A fresh calculator holds no "Graph2D" yet: the command that makes a sheet
// current creates it.
TEST_F(GraphCommands, TheCurrentSheetIsKeptWhenNoGraphRecordExistsYet) {
  const struct {
    const char* line;
    int32_t sheet;
  } cases[] = {{"SheetActive 3", 2}, {"ClearSheet 4", 3}, {"SheetActive \"Sheet5\"", 4}};
  for (const auto& c : cases) {
    // Removed on every pass, as the command of the pass before has created the record. The result
    // is ignored because there may be nothing to delete the first time.
    McsDeleteItem("system", "Graph2D");
    EXPECT_EQ(RunLine(c.line), 106) << c.line;
    EXPECT_EQ(ReadSettingsRecordElement("Graph2D", 0), c.sheet) << c.line;
  }
}

}  // namespace graph_commands_test
