// The G-Solve integrals once both bounds are known: the region shaded by
// temporary records drawn alone (∫dx, ∫dx Root, the solid of revolution's
// two halves, the two graphs of ∫dx Intersection), then the value through
// the kernel and the result fields.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kDone = 5, kFailed = 3, kNoRoom = 149;
constexpr uint32_t kIntegralRegion = 1u << 25;
constexpr int32_t kShadingStyle = 20;
constexpr uint32_t kTokenBufferSize = 30720;
constexpr uint32_t kCmdIntegralBoth = 3071, kCmdIntegralRoot = 3213, kCmdSolidBoth = 3076;

// A shading record of a graph over [low, high] (the smaller first).
std::unique_ptr<PlotGraphRecord> ShadingRecord(const PlotGraphRecord& graph, const std::string& text,
                                               const OBCD& lower, const OBCD& upper, bool between) {
  auto record = std::make_unique<PlotGraphRecord>();
  record->text = text;
  const bool descending = ObcdGreater(lower, upper) != 0;
  record->rangeLow = descending ? upper : lower;
  record->rangeHigh = descending ? lower : upper;
  record->typeFlags = kGraphFunctionOfX | kGraphRegionShading | kGraphBoundaryIncluded | kGraphOwnedText |
                      kIntegralRegion | (between ? uint32_t{kGraphBetweenGraphs} : 0u);
  record->lineStyle = kShadingStyle;
  record->typeByte = 5;
  record->displayKind = 1;
  record->colour = graph.colour;
  record->number = graph.number;
  return record;
}

// The graph's token text negated, "-(" text ")", as tokens.
bool NegatedTokens(const std::string& tokens, std::string* out) {
  std::string text;
  if (!DetokeniseGraphText(tokens, &text)) return false;
  std::vector<uint8_t> buffer(kTokenBufferSize, 0);
  uint32_t length = 0, position = 0;
  const std::string negated = "-(" + text + ")";
  if (TokeniseText(negated.c_str(), buffer.data(), &length, &position) != 0 || length >= kTokenBufferSize)
    return false;
  out->assign(reinterpret_cast<const char*>(buffer.data()), length);
  return true;
}

}  // namespace

std::string SolidOfRevolutionText(const std::string& integrand, const OBCD& lower, const OBCD& upper) {
  // The square takes the part before a "|" condition; the condition stays.
  const size_t bar = integrand.find('|');
  const std::string body = integrand.substr(0, bar);
  const std::string condition = bar == std::string::npos ? "" : integrand.substr(bar);
  const std::string squared = "(" + body + ")^2" + condition;
  return "\xEE\x04*" + IntegralText(squared, lower, upper);
}

void GraphPlotEngine::BoundsOfIntegral(OBCD* lower, OBCD* upper) const {
  if (rootBounds_) {
    *lower = chosenBounds_[0];
    *upper = chosenBounds_[1];
  } else if (point_ != nullptr) {
    // The first bound kept as the last result, the second the search
    // position.
    *lower = point_->rate1;
    *upper = point_->rate2;
  }
}

uint32_t GraphPlotEngine::DrawShadingRecords(std::vector<std::unique_ptr<PlotGraphRecord>>& records) {
  // Only what there is room for is appended; the user's own records are
  // never shaded or removed in their place.
  if (graphCount_ + static_cast<int32_t>(records.size()) > kMaxDrawnGraphs) return kNoRoom;
  const int32_t kept = graphCount_;
  for (auto& r : records) AddDrawnGraph(std::move(r));
  const int32_t added = graphCount_ - kept;
  if (window_ != nullptr && window_->BitmapWindow() != nullptr) window_->BitmapWindow()->RedrawLayers();
  // Shading evaluates the graphs column by column: the busy indicator runs
  // until the shell's next idle step.
  shell::BusyBegin();
  // The table holds just the new records while they are drawn.
  std::array<std::unique_ptr<PlotGraphRecord>, kMaxDrawnGraphs> held;
  for (int32_t i = 0; i < kept; ++i) held[i] = std::move(graphs_[i]);
  for (int32_t i = 0; i < added; ++i) graphs_[i] = std::move(graphs_[kept + i]);
  graphCount_ = added;
  // Drawn in the full-height mapping of the layers, as every graph is.
  ViewWindowRecord full;
  uint32_t code = LoadViewWindow(full, true);
  if (code == 0) {
    viewWindow_ = full;
    SetPlotArea(true);
    code = PlotFunctionsOfX(0xFFFF, kGraphTable);
    LoadViewWindow(viewWindow_, false);
    SetPlotArea(false);
  }
  for (int32_t i = added - 1; i >= 0; --i) graphs_[kept + i] = std::move(graphs_[i]);
  for (int32_t i = 0; i < kept; ++i) graphs_[i] = std::move(held[i]);
  graphCount_ = kept + added;
  if (window_ != nullptr) {
    window_->ClearTextLine();
    if (window_->BitmapWindow() != nullptr) window_->BitmapWindow()->Draw();
  }
  for (int32_t i = 0; i < added; ++i) RemoveLastDrawnGraph();
  return code;
}

uint32_t GraphPlotEngine::ShadeAndIntegrate(int32_t graph) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr || point_ == nullptr) return kFailed;
  OBCD lower{}, upper{};
  BoundsOfIntegral(&lower, &upper);
  std::vector<std::unique_ptr<PlotGraphRecord>> records;
  if (point_->command == kCmdSolidBoth) {
    std::string negated;
    if (!NegatedTokens(g->text, &negated)) return FailIntegral(kDetokeniseFailed);
    records.push_back(ShadingRecord(*g, negated, lower, upper, false));
  }
  records.push_back(ShadingRecord(*g, g->text, lower, upper, false));
  RemoveTitleBoxes();
  uint32_t code = DrawShadingRecords(records);
  if (code == 0) code = IntegrateByAlgebra(lower, upper, g->text);
  return code == 0 ? kDone : FailIntegral(code);
}

uint32_t GraphPlotEngine::ShadeAndIntegrateBetween(int32_t graph, int32_t second) {
  const PlotGraphRecord* f = Graph(graph);
  const PlotGraphRecord* g = Graph(second);
  if (f == nullptr || g == nullptr) return kFailed;
  OBCD lower{}, upper{};
  BoundsOfIntegral(&lower, &upper);
  std::vector<std::unique_ptr<PlotGraphRecord>> records;
  records.push_back(ShadingRecord(*f, f->text, lower, upper, true));
  records.push_back(ShadingRecord(*g, g->text, lower, upper, true));
  uint32_t code = DrawShadingRecords(records);
  // ShowIntegralResult makes its fields for display kind 21 itself.
  if (code == 0) code = ShowIntegralResult(lower, upper, graph, second);
  return code == 0 ? kDone : FailIntegral(code);
}

uint32_t GraphPlotEngine::FailIntegral(uint32_t code) {
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  ClearDrawnGraphs();
  return kFailed;
}

uint32_t GraphPlotEngine::IntegrateByAlgebra(const OBCD& lower, const OBCD& upper, const std::string& graphText) {
  std::string f;
  if (!DetokeniseGraphText(graphText, &f)) return kDetokeniseFailed;
  const uint32_t command = point_ != nullptr ? point_->command : kCmdIntegralBoth;
  const bool plain = command == kCmdIntegralBoth || command == kCmdIntegralRoot;
  // The bounds as typed: a descending pair gives the negated integral. As
  // a number: an exact result (26/3) is approximated.
  const std::string text =
      "approx(" + (plain ? IntegralText(f, lower, upper) : SolidOfRevolutionText(f, lower, upper)) + ")";
  OBCD value{};
  CasEnterAppEvaluation();
  const int32_t code = EvaluateInputText(text.c_str(), &value, 1);
  CasLeaveAppEvaluation();
  if (code != 0) return static_cast<uint32_t>(code);
  if ((axisFlags_ & kAxisCoordinates) == 0) return 0;
  GraphPointState fields = point_ != nullptr ? *point_ : GraphPointState{};
  if (!plain) {
    fields.displayKind = 22;
    CreateValueFields(fields);
    SetIntegralFields(shell::MessageTextOr(668), value, nullptr);
  } else {
    fields.displayKind = 21;
    CreateValueFields(fields);
    OBCD numeric{};
    if (const uint32_t again = IntegrateNumerically(graphText, lower, upper, &numeric)) return again;
    // The engine's area value: the area piece by piece when the bounds are
    // found roots, else the signed integral shown.
    areaValue_ = numeric;
    if (rootBounds_) {
      OBCD area{};
      if (const uint32_t again = IntegrateAbsolute(graphText, lower, upper, &area)) return again;
      areaValue_ = area;
    }
    SetIntegralFields(shell::MessageTextOr(667), numeric, rootBounds_ ? &areaValue_ : nullptr);
  }
  SetBoundFields(lower, upper);
  if (window_ != nullptr) {
    window_->ClearTextLine();
    if (window_->BitmapWindow() != nullptr) window_->BitmapWindow()->Draw();
  }
  if (rootBounds_) PlaceAreaSymbol();
  return 0;
}

uint32_t GraphPlotEngine::FinishIntegral(const OBCD& bound, int32_t kind) {
  if (!firstBoundKept_) {
    chosenBounds_[0] = bound;
    firstBoundKept_ = true;
    return 0;
  }
  firstBoundKept_ = false;
  RemoveTitleBoxes();
  chosenBounds_[1] = bound;
  rootBounds_ = true;
  const int32_t graph = point_ != nullptr ? point_->analysedGraph : 0;
  const uint32_t code = kind == 2 && point_ != nullptr ? ShadeAndIntegrateBetween(graph, point_->secondGraph)
                                                       : ShadeAndIntegrate(graph);
  rootBounds_ = false;
  return code;
}
