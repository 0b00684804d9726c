#include "plot/graphwindow/datagraph/graph_stat_graphs.h"

#include <memory>
#include <string>

#include "algebra/core/input/tokeniser.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr uint16_t kCmdStatWithFunctions = 3093;
constexpr int32_t kFirstBoxRow = 14, kBoxRowStep = 15;
constexpr uint32_t kNoItemsChecked = 49;
constexpr uint32_t kNoStatGraphsSelected = 50;
constexpr uint32_t kLogAxesSetting = 24;
constexpr uint32_t kJoinPoints = 0x2;

bool IsBoxPlot(uint16_t type) { return type == kStatGraphMedBox || type == kStatGraphModBox; }

// A regression's graph (and the graph of the last regression) is a curve of
// its formula; the others are drawn point by point from their lists.
bool IsCurve(const StatGraphSetting& s) {
  return s.graphType >= kStatGraphLinearR && s.formula != nullptr && s.formula[0] != 0;
}

uint32_t NothingToDraw(uint32_t code) {
  if (StatServices().clearStatResultVariables) StatServices().clearStatResultVariables();
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return 1;
}

}  // namespace

uint32_t DrawStatGraphRecords(GraphWindow& window, uint16_t command) {
  auto* stat = dynamic_cast<StatGraphWindow*>(&window);
  GraphPlotEngine* engine = window.Engine();
  if (stat == nullptr || engine == nullptr) return 1;
  if (shell::GetSetupFlag(kLogAxesSetting) == 0) {
    SetViewWindowXLog(0);
    SetViewWindowYLog(0);
  }
  engine->ClearDrawnGraphs();
  StatGraphSetting* const* settings = stat->StatRecords();
  int32_t boxRow = kFirstBoxRow;
  for (int i = 0; settings != nullptr && i < kStatGraphRecordCount; ++i) {
    StatGraphSetting* s = settings[i];
    if (s == nullptr || s->on == 0) continue;
    // A regression's formula is calculator text (its coefficients may carry
    // the exponent mark): the curve's record holds its token string.
    std::string tokens;
    if (IsCurve(*s) && TokeniseTextToString(s->formula, &tokens) != 0) continue;
    std::unique_ptr<PlotGraphRecord> record = IsCurve(*s)
                                                  ? MakeFunctionGraphRecord(kGraphFunctionOfX, tokens, 0, 0, s->colour)
                                                  : MakeStatGraphRecord(s, s->colour);
    if (record == nullptr) continue;
    record->number = i + 1;
    if (!IsCurve(*s)) {
      // The points carry the setting's mark; an xyLine joins them.
      record->markStyle = static_cast<int32_t>(s->mark);
      if (s->graphType == kStatGraphXyLine) record->flags2 |= kJoinPoints;
    }
    if (IsBoxPlot(s->graphType)) {
      record->rowBase = boxRow;
      boxRow += kBoxRowStep;
    }
    engine->AddDrawnGraph(std::move(record));
  }
  if (command == kCmdStatWithFunctions) {
    // The graph editor's selected functions join the statistics graphs.
    engine->BuildGraphTable();
    if (engine->GraphCount() == 0) return NothingToDraw(kNoItemsChecked);
  } else if (engine->GraphCount() == 0) {
    return NothingToDraw(kNoStatGraphsSelected);
  }
  engine->ClearResultMarks();
  const uint32_t code = engine->RedrawGraphWindow();
  if (code != 0 && StatServices().clearStatResultVariables) StatServices().clearStatResultVariables();
  return code;
}
