// The sweep of functions of x (column by column) and of y (row by row): one
// sample and segment routine serves both, with the roles of columns and rows
// exchanged. Every curve of a kind is sampled at one column (row) before the
// sweep moves on; with the Connect draw type it steps three at a time and
// samples every column of a step only where the outside codes differ or a
// pole or jump may lie between the samples.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "algebra/core/entries/points/graph_analysis.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/tree/opcodes.h"
#include "guikit/screen/peg_bitmap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/bresenham_walk.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kShadeTarget = 1;
constexpr int32_t kStripWidth = 24;
constexpr uint32_t kNotJoined = 0x80000000u;

const char* SweepVariable(bool ofY) { return ofY ? "y" : "x"; }

// The outside codes across the sweep: the edge the curve leaves by.
uint32_t LowEdgeCode(bool ofY) { return ofY ? kOutsideLeft : kOutsideBelow; }
uint32_t HighEdgeCode(bool ofY) { return ofY ? kOutsideRight : kOutsideAbove; }

}  // namespace

void* CurveAllocate(uint32_t size) { return std::malloc(size); }

bool IsUndefinedSampleCode(uint32_t code) {
  return code == 3 || (code >= 14 && code <= 18) || code == 27 || code == 53;
}

bool TreeHoldsOpcode(const CasAppNode* tree, uint8_t opcode) {
  if (tree == nullptr) return false;
  std::vector<const CasAppNode*> stack{tree};
  while (!stack.empty()) {
    const CasAppNode* node = stack.back();
    stack.pop_back();
    if (node->opcode == opcode) return true;
    // Operators: the first argument in the payload, the others in the cells.
    if (node->opcode <= kOpString) continue;
    if (node->payload != nullptr) stack.push_back(static_cast<const CasAppNode*>(node->payload));
    for (const CasAppCell* cell = node->rest; cell != nullptr; cell = cell->next)
      if (cell->item != nullptr) stack.push_back(cell->item);
  }
  return false;
}

bool GraphPlotEngine::RecordingOn() const {
  if ((drawingFlags_ & kDrawMeasuring) != 0) return false;
  if (point_ == nullptr) return true;
  const uint32_t c = point_->command;
  return !(c == 3007 || (c >= 3069 && c <= 3071) || (c >= 3213 && c <= 3218));
}

uint32_t GraphPlotEngine::PrepareSweepCurves(std::vector<SweepCurve>& curves, uint32_t kindFlag, int32_t only,
                                             uint32_t excludeMask, uint32_t roomPerCurve) {
  const bool ofT = kindFlag == kGraphInT;
  for (int32_t i = 0; i < graphCount_; ++i) {
    PlotGraphRecord* g = graphs_[i].get();
    if ((only >= 0 && i != only) || (g->typeFlags & kindFlag) == 0 || (g->typeFlags & excludeMask) != 0) continue;
    const bool parametric = ofT && (g->typeFlags & kGraphParametric) != 0;
    const char* variable = ofT ? (parametric ? "t" : "\xED\x6E") : SweepVariable(kindFlag == kGraphFunctionOfY);
    int32_t status = 0;
    CurveImagePtr image(CasParseFunctionText(g->text.c_str(), CurveAllocate, &status));
    CurveImagePtr second;
    if (image != nullptr && parametric) second.reset(CasParseFunctionText(g->second.c_str(), CurveAllocate, &status));
    if (image == nullptr || (parametric && second == nullptr)) {
      CasHeapReset();
      return status != 0 ? static_cast<uint32_t>(status) : 4u;
    }
    // A list result gives one curve per element, each in its own colour. A
    // table's graph keeps its count, the table's rows its cursor steps on.
    const bool table = (g->typeFlags & kGraphTable) != 0;
    uint32_t count = 1;
    if (!table && (g->typeFlags & kGraphListDefined) != 0 && g->count > 0) {
      count = static_cast<uint32_t>(g->count);
    } else {
      uint32_t n = 0;
      if (CasCountListResult(image.get(), variable, &n) == 0 && n > 1) count = n;
      if (parametric && n <= 1 && CasCountListResult(second.get(), variable, &n) == 0 && n > 1) count = n;
    }
    if (count > 1) g->typeFlags |= kGraphListDefined;
    if (!table) g->count = static_cast<int32_t>(count);
    CountShadedGraph(i);
    if ((g->typeFlags & kGraphInequality) != 0 && window_ != nullptr && window_->BitmapWindow() != nullptr)
      window_->BitmapWindow()->SetShown(GraphBitmapWindow::kShown1, true);
    const int32_t shadeIndex = static_cast<int32_t>(shadingCounter_);
    const uint32_t firstEntry = poolCursor_;
    for (uint32_t e = 1; e <= count; ++e) {
      SweepCurve curve;
      curve.graph = i;
      curve.element = count > 1 ? e : 0;
      curve.colour = count > 1 ? ChooseCurveColour(i, static_cast<int32_t>(e)) : g->colour;
      curve.style = g->lineStyle;
      curve.flags = g->typeFlags;
      curve.shadeIndex = (g->typeFlags & kGraphInequality) != 0 ? shadeIndex : 0;
      if (e == count) {
        curve.image = std::move(image);
        curve.second = std::move(second);
      } else {
        // Each element has an image of its own.
        curve.image.reset(CasParseFunctionText(g->text.c_str(), CurveAllocate, &status));
        if (parametric) curve.second.reset(CasParseFunctionText(g->second.c_str(), CurveAllocate, &status));
        if (curve.image == nullptr || (parametric && curve.second == nullptr)) {
          CasHeapReset();
          return status != 0 ? static_cast<uint32_t>(status) : 4u;
        }
      }
      if (!ofT) {
        // Asked once a plot: where a join would cross a pole or a step.
        curve.singular.reset(CasSingularPointsOfImage(curve.image.get(), variable, curve.element));
        curve.steps.reset(CasIntegerPartsOfImage(curve.image.get(), variable, curve.element));
        curve.constn = TreeHoldsOpcode(curve.singular.get(), kOpConstn);
      }
      if (RecordingOn() && roomPerCurve > 0)
        if (uint32_t code = ReservePointRoom(&curve.room, roomPerCurve)) {
          CasHeapReset();
          return code;
        }
      curves.push_back(std::move(curve));
    }
    g->pointFirst = firstEntry;
    g->pointCapacity = static_cast<int32_t>(poolCursor_ - firstEntry);
    g->pointCurves = static_cast<int32_t>(count);
    // The images and trees are our own copies; what the kernel left on the
    // algebra heap goes.
    CasHeapReset();
  }
  return 0;
}

uint32_t GraphPlotEngine::SampleCurve(const SweepCurve& curve, bool ofY, int32_t along, int32_t* across,
                                      uint32_t* code, OBCD* value) {
  if (ofY) PixelToWorldY(value, static_cast<uint16_t>(along));
  else PixelToWorldX(value, static_cast<uint16_t>(along));
  CasNumberRecord result{};
  result.re = *value;
  const uint32_t status = CasEvaluateFunctionAt(curve.image.get(), SweepVariable(ofY), &result, 0, curve.element);
  *across = 0;
  *code = ofY ? kOutsideXNotFinite : kOutsideYNotFinite;
  if (status != 0 && !IsUndefinedSampleCode(status)) return status;
  if (status == 0 && BcdClassify(&result.re) == kBcdClassFinite)
    *code = ofY ? WorldToPixelX(across, result.re) : WorldToPixelY(across, result.re);
  if ((drawingFlags_ & kDrawMeasuring) != 0 && status == 0) {
    if (ofY) TrackPointRange(result.re, *value, *code == kOutsideXNotFinite ? 0x2000 : 0);
    else TrackPointRange(*value, result.re, *code == kOutsideYNotFinite ? 0x1000 : 0);
  }
  return 0;
}

bool GraphPlotEngine::DiscontinuityBetween(const SweepCurve& curve, bool ofY, const OBCD& a, const OBCD& b,
                                           int32_t delta) const {
  // The integer-parameter families of poles are asked about only where the
  // curve turns, or on the first segment.
  const bool turned = (delta > 0 && curve.lastDelta < 0) || (delta < 0 && curve.lastDelta > 0);
  if (curve.singular != nullptr && (!curve.constn || turned || curve.firstSegment) &&
      CasSolutionInRange(curve.singular.get(), a, b) != 0)
    return true;
  return curve.steps != nullptr && CasIntegerPartJumps(curve.steps.get(), SweepVariable(ofY), a, b) != 0;
}

// The shading of one column (row) of a curve: the integral region, and the
// inequality shading between the curve
// and the edge of its side, or the whole line when the curve lies outside
// beyond the other side. With setup byte 33 = 0 the first inequality shades
// its side and every later one paints its other side white, so that only
// the common region stays; otherwise the k-th one hatches its side in style
// 9 + k (14 from the fifth on).
void GraphPlotEngine::ShadeLine(const SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code) {
  if ((curve.flags & kGraphRegionShading) != 0 && !ofY) {
    OBCD x{};
    PixelToWorldX(&x, static_cast<uint16_t>(along));
    ShadeRegionColumn(curve, along, across, code, x);
  }
  if ((curve.flags & kGraphInequality) == 0 || (drawingFlags_ & kDrawMeasuring) != 0) return;
  const bool intersection = shell::GetSetupFlag(33) == 0;
  bool high = (curve.flags & kGraphShadeAbove) != 0;  // above, or right of the curve
  int32_t style = 0;
  uint16_t colour = curve.colour;
  if (intersection) {
    if (curve.shadeIndex >= 2) {
      high = !high;
      style = 16;
      colour = kGraphWhite;
    } else {
      style = 15;
    }
  } else {
    style = curve.shadeIndex <= 4 ? 9 + curve.shadeIndex : 14;
  }
  const int32_t lowEnd = ofY ? area_.left : area_.bottom;
  const int32_t highEnd = ofY ? area_.right : area_.top;
  int32_t from = 0, to = 0;
  if (code == kOutsideNone) {
    from = across;
    to = high ? highEnd : lowEnd;
  } else if ((code == LowEdgeCode(ofY) && high) || (code == HighEdgeCode(ofY) && !high)) {
    from = lowEnd;
    to = highEnd;
  } else {
    return;
  }
  const uint32_t target = drawTarget_;
  const uint16_t flags = drawingFlags_, overlay = overlayFlags_;
  const int32_t dots = dotCounter_;  // the curve's dashes go on undisturbed
  drawTarget_ = kShadeTarget;
  if (colour == kGraphWhite) overlayFlags_ |= kDrawNoEcho;
  if (ofY) PlotStyledRunH(from, to, along, style, colour);
  else PlotStyledRunV(along, from, to, style, colour);
  drawTarget_ = target;
  drawingFlags_ = flags;
  overlayFlags_ = overlay;
  dotCounter_ = dots;
}

// The integral region of a column: from the curve to the row of y = 0, or,
// for the area between two graphs, to the other graph of the pair (the
// first of the pair shades, the second only draws), clipped to the plot
// area, inside the record's x range.
void GraphPlotEngine::ShadeRegionColumn(const SweepCurve& curve, int32_t column, int32_t row, uint32_t code,
                                        const OBCD& x) {
  const PlotGraphRecord* g = Graph(curve.graph);
  if (g == nullptr || (curve.flags & kGraphRegionShading) == 0 || (drawingFlags_ & kDrawMeasuring) != 0) return;
  if (ObcdLess(x, g->rangeLow) || ObcdGreater(x, g->rangeHigh)) return;
  OBCD edge = ObcdZero();
  if ((curve.flags & kGraphBetweenGraphs) != 0) {
    const PlotGraphRecord* partner = nullptr;
    for (int32_t i = 0; i < graphCount_ && partner == nullptr; ++i) {
      if (i == curve.graph || (graphs_[i]->typeFlags & kGraphBetweenGraphs) == 0) continue;
      if (i < curve.graph) return;  // the pair's first graph shades
      partner = graphs_[i].get();
    }
    if (partner != nullptr &&
        (EvaluateGraphText(partner->text, "x", x, 0, &edge) != 0 || BcdClassify(&edge) != kBcdClassFinite))
      return;
  }
  int32_t axisRow = 0;
  const uint32_t axisCode = WorldToPixelY(&axisRow, edge);
  if (axisCode == kOutsideAbove) axisRow = area_.top;
  else if (axisCode == kOutsideBelow) axisRow = area_.bottom;
  else if (axisCode != kOutsideNone) return;
  if (code == kOutsideAbove) row = area_.top;
  else if (code == kOutsideBelow) row = area_.bottom;
  else if (code != kOutsideNone) return;
  PlotStyledRunV(column, row, axisRow, 20, curve.colour);
}

// The Bresenham walk from the previous sample to the current one (the first
// pixel excluded) in the curve's style, each new column (row) shaded.
void GraphPlotEngine::JoinSweepPixels(SweepCurve& curve, bool ofY, int32_t along0, int32_t across0, int32_t along1,
                                      int32_t across1) {
  int32_t shaded = along0;
  const bool draw = curve.style != kNoCurveStyle;
  WalkBresenham(along0, across0, along1, across1, [&](int32_t a, int32_t c) {
    if (draw) {
      if (ofY) PlotStyledPoint(c, a, curve.style, curve.colour);
      else PlotStyledPoint(a, c, curve.style, curve.colour);
    }
    if (a != shaded) {
      ShadeLine(curve, ofY, a, c, kOutsideNone);
      shaded = a;
    }
    return true;
  });
}

// Joins the previous sample of a curve to the current one by their outside
// codes: inside to inside directly, across an edge by a run to the edge,
// nothing where either is not finite or both lie outside; the lines crossed
// are shaded for inequalities.
void GraphPlotEngine::ConnectSweepSamples(SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code) {
  const uint32_t low = LowEdgeCode(ofY), high = HighEdgeCode(ofY);
  const int32_t lowEnd = ofY ? area_.left : area_.bottom, highEnd = ofY ? area_.right : area_.top;
  const bool draw = curve.style != kNoCurveStyle;
  auto run = [&](int32_t a, int32_t from, int32_t to) {
    if (!draw) return;
    if (ofY) PlotStyledRunH(from, to, a, curve.style, curve.colour);
    else PlotStyledRunV(a, from, to, curve.style, curve.colour);
  };
  if (code == kOutsideNone && curve.code == kOutsideNone) {
    JoinSweepPixels(curve, ofY, curve.along, curve.across, along, across);
    return;
  }
  if (code == kOutsideNone) {
    if (curve.code == low) run(along, lowEnd, across);
    else if (curve.code == high) run(along, highEnd, across);
    else if (draw) {
      if (ofY) PlotStyledPoint(across, along, curve.style, curve.colour);
      else PlotStyledPoint(along, across, curve.style, curve.colour);
    }
  } else if (curve.code == kOutsideNone) {
    if (code == low) run(curve.along, curve.across, lowEnd);
    else if (code == high) run(curve.along, curve.across, highEnd);
  }
  const int32_t step = along > curve.along ? 1 : -1;
  for (int32_t a = curve.along + step; a != along + step; a += step) ShadeLine(curve, ofY, a, across, code);
}

// One sample of one curve: drawn, joined to the previous one and shaded,
// recorded; it becomes the previous sample.
uint32_t GraphPlotEngine::PlotSample(SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code,
                                     const OBCD& value, bool first) {
  const int32_t column = ofY ? across : along, row = ofY ? along : across;
  const bool connect = (axisFlags_ & kAxisConnect) != 0 || (curve.flags & kGraphAlwaysConnect) != 0;
  const bool shaded = (curve.flags & (kGraphInequality | kGraphRegionShading)) != 0;
  const bool drawCurve = curve.style != kNoCurveStyle;
  bool broken = false;
  if ((drawingFlags_ & kDrawMeasuring) == 0) {
    if (first) {
      if (code == kOutsideNone && drawCurve)
        PlotStyledPoint(column, row, connect || shaded ? curve.style : 0, curve.colour);
      ShadeLine(curve, ofY, along, across, code);
    } else if (!connect && !shaded) {
      if (code == kOutsideNone && drawCurve) PlotStyledPoint(column, row, 0, curve.colour);
    } else if (code == kOutsideNone && curve.code == kOutsideNone &&
               DiscontinuityBetween(curve, ofY, curve.value, value, across - curve.across)) {
      // A pole or a jump between the samples: the pen is lifted.
      if (drawCurve) PlotStyledPoint(column, row, curve.style, curve.colour);
      broken = true;
    } else {
      ConnectSweepSamples(curve, ofY, along, across, code);
    }
    if ((axisFlags_ & kAxisLeadingCursor) != 0 && (overlayFlags_ & 0x20) == 0) {
      if (code == kOutsideNone) PlaceLeadingCursor(column, row, curve.colour);
      else RemoveLeadingCursor();
    }
  }
  if (RecordingOn() && curve.room.size > 0) {
    const uint32_t c = broken ? (code | kNotJoined) : code;
    if (uint32_t status = AppendPointIfNew(curve.room, column, row, c)) return status;
  }
  if (!first && code == kOutsideNone && curve.code == kOutsideNone) {
    if (across != curve.across) curve.lastDelta = across - curve.across;
    curve.firstSegment = false;
  }
  curve.along = along;
  curve.across = across;
  curve.code = code;
  curve.value = value;
  return 0;
}

uint32_t GraphPlotEngine::SweepFunctions(bool ofY, int32_t only, uint32_t excludeMask) {
  // Columns left to right, or rows bottom to top; a strip of 25 columns at
  // one edge after a sideways scroll.
  int32_t start = ofY ? area_.bottom : area_.left, end = ofY ? area_.top : area_.right;
  if (!ofY && (drawingFlags_ & kDrawStrip) != 0) {
    if ((drawingFlags_ & kDrawStripRight) != 0) start = std::max<int32_t>(area_.left, area_.right - kStripWidth);
    else end = std::min<int32_t>(area_.right, area_.left + kStripWidth);
  }
  const int32_t direction = ofY ? -1 : 1;
  const uint32_t lines = static_cast<uint32_t>(std::abs(end - start) + 1);
  std::vector<SweepCurve> curves;
  if (uint32_t code = PrepareSweepCurves(curves, ofY ? kGraphFunctionOfY : kGraphFunctionOfX, only, excludeMask,
                                         lines * 2 + 2))
    return code;
  if (curves.empty()) return 0;
  uint32_t result = 0;
  if (silentLine_ && !ofY && (axisFlags_ & (kAxisXLog | kAxisYLog)) == 0) {
    int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    bool found0 = false, found1 = false;
    // A start among the first five columns, an end among the last five.
    for (int32_t i = 0; i < 5 && !found0; ++i) {
      uint32_t code = 0;
      OBCD value{};
      if ((result = SampleCurve(curves[0], false, start + i, &r0, &code, &value)) != 0) return result;
      if (code == kOutsideNone) found0 = true, c0 = start + i;
    }
    for (int32_t i = 0; i < 5 && !found1; ++i) {
      uint32_t code = 0;
      OBCD value{};
      if ((result = SampleCurve(curves[0], false, end - i, &r1, &code, &value)) != 0) return result;
      if (code == kOutsideNone) found1 = true, c1 = end - i;
    }
    CasHeapReset();
    if (found0 && found1 && std::abs(r1 - r0) < 32768) {
      DrawSilentLine(c0, r0, c1, r1, curves[0].colour);
      return 0;
    }
    // A line that leaves the area near an edge is swept as a curve, in the
    // same overlay: the line drawn before is cleared away all the same.
    ClearSilentLineOverlay();
  }
  auto finish = [&](uint32_t code) {
    for (SweepCurve& curve : curves) CloseRoom(curve.room);
    RemoveLeadingCursor();
    CasHeapReset();
    return code;
  };
  for (SweepCurve& curve : curves) {
    int32_t across = 0;
    uint32_t code = 0;
    OBCD value{};
    if ((result = SampleCurve(curve, ofY, start, &across, &code, &value)) != 0) return finish(result);
    if ((result = PlotSample(curve, ofY, start, across, code, value, true)) != 0) return finish(result);
  }
  const bool connect = (axisFlags_ & kAxisConnect) != 0 && (drawingFlags_ & kDrawMeasuring) == 0;
  const int32_t step = connect ? 3 : 1;
  for (int32_t along = start; along != end;) {
    int32_t next = along + step * direction;
    if ((next - end) * direction > 0) next = end;
    for (SweepCurve& curve : curves) {
      int32_t across = 0;
      uint32_t code = 0;
      OBCD value{};
      if ((result = SampleCurve(curve, ofY, next, &across, &code, &value)) != 0) return finish(result);
      bool refine = false;
      if (std::abs(next - along) > 1) {
        if (!IsSameOutsideCode(curve.code, code)) refine = true;
        else if (code == kOutsideNone)
          refine = DiscontinuityBetween(curve, ofY, curve.value, value, across - curve.across);
      }
      if (refine) {
        // Every line of the step sampled one by one.
        for (int32_t a = along + direction; a != next; a += direction) {
          int32_t across1 = 0;
          uint32_t code1 = 0;
          OBCD value1{};
          if ((result = SampleCurve(curve, ofY, a, &across1, &code1, &value1)) != 0) return finish(result);
          if ((result = PlotSample(curve, ofY, a, across1, code1, value1, false)) != 0) return finish(result);
        }
      }
      if ((result = PlotSample(curve, ofY, next, across, code, value, false)) != 0) return finish(result);
    }
    along = next;
  }
  return finish(0);
}

uint32_t GraphPlotEngine::PlotFunctionsOfX(uint16_t, uint32_t excludeMask) {
  return SweepFunctions(false, -1, excludeMask);
}

uint32_t GraphPlotEngine::PlotFunctionsOfY(uint32_t excludeMask, uint16_t) {
  return SweepFunctions(true, -1, excludeMask);
}

uint32_t GraphPlotEngine::PlotYFunction(int32_t graph) { return SweepFunctions(false, graph, 0); }

uint32_t GraphPlotEngine::PlotXFunction(int32_t graph) { return SweepFunctions(true, graph, 0); }

void GraphPlotEngine::ClearSilentLineOverlay() {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  const bool second = point_ != nullptr && (point_->command == 3230 || point_->command == 3231);
  if (bitmap == nullptr || second) return;
  if (PegBitmap* overlay = bitmap->LayerBitmap(GraphBitmapWindow::kLayer3))
    for (int32_t row = 0; row < GraphLayerHeight(); ++row)
      for (int32_t column = 0; column < GraphLayerWidth(); ++column)
        WriteLayerPixel(column, row, overlay->data, kGraphWhite);
}

// The straight line of a silent plot: three pixels thick (nine parallel
// lines) in the trace overlay, which is cleared first (the second overlay,
// for the differential-calculus commands, is not), then shown.
void GraphPlotEngine::DrawSilentLine(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint16_t colour) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  ClearSilentLineOverlay();
  const uint32_t target = drawTarget_;
  drawTarget_ = 3;
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) {
      PlotPixel(c0 + dx, r0 + dy, colour);
      JoinLine(c0 + dx, r0 + dy, c1 + dx, r1 + dy, colour);
    }
  drawTarget_ = target;
  bitmap->Invalidate();
  bitmap->Draw();
}
