// The application window commands: clearing the graph screen, the numeric,
// recursion and summary tables, the automatic zoom, the table and recursion
// graphs and the conic graph. The handlers open and drive the windows of the
// graph applications through the services of prog_graph_services.h; they
// take no arguments, the rest of the statement is stepped over.
#include <cstdlib>
#include <cstring>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/prog_dispatch.h"
#include "apps/program/interpreter/commands/prog_graph_commands.h"
#include "apps/program/interpreter/commands/prog_graph_services.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "storage/memory/main_memory.h"
#include "system/window_kinds.h"

namespace prog {
namespace {

// The tokens RunWindowCommand switches on. One that is listed here without a case there ends in
// its default, error 2.
enum : uint16_t {
  kTokClrGraph = 0xE82A,
  kTokCls = 0xE82B,
  kTokDispFTable = 0xE82E,
  kTokDispSeqTbl = 0xE82F,
  kTokDispSmryTbl = 0xE830,
  kTokZAuto = 0xE832,
  kTokDrawFTGCon = 0xE833,
  kTokDrawFTGPlot = 0xE834,
  kTokDrawSeqCon = 0xE836,
  kTokDrawSeqPlt = 0xE837,
  kTokDrawSeqEtrCon = 0xE838,
  kTokDrawSeqEtrPlt = 0xE839,
  kTokDispDfrTbl = 0xE865,
  kTokDispQutTbl = 0xE8CC,
  kTokDispDQTbl = 0xE8D7,
  kTokDispFibTbl = 0xE8E3,
  kTokDrawConics = 0xE918,
};

// System variables the windows fill, and the conic equation.
constexpr uint16_t kTokFResult = 0xE42F;
// The system variable deleted before any of the five recursion tables is opened, whichever token
// asked for it.
constexpr uint16_t kTokSqResult = 0xE447;
constexpr uint16_t kTokConicsEq = 0xE45C;

// Command numbers sent to a window. RecursionGraph builds its hidden table with
// kCmdRecursionTable, the same 3104 that kTokDispSeqTbl sends to the visible table window.
constexpr uint16_t kCmdClearScreen = 3013;
constexpr uint16_t kCmdNumericTable = 3102;
constexpr uint16_t kCmdSummaryTable = 3103;
constexpr uint16_t kCmdRecursionTable = 3104;
constexpr uint16_t kCmdAutoZoom = 3039;

// Mode words name the drawing a graph window holds. They are set before the drawing and compared
// by OnScreenInMode when a redraw is asked for, so a new drawing kind that should follow changes
// needs its mode in one of the lists at the end.
constexpr uint16_t kModeTableConnected = 3109;
constexpr uint16_t kModeTablePlotted = 3110;
constexpr uint16_t kModeRecursionConnected = 3135;
constexpr uint16_t kModeRecursionPlotted = 3183;
constexpr uint16_t kModeEntryConnected = 3184;
constexpr uint16_t kModeEntryPlotted = 3185;

// Index of the setup byte that decides between kind 1 and kind 2 in RecursionGraph.
constexpr uint32_t kSetupSigmaDisplay = 7;

// A token without a keyword name deletes nothing, and the answer of the deletion is dropped, so a
// variable that does not exist yet is no error.
void DeleteSystemVariable(uint16_t token) {
  char name[64] = {};
  if (KeywordName(token, name)) McsDeleteItem(kGraphFolder, name);
}

// 0 or 135: a window answering anything but 0 has failed.
uint16_t Sent(uint32_t window, uint16_t command) {
  return ProgSendWindowCommand(window, command) == 0 ? 0 : kErrWindowFailed;
}

// Opens window with the change kind and prepares it with the setup step.
uint16_t OpenGraph(uint32_t window) {
  const ProgGraphServices& g = ProgGraph();
  if (g.openWindow(window, kGraphWindowKind) != 0) return kErrWindowFailed;
  return g.prepareGraphWindow(window, true) == 0 ? 0 : kErrWindowFailed;
}

// The mode word goes back to 0 and the graph is redrawn after a failure.
uint16_t Drawn(uint32_t window, uint16_t status) {
  // The argument is the answer of a drawing that has already run with its mode word set. Going
  // back to 0 matters beyond the redraw: OnScreenInMode no longer matches the window, so later
  // changes do not try the failed drawing again.
  if (status == 0) return 0;
  ProgGraph().setModeWord(window, 0);
  ProgGraph().redraw(window);
  return kErrWindowFailed;
}

// The hidden table is built before the graph window is opened, so a table that cannot be built
// leaves the graph window as it was. The mode word and the last argument of drawTableGraph both
// come from connected and have to agree.
uint16_t TableGraph(bool connected) {
  const ProgGraphServices& g = ProgGraph();
  if (g.buildHiddenTable(kTableWindowKind, kCmdNumericTable) != 0) return kErrWindowFailed;
  if (uint16_t code = OpenGraph(kGraphWindowKind)) return code;
  g.setModeWord(kGraphWindowKind, connected ? kModeTableConnected : kModeTablePlotted);
  return Drawn(kGraphWindowKind, g.drawTableGraph(kGraphWindowKind, connected ? 1 : 0));
}

// Works like TableGraph, on the recursion table and the sequence graph window. The caller passes
// mode, second and connected as a matching set: kTokDrawSeqEtrPlt, for instance, gives
// kModeEntryPlotted, 1 and false.
uint16_t RecursionGraph(uint16_t mode, uint8_t second, bool connected) {
  const ProgGraphServices& g = ProgGraph();
  if (g.buildHiddenTable(kRecursionTableWindowId, kCmdRecursionTable) != 0) return kErrWindowFailed;
  if (uint16_t code = OpenGraph(kSequenceGraphVariant)) return code;
  g.setModeWord(kSequenceGraphVariant, mode);
  // Read at the time of the call, so under a SigmaDisplayScope, which sets the byte to 1
  // beforehand, this gives kind 2 whatever the user's setup says.
  const uint8_t kind = CasShellGetSetupFlag(kSetupSigmaDisplay) != 0 ? 2 : 1;
  return Drawn(kSequenceGraphVariant,
               g.drawRecursionGraph(kSequenceGraphVariant, kind, second, connected ? 1 : 0));
}

// Setup byte 7 set to 1 for the drawing and put back on every path.
class SigmaDisplayScope {
 public:
  SigmaDisplayScope() : saved_(CasShellGetSetupFlag(kSetupSigmaDisplay)) {
    CasShellSetSetupFlag(kSetupSigmaDisplay, 1);
  }
  ~SigmaDisplayScope() { CasShellSetSetupFlag(kSetupSigmaDisplay, saved_); }
  // A copy would write the saved byte back a second time when it is destroyed, possibly over a
  // later setting.
  SigmaDisplayScope(const SigmaDisplayScope&) = delete;
  SigmaDisplayScope& operator=(const SigmaDisplayScope&) = delete;

 private:
  uint8_t saved_;
};

// The window is opened before the equation is looked up, so error 49 for a missing equation comes
// with the conics window already open.
uint16_t Conics() {
  const ProgGraphServices& g = ProgGraph();
  if (uint16_t code = OpenGraph(kConicsGraphVariant)) return code;
  char name[64] = {};
  KeywordName(kTokConicsEq, name);
  if (McsFindItem(kGraphFolder, name, nullptr, nullptr, nullptr, nullptr) != 0) return 49;
  uint16_t status = 0;
  char* text = CasVariableText(kGraphFolder, name);
  // An equation whose text cannot be had does not stop here: the old figures are still removed and
  // an empty text is loaded and drawn. The caller then gets 2, unless loading or drawing fails
  // too, which answers kErrWindowFailed instead.
  if (text == nullptr) status = 2;
  g.removeFigures(kConicsGraphVariant);
  if (g.loadConics(kConicsGraphVariant, text != nullptr ? text : "") != 0 ||
      g.drawConics(kConicsGraphVariant) != 0)
    return kErrWindowFailed;
  return status;
}

// window and changeKind differ for the recursion tables, which are opened as
// kRecursionTableWindowId under the change kind of the ordinary table window. The command is sent
// only once the window is open.
uint16_t TableWindow(uint32_t window, uint32_t changeKind, uint16_t command) {
  if (ProgGraph().openWindow(window, changeKind) != 0) return kErrWindowFailed;
  return Sent(window, command);
}

// Every path answers a status, and the handlers leave the window open when a later step fails. The
// variable window is filled only in the cases that ask for the current graph window.
uint16_t RunWindowCommand(uint16_t token) {
  const ProgGraphServices& g = ProgGraph();
  uint32_t window = 0;
  switch (token) {
    case kTokClrGraph:
      if (g.currentGraphWindow(&window) != 0) return kErrWindowFailed;
      g.removeFigures(window);
      g.resetViewWindow(window);
      g.redraw(window);
      // With the mode word at 0 a later RedrawTableGraph or RedrawSequenceGraph passes over the
      // cleared window instead of treating it as a table or recursion graph.
      g.setModeWord(window, 0);
      return 0;
    case kTokCls:
      if (g.currentGraphWindow(&window) != 0) return kErrWindowFailed;
      return Sent(window, kCmdClearScreen);
    case kTokDispFTable:
      // The old result goes before the window is opened, so it is gone even when opening the
      // window fails.
      DeleteSystemVariable(kTokFResult);
      return TableWindow(kTableWindowKind, kTableWindowKind, kCmdNumericTable);
    case kTokDispSeqTbl:
    case kTokDispDfrTbl:
    case kTokDispQutTbl:
    case kTokDispDQTbl:
    case kTokDispFibTbl: {
      // The five tables share everything but the command: kTokDispQutTbl sends 3106, for example.
      // The case labels let only these five tokens in, so the last arm, 3108, can only mean
      // kTokDispFibTbl.
      const uint16_t command = token == kTokDispSeqTbl   ? 3104
                               : token == kTokDispDfrTbl ? 3105
                               : token == kTokDispQutTbl ? 3106
                               : token == kTokDispDQTbl  ? 3107
                                                         : 3108;
      DeleteSystemVariable(kTokSqResult);
      return TableWindow(kRecursionTableWindowId, kTableWindowKind, command);
    }
    case kTokDispSmryTbl:
      McsDeleteItem(kGraphFolder, "summary");
      return TableWindow(kSummaryTableWindowKind, kSummaryTableWindowKind, kCmdSummaryTable);
    case kTokZAuto:
      if (g.currentGraphWindow(&window) != 0) return kErrWindowFailed;
      // The statistics graph is left as it is, and the command still counts as successful.
      if (window == kStatisticsGraphVariant) return 0;
      return g.zoom(window, kCmdAutoZoom) == 0 ? 0 : kErrWindowFailed;
    case kTokDrawFTGCon:
    case kTokDrawFTGPlot: return TableGraph(token == kTokDrawFTGCon);
    case kTokDrawSeqCon:
    case kTokDrawSeqPlt:
      return RecursionGraph(token == kTokDrawSeqCon ? kModeRecursionConnected : kModeRecursionPlotted, 0,
                            token == kTokDrawSeqCon);
    case kTokDrawSeqEtrCon:
    case kTokDrawSeqEtrPlt: {
      // The scope outlives the call in the return statement: RecursionGraph runs with the byte at
      // 1, and the destructor puts the old value back after its status is known, on failure as
      // well.
      SigmaDisplayScope sigma;
      return RecursionGraph(token == kTokDrawSeqEtrCon ? kModeEntryConnected : kModeEntryPlotted, 1,
                            token == kTokDrawSeqEtrCon);
    }
    case kTokDrawConics: return Conics();
    default: return 2;
  }
}

// Redraws the graph window on screen only if its mode word is one of modes. False means that there
// is no graph window or that it holds another drawing; both callers ignore the answer, since then
// there is nothing to redraw.
bool OnScreenInMode(const uint16_t* modes, uint32_t count) {
  uint32_t window = 0;
  if (ProgGraph().graphWindowOnScreen(&window) != 0) return false;
  const uint16_t mode = ProgGraph().modeWord(window);
  for (uint32_t i = 0; i < count; ++i)
    if (modes[i] == mode) {
      ProgGraph().redraw(window);
      return true;
    }
  return false;
}

}  // namespace

uint16_t ProgAppWindowCommand(ProgPosition* pos, uint16_t token) {
  // These commands take no arguments: whatever follows is stepped over.
  ProgSkipStatement(pos);
  // The position already stands behind the statement here, whatever status the command answers.
  return RunWindowCommand(token);
}

// Passes the window's own answer on. Sent is the variant that turns it into 0 or kErrWindowFailed.
uint16_t ProgSendWindowCommand(uint32_t window, uint16_t command) {
  return ProgGraph().sendWindowCommand(window, command);
}

void RedrawTableGraph() {
  // The count given to OnScreenInMode has to follow the length of this list.
  constexpr uint16_t kModes[] = {kModeTableConnected, kModeTablePlotted};
  OnScreenInMode(kModes, 2);
}

void RedrawSequenceGraph() {
  constexpr uint16_t kModes[] = {kModeRecursionConnected, kModeRecursionPlotted, kModeEntryConnected,
                                 kModeEntryPlotted};
  OnScreenInMode(kModes, 4);
}

// The flag is cleared after the refresh, so a change marked while the refresh runs is taken as
// told too. StoreValue sets it for stores into system lists.
void ProgRefreshAfterChange() {
  ProgGraph().refresh(0);
  VariablesChangedFlag() = false;
}

}  // namespace prog
