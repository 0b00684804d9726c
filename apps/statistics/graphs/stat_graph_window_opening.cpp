#include "apps/statistics/graphs/stat_graph_window_opening.h"

#include <cstring>

#include "apps/statistics/calc/set_calculation.h"
#include "apps/statistics/graphs/set_stat_graphs.h"
#include "apps/statistics/graphs/stat_graph_lists.h"
#include "apps/statistics/graphs/stat_graph_preparation.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/strip_graph_window.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_list_selection.h"
#include "statistics/app/stat_records.h"
#include "storage/objects/qv_string.h"
#include "system/applications.h"

namespace {

constexpr uint16_t kShowSettingsTable = 3209;
// The notebook's statistics graph strip.
constexpr uint16_t kStatGraphStripCode = 221;
// The half bin width of the shown lists' histogram: the decimal 0.5.
constexpr OBCD kHalfBinWidth = {{0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x09}};

GraphWindow* ShownStatGraphWindow(QVMainFrame* frame) {
  QVModuleWindow* active = frame->ActiveWindow();
  for (QVModuleWindow* shown : {active, frame->GetOtherWindow(active)})
    if (shown != nullptr && shown->type_code == kGraphWindowKind &&
        static_cast<GraphWindow*>(shown)->WindowKind() == kStatisticsGraphVariant)
      return static_cast<GraphWindow*>(shown);
  return nullptr;
}

bool PrepareForWindow(bool, StatGraphRecords* records) {
  return CreateAndPrepareStatGraphs(records, false, nullptr, false);
}

bool PrepareQuietly(StatGraphRecords* records) { return CreateAndPrepareStatGraphs(records, true, nullptr, false); }

bool GraphSwitch() { return StatSysGetGraphSwitch(); }
void SetGraphSwitch(uint8_t on) { StatSysSetGraphSwitch(on != 0); }
void FreeRecordTable(void* table) {
  auto records = static_cast<StatGraphRecords>(table);
  FreeStatGraphRecords(records);
}

// A settings table handed with 3209: its records 1 to 9 as the entries of
// StatGraph1 to StatGraph9, prepared into the same records.
bool PrepareFromTable(void* table) {
  auto* records = static_cast<StatGraphSetting* const*>(table);
  if (records == nullptr) return false;
  StatSysEntry entries[kStatGraphRecordCount - 1];
  for (int k = 1; k < kStatGraphRecordCount; ++k) {
    const StatGraphSetting& record = *records[k];
    StatSysEntry& entry = entries[k - 1];
    entry.on = record.on;
    entry.graphType = record.graphType;
    entry.mark = record.mark;
    std::memcpy(entry.xFolder, record.list1Folder, sizeof entry.xFolder);
    std::memcpy(entry.xName, record.list1Name, sizeof entry.xName);
    std::memcpy(entry.yFolder, record.list2Folder, sizeof entry.yFolder);
    std::memcpy(entry.yName, record.list2Name, sizeof entry.yName);
    std::memcpy(entry.fFolder, record.list3Folder, sizeof entry.fFolder);
    std::memcpy(entry.fName, record.list3Name, sizeof entry.fName);
  }
  return PrepareStatGraphsFromEntries(entries, records, kStatGraphRecordCount - 1) == 0;
}

// A notebook strip's statistics graph: the settings and lists live in
// "system", which the strip's settings image brings along; the notebook
// hands it the prepared graphs to draw.
QVModuleWindow* CreateStripStatGraphWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char*,
                                           const char*) {
  return NewStripGraphWindow<StatGraphWindow>(rect, frame);
}

}  // namespace

QVModuleWindow* OpenStatGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t argument) {
  auto records = reinterpret_cast<StatGraphRecords>(argument);
  if (frame == nullptr) frame = GetMainFrame();
  GraphWindow* graph = frame != nullptr ? ShownStatGraphWindow(frame) : nullptr;
  if (graph != nullptr) {
    frame->ActivateWindow(graph, focus);
  } else if (frame != nullptr && frame->ActiveWindow() != nullptr) {
    QVModuleWindow* active = frame->ActiveWindow();
    // The factory of 3002 makes the window for the split view; it goes
    // beside the active window.
    QVModuleWindow* made = shell::CreateModuleWindow(kStatisticsGraphVariant, frame, focus, 0);
    if (made != nullptr && made->type_code == kGraphWindowKind) {
      frame->ReplaceWindow(active, made, focus);
      graph = static_cast<GraphWindow*>(made);
    }
  }
  if (graph == nullptr) {
    FreeStatGraphRecords(records);
    return nullptr;
  }
  PegMessage start(kMsgCommand, graph, nullptr);
  start.iData = command;
  start.SetPointer(records);
  graph->HandleMessage(start);
  return graph;
}

bool ShowStatGraphs() {
  // A program that is quitting (its modal dialogs ended by the quit, as the
  // result dialog of a regression that runs this next) prepares nothing: the
  // preparation would poll the quit as Break and show its box on the way out.
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && queue->IsQuitSet()) return false;
  StatGraphRecords records = nullptr;
  if (!CreateAndPrepareStatGraphs(&records, false, nullptr, false)) return false;
  const uint16_t command = StatSysGetGraphSwitch() ? kStatGraphDrawSecondKind : kStatGraphDrawFirstKind;
  // The factory of 3091/3093 itself, so the records are taken over or freed
  // on every path.
  OpenStatGraphWindow(command, GetMainFrame(), true, reinterpret_cast<intptr_t>(records));
  return true;
}

int32_t ShowListsInStatGraphWindow(const QVString& xList, const QVString& yList) {
  StatListSelection saved;
  const bool restore = saved.Read(kStatSysDefaultCount);
  if (StatGraphRecords table = NewStatGraphRecords()) {
    StatGraphSetting* graph = table[1];
    graph->SetList1("system", xList.Text());
    graph->SetList2("system", yList.Text());
    graph->on = 1;
    graph->graphType = kStatGraphHistogram;
    graph->mark = 1;
    graph->formulaLength = 0;
    graph->halfBinWidth = kHalfBinWidth;
    // The window takes the table over (it is freed when no window opens).
    OpenStatGraphWindow(kShowSettingsTable, GetMainFrame(), true, reinterpret_cast<intptr_t>(table));
  }
  if (restore) saved.Set();
  return 0;
}

namespace {

// The statistics graph window's Calc commands: Set Calculation for the
// calculation code, then the calculation's graph shown for a regression
// that ran. The closing button: OK when a calculation ran.
uint16_t RunCalculationFromGraphWindow(int32_t, int32_t, int32_t code) {
  const int32_t result = RunSetCalculation(static_cast<uint32_t>(code));
  if (code != 1 && code != 2 && result == 0) ShowStatGraphs();
  return result == 0 ? kButtonOk : kButtonCancel;
}

}  // namespace

void InstallStatGraphWindowServices() {
  for (uint16_t id : {kStatGraphDrawFirstKind, kStatGraphDrawSecondKind})
    shell::RegisterModuleWindow(id, OpenStatGraphWindow);
  shell::RegisterStripWindow(kStatGraphStripCode, CreateStripStatGraphWindow);
  // The other members stay as installed (the calculations and the result
  // window are installed beside these).
  StatGraphServices services = StatServices();
  services.prepareStatGraphs = PrepareForWindow;
  services.prepareStatGraphsQuietly = PrepareQuietly;
  services.isSecondStatGraphKind = GraphSwitch;
  services.clearStatResultVariables = DeleteStatGraphResultVars;
  services.clearStatGraphData = DeleteStatGraphLists;
  services.setStatGraphFunctionFlag = SetGraphSwitch;
  services.freeStatGraphTable = FreeRecordTable;
  services.prepareStatGraphsFromTable = PrepareFromTable;
  services.setStatGraphs = RunSetStatGraphsDialog;
  services.setCalculation = RunCalculationFromGraphWindow;
  SetStatGraphServices(&services);
}
