// The blinking of a selected graph: its recorded points drawn again in the
// blink colour into layer 5, and the blink layer filled from it or made
// white in turn on a timer.
#include <cstring>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/overlays/graph_overlays.h"

namespace {

// Redraws the recorded points of one or two selected curves in a contrasting colour into layer 5,
// then lets a timer copy that layer over the blink layer or whiten it in turn. ShowBlink makes the
// overlay, whose constructor clears layer 5 and has the engine draw into it once; later ticks just
// move bytes. The overlay borrows the window and the engine, so RemoveBlink detaches it before the
// slot gives it up.
constexpr uint32_t kNotJoinedBit = 0x80000000u;
constexpr uint32_t kBlinkTarget = 5;

size_t LayerByteCount() { return size_t(GraphLayerWidth()) * GraphLayerHeight() * 2; }

}  // namespace

uint16_t BlinkColourOf(uint16_t colour) {
  // The complement of 0x0000 would be 0xFFFF, the white that the blink layer is cleared to, and
  // would not show. Otherwise the bits are flipped: 0xF800 becomes 0x07FF.
  return colour == kGraphBlack || colour == kGraphBlue ? uint16_t{kGraphYellow} : static_cast<uint16_t>(~colour);
}

bool GraphPlotEngine::RedrawRun(int32_t graph, int32_t run, uint16_t colour) {
  const PlotGraphRecord* g = Graph(graph);
  // Runs count from 1, and a graph with no curve count is taken as having one curve, so only run 1
  // passes for it.
  if (g == nullptr || g->pointCapacity <= 0 || run < 1 || run > (g->pointCurves > 0 ? g->pointCurves : 1)) return false;
  // Each curve of the graph has an equal room of the graph's entries.
  const int32_t curves = g->pointCurves > 0 ? g->pointCurves : 1;
  // With a capacity of 600 and 3 curves the room is 200, and run 2 starts 200 entries after
  // pointFirst. A remainder of the division belongs to no run.
  const uint32_t room = static_cast<uint32_t>(g->pointCapacity / curves);
  const uint32_t first = g->pointFirst + room * static_cast<uint32_t>(run - 1);
  // The engine's drawing state is borrowed for this pass. Everything saved here is put back after
  // the loop, so the loop must be left by break and not by return.
  const uint32_t target = drawTarget_;
  const uint16_t drawing = drawingFlags_, overlay = overlayFlags_;
  const uint8_t blink = blinkDrawing_;
  const PlotArea area = area_;
  SetPlotArea(true);
  drawTarget_ = kBlinkTarget;
  overlayFlags_ |= 0x20;
  blinkDrawing_ = 1;
  const bool connect = (axisFlags_ & kAxisConnect) != 0 || (g->typeFlags & kGraphAlwaysConnect) != 0;
  const bool statistics = (g->typeFlags & kGraphStatistics) != 0;
  bool havePrevious = false;
  RecordedPoint previous;
  for (uint32_t e = first; e < first + room; ++e) {
    RecordedPoint p;
    if (!ReadRecordedPoint(e, &p)) break;
    if (p.separator != 0) {
      havePrevious = false;
      continue;
    }
    // The not-joined bit is masked off first, so a point that merely starts a new stroke still
    // counts as inside.
    const bool inside = (p.code & ~kNotJoinedBit) == kOutsideNone;
    if (!inside) {
      havePrevious = false;
      continue;
    }
    // A line needs an inside point directly before this one. Of three joinable points in a row,
    // the first is drawn alone and the next two as lines from their predecessors.
    const bool joined = connect && havePrevious && (p.code & kNotJoinedBit) == 0;
    if (joined) DrawLine(previous.column, previous.row, p.column, p.row, colour, 0);
    else if (statistics) PlotStatMark(p.column, p.row, static_cast<uint16_t>(g->markStyle), colour);
    else PlotPixel(p.column, p.row, colour);
    previous = p;
    havePrevious = true;
  }
  area_ = area;
  drawTarget_ = target;
  drawingFlags_ = drawing;
  overlayFlags_ = overlay;
  blinkDrawing_ = blink;
  return true;
}

GraphBlink::GraphBlink(const PegRect& rect, GraphWindow* window, GraphPlotEngine* engine,
                       const GraphBlinkSelection& first, const GraphBlinkSelection& second)
    : GraphOverlay(rect), window_(window), engine_(engine) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  // Cleared once before the loop, because both selections are drawn into the same layer and the
  // second must not wipe the first.
  if (bitmap != nullptr) bitmap->ClearLayer(GraphBitmapWindow::kLayer5);
  for (const GraphBlinkSelection* s : {&first, &second}) {
    if (s->graph < 0 || engine_ == nullptr || engine_->Graph(s->graph) == nullptr) continue;
    colour_ = BlinkColourOf(engine_->ChooseCurveColour(s->graph, s->curve));
    engine_->RedrawRun(s->graph, s->curve, colour_);
  }
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(this, kGraphBlinkTimer, kGraphCursorBlinkTicks, static_cast<int32_t>(kGraphCursorBlinkTicks));
}

GraphBlink::~GraphBlink() {
  // After Detach the window pointer is null and this does nothing, so a late deletion does not
  // touch the window.
  FillBlinkLayer(false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kGraphBlinkTimer);
}

void GraphBlink::Detach() {
  // Must come before the pointers are dropped, since the layer is reached through window_.
  FillBlinkLayer(false);
  window_ = nullptr;
  engine_ = nullptr;
}

void GraphBlink::FillBlinkLayer(bool fromLayer5) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  uint8_t* blink = bitmap != nullptr ? bitmap->LayerBytes(GraphBitmapWindow::kLayerBlink) : nullptr;
  if (blink == nullptr) return;
  const uint8_t* layer5 = bitmap->LayerBytes(GraphBitmapWindow::kLayer5);
  // Without layer 5 the blink layer is whitened even when a copy was asked for.
  if (fromLayer5 && layer5 != nullptr) std::memcpy(blink, layer5, LayerByteCount());
  else std::memset(blink, 0xFF, LayerByteCount());
}

int32_t GraphBlink::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgTimer) return PegThing::HandleMessage(message);
  if (message.iData == kGraphBlinkTimer && parent != nullptr && parent->IsVisible()) {
    // The phase starts true, so the first tick shows the curve and the second hides it.
    FillBlinkLayer(phase_);
    phase_ = !phase_;
    if (window_ != nullptr) {
      if (PegScreen* screen = PegGetScreen()) screen->Invalidate(window_->outer);
      window_->PostRedraw();
    }
  }
  return 0;
}

void GraphPlotEngine::ShowBlink(int32_t graph, int32_t curve, int32_t secondGraph, int32_t secondCurve) {
  GraphBitmapWindow* bitmap = window_ != nullptr ? window_->BitmapWindow() : nullptr;
  if (bitmap == nullptr) return;
  // The slot holds one blink, so an earlier one goes first; its removal also switches the blink
  // layer off, which is why the layer is shown last.
  RemoveBlink();
  GraphBlinkSelection first{graph, curve}, second{secondGraph, secondCurve};
  auto* blink = new GraphBlink(bitmap->outer, window_, this, first, second);
  window_->SetOverlay(GraphWindow::kOverlayBlink, blink);
  bitmap->AddChild(blink, false);
  bitmap->SetShown(GraphBitmapWindow::kShownBlink, true);
}

void GraphPlotEngine::RemoveBlink() {
  // The blink layer is made white now, while the window is whole: removed
  // while handlers run, the blink is deleted later through the queue, when
  // its graph window may be gone.
  if (window_ != nullptr)
    if (auto* blink = dynamic_cast<GraphBlink*>(window_->Overlay(GraphWindow::kOverlayBlink))) blink->Detach();
  RemoveOverlay(GraphWindow::kOverlayBlink);
  if (window_ != nullptr && window_->BitmapWindow() != nullptr)
    window_->BitmapWindow()->SetShown(GraphBitmapWindow::kShownBlink, false);
}
