// The sequence graphs: one sequence-graph record for each selected
// definition of the current kind, drawn point by point from "SqResult"
// (graph_data_plot.cpp), the web graph with the line y = x; and the draw
// commands the Sequence application sends to the sequence graph window.
#include "plot/graphwindow/datagraph/graph_sequence_graphs.h"

#include <memory>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/point/sequence_function_slot.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr char kSequenceResultName[] = "\xe4\x47";  // SqResult
constexpr uint32_t kSequenceDomainError = 16, kNoSequencesSelected = 52;
constexpr uint16_t kSequenceColours[3] = {0x633F, 0xF986, 0x0660};
constexpr int32_t kSequencePointStyle = 5;
// The web graph's y = x line: a function of x the cursor's up and down keys
// pass over.
constexpr uint32_t kWebLineFlags = 0x4000108;
constexpr uint16_t kCmdSequenceTrace = 3008, kCmdSequenceWebGraph = 3189;

bool SequenceResultStored() {
  uint16_t rows = 0, columns = 0;
  return McsGetMatrixSize("system", kSequenceResultName, nullptr, nullptr, nullptr, &rows, &columns) == 0;
}

}  // namespace

uint32_t DrawSequenceGraphs(GraphPlotEngine& engine, uint8_t axisMode, uint8_t, bool connect, bool web) {
  engine.ClearDrawnGraphs();
  if (!web && !SequenceResultStored()) {
    shell::ShowErrorBox(static_cast<int32_t>(kSequenceDomainError), 0);
    return kSequenceDomainError;
  }
  const uint16_t kind = CurrentSequenceKind();
  int32_t added = 0;
  for (int32_t sequence = 1; sequence <= 3; ++sequence) {
    uint8_t defined = 0;
    std::string text;
    if (FindSequenceFunction(sequence, &defined, &text, kind) != 0 || defined == 0) continue;
    if (SequenceSelectedForGraph(sequence, kind) == 0) continue;
    // The web graph draws the recursion as a function of its term.
    if (web) text = WebTraceText(text, static_cast<char>('a' + sequence - 1));
    auto record = std::make_unique<PlotGraphRecord>();
    engine.InitSequenceRecord(*record, text, sequence, kind, axisMode, connect, web, kSequenceColours[sequence - 1]);
    record->pointStyle = kSequencePointStyle;
    engine.AddDrawnGraph(std::move(record));
    ++added;
  }
  if (added == 0) {
    shell::ShowErrorBox(static_cast<int32_t>(kNoSequencesSelected), 0);
    return kNoSequencesSelected;
  }
  if (web) engine.AddDrawnGraph(MakeFunctionGraphRecord(kWebLineFlags, "x", 0, 0, kSequenceColours[0]));
  engine.ClearResultMarks();
  const uint32_t code = engine.RedrawGraphWindow();
  if (code != 0) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  return code;
}

bool IsSequenceGraphCommand(uint16_t command) {
  return command == 3111 || command == 3112 || command == 3135 || (command >= 3183 && command <= 3185) ||
         command == kCmdSequenceWebGraph;
}

uint32_t RunSequenceGraphCommand(GraphWindow& window, uint16_t command) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 1;
  const uint8_t entryAxes = shell::GetSetupFlag(7);
  const bool sums = command == 3184 || command == 3185;
  // The axis mode: 2 for the entry axes (setup byte 7) and the sums, else
  // 1; raised by the sequence type (1 for types 1, 2 and 4, 2 for type 3).
  int32_t axisMode = entryAxes != 0 || sums ? 2 : 1;
  const int32_t type = StatServices().sequenceType();
  if (type == 1 || type == 2 || type == 4) axisMode += 1;
  else if (type == 3) axisMode += 2;
  uint32_t drawType = sums ? 1 : 0;
  if (entryAxes == 1 && (command == 3111 || command == 3112)) {
    drawType = 0;
    if (RunSequenceDrawDialog(&drawType) != 1002) return 1;
  }
  const bool connect = command == 3111 || command == 3135 || command == 3184 || command == kCmdSequenceWebGraph;
  const bool web = command == kCmdSequenceWebGraph;
  window.SetStateCode(1);
  if (DrawSequenceGraphs(*engine, static_cast<uint8_t>(axisMode), static_cast<uint8_t>(drawType), connect, web) != 0)
    return 1;
  uint16_t drawn = command;
  if (command == 3112) drawn = drawType == 1 ? 3185 : 3183;
  if (command == 3111) drawn = drawType == 1 ? 3184 : 3135;
  window.SetLastDrawCommand(drawn);
  if (web)
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      PegMessage trace(PegSignalType(kCmdSequenceTrace, kSignalClicked), &window, &window);
      trace.iData = kCmdSequenceTrace;
      queue->Push(trace);
    }
  return 0;
}
