// The result marks of the graph window's analyses: copies of the points
// where results were found, kept until the graphs are drawn again, each
// with the placement of its label.
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr int32_t kErrorTooManyMarks = 149;
constexpr uint32_t kCmdIntersection = 3064;

// The table analyses, which mark nothing.
bool RefusesMarks(uint32_t command) { return (command >= 3078 && command <= 3080) || (command >= 3082 && command <= 3084); }

// The commands whose mark belongs to the analysed graph, not the point's.
bool MarksTheAnalysedGraph(uint32_t command) {
  switch (command) {
    case 3063: case 3066: case 3067: case 3072: case 3077: case 3081: case 3085: case 3086: return true;
    default: return false;
  }
}

int32_t PlacementOf(uint32_t flags) {
  return (flags & kGraphInequality) != 0 && (flags & kGraphBoundaryIncluded) == 0 ? 2 : 1;
}

}  // namespace

int32_t GraphPlotEngine::MarkPlacement(const GraphPointState& point) const {
  auto flagsOf = [this](int32_t index) -> uint32_t {
    const PlotGraphRecord* g = Graph(index);
    return g != nullptr ? g->typeFlags : 0;
  };
  if (point.command != kCmdIntersection) {
    return PlacementOf(flagsOf(MarksTheAnalysedGraph(point.command) ? point.analysedGraph : point.graph));
  }
  const uint32_t analysed = flagsOf(point.analysedGraph);
  const int32_t second = PlacementOf(flagsOf(point.secondGraph));
  if ((analysed & kGraphInequality) == 0) return second;
  // Inequalities: with "and" an open boundary gives 2, with "or" a closed
  // one gives 1; otherwise the second graph decides.
  const bool included = (analysed & kGraphBoundaryIncluded) != 0;
  if (shell::GetSetupFlag(33) == 0) return included ? second : 2;
  return included ? 1 : second;
}

int32_t GraphPlotEngine::AddResultMark(const GraphPointState& point) {
  if (RefusesMarks(point.command) || point.outsideCode != 0) return -1;
  if (window_ != nullptr && window_->WindowKind() == kSequenceGraphVariant) return 0;
  if (ResultMarkCount() >= kMaxResultMarks) {
    shell::ShowErrorBox(kErrorTooManyMarks, 0);
    return -1;
  }
  ResultMark mark;
  mark.point = point;
  mark.placement = MarkPlacement(point);
  mark.colour = markColour_;
  resultMarks_.push_back(mark);
  if (window_ != nullptr && window_->BitmapWindow() != nullptr) window_->BitmapWindow()->SetMarksPresent(true);
  return 0;
}

void GraphPlotEngine::ClearResultMarks() { resultMarks_.clear(); }

void GraphPlotEngine::NextMarkColor() {
  uint16_t cycle[5];
  ColorCycleFrom(markColour_, cycle);
  markColour_ = cycle[0] == markColour_ ? cycle[1] : static_cast<uint16_t>(kGraphBlue);
}

void GraphPlotEngine::RemoveResultMark(int32_t index) {
  if (index >= 0 && index < ResultMarkCount()) resultMarks_.erase(resultMarks_.begin() + index);
}

bool GraphPlotEngine::SetResultMarkLabel(int32_t index, const std::string& text) {
  if (index < 0 || index >= ResultMarkCount()) return false;
  resultMarks_[static_cast<size_t>(index)].label = text;
  return true;
}

const GraphPlotEngine::ResultMark* GraphPlotEngine::ResultMarkAt(int32_t index) const {
  return index >= 0 && index < ResultMarkCount() ? &resultMarks_[static_cast<size_t>(index)] : nullptr;
}
