// GeomWindow: construction, drawing with the kept picture, the zoom steps
// with their precision and span limits, view rectangles and scrolling, the
// graph operations, commands, keys and messages.
#include "plot/framework/geom_window.h"

#include "framework/documents/app_state_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window_modes.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

namespace {

constexpr int32_t kScrollStep = 20;
// Bounds the zoom-out loop in WindowKey.
constexpr int kMostZoomOutSteps = 1000;

const OBCD& ZoomLimit() {
  static const OBCD limit = PlotDecimal("100000");
  return limit;
}

// The zoom-in step's precision test: more than ten decades between a y end
// and the new span leave too few digits. An end of exactly 0 has no
// logarithm and passes.
bool LosesPrecision(const OBCD& end, const OBCD& spanLog) {
  // An end of 1e7 with a span of 1e-4 has logarithms 7 and -4, 11 apart, and fails; an end of 1e5
  // is 9 apart and passes.
  if (ObcdIsZero(end)) return false;
  static const OBCD ten = ObcdFromInt(10);
  return ObcdGreater(ObcdAbs(ObcdMinus(ObcdLog10(ObcdAbs(end)), spanLog)), ten) != 0;
}

// Strictly between 0.00005 and 1000000.
bool SpanAccepted(const OBCD& span) {
  static const OBCD low = PlotDecimal("0.00005"), high = PlotDecimal("1000000");
  return ObcdGreater(span, low) && ObcdLess(span, high);
}

}  // namespace

// The home range of 0 to 1 is a placeholder until SetGraph takes the graph's own parameter range.
GeomWindow::GeomWindow(const PegRect& rect, bool equalScales, uint32_t data)
    : TZWindowWithPMode(rect, 0, kTZColourDefault, 0), homeRange(ObcdZero(), ObcdFromInt(1)), ownerData(data) {
  worldWindow = new TZWorldWindow(this, OBCDRect(ObcdFromInt(-10), ObcdFromInt(-10), ObcdFromInt(10), ObcdFromInt(10)),
                                  equalScales);
  SetTextShadow(0);
  SetZoomBoxMode();
}

GeomWindow::~GeomWindow() {
  delete worldWindow;
  worldWindow = nullptr;
  delete graph;
  graph = nullptr;
  pendingMode.Release();
  currentMode.Release();
}

// Takes ownership of g and deletes the graph held before, unless it is the same object. Passing
// null leaves the window without a graph and keeps the last home range.
void GeomWindow::SetGraph(Graph* g) {
  if (g != graph) delete graph;
  graph = g;
  if (graph != nullptr) homeRange = graph->GetParameterRange();
}

// Drops the kept picture, so the next Draw runs the graph in full. InvalidateClient is the other
// half: it marks the screen area and leaves the kept picture alone.
void GeomWindow::Invalidate() {
  needsRedraw = 1;
  backgroundCapture.valid = 0;
}

void GeomWindow::InvalidateClient() {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
}

void GeomWindow::Redraw() {
  if (IsVisible()) InvalidateClient();
  Invalidate();
  if (IsVisible()) Draw();
}

// Draws the graph in full or puts back the kept picture, then the children, and queues
// kMsgGeomDrawn. The graph's drawing state is reset before and after, and the first reset happens
// even when the window is not visible.
void GeomWindow::Draw() {
  if (graph != nullptr) {
    graph->SetBackgroundDrawn(0);
    graph->Reserved15(0);
  }
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  DrawFrame(true);
  if (graph != nullptr && worldWindow != nullptr) {
    // Restoring is tried only when no redraw is pending; when it fails, the graph is drawn.
    if (needsRedraw != 0 || !RestoreBackground()) {
      // Cleared first so that a request found after the drawing comes from that drawing.
      worldWindow->redrawRequested = 0;
      graph->Draw(*worldWindow);
      ++fullDrawings_;
      // The graph asked for a second pass (a coarse walk it did not trust):
      // the canvas is cleared again, so the background is drawn again too.
      if (worldWindow->redrawRequested != 0) {
        graph->SetBackgroundDrawn(0);
        graph->Draw(*worldWindow);
      }
      // The reference holds the mode while it draws. Its feedback comes before the capture and so
      // becomes part of the kept picture.
      TZWModeRef hold(currentMode);
      if (hold.Get() != nullptr) hold->DrawFeedback();
      CaptureBackground();
    }
    // Runs after a restore as well as after a full drawing, and after the capture, so nothing it
    // draws enters the kept picture.
    graph->Reserved12(*worldWindow);
  }
  DrawChildren();
  if (screen != nullptr) screen->EndDraw();
  if (graph != nullptr) {
    graph->SetBackgroundDrawn(0);
    graph->Reserved15(0);
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushOrUpdate(PegMessage(kMsgGeomDrawn, parent, this));
}

bool GeomWindow::CaptureBackground() {
  if (!IsVisible() || IsCovered() || worldWindow == nullptr) return false;
  worldWindow->CaptureCanvas(&backgroundCapture);
  capturedRect = client;
  // Cleared only once a picture has been captured. A window that is covered after an Invalidate
  // therefore keeps drawing in full.
  needsRedraw = 0;
  return true;
}

bool GeomWindow::RestoreBackground() {
  if (backgroundCapture.valid == 0 || worldWindow == nullptr) return false;
  // A kept picture fits only a client area of the same size; a change of position is handled
  // below.
  if (client.right - client.left != capturedRect.right - capturedRect.left ||
      client.bottom - client.top != capturedRect.bottom - capturedRect.top)
    return false;
  // Only moved: the picture moves with the client area.
  const int dx = client.left - capturedRect.left, dy = client.top - capturedRect.top;
  // Updated at once, so the next restore measures its shift from here and does not apply this one
  // twice.
  capturedRect = client;
  PegRect& r = backgroundCapture.rect;
  r = PegRect::Make(QVClamp16(r.left + dx), QVClamp16(r.top + dy), QVClamp16(r.right + dx), QVClamp16(r.bottom + dy));
  // The edges are inclusive: left 10 and right 109 make a width of 100.
  backgroundCapture.bitmap.width = static_cast<uint16_t>(r.right - r.left + 1);
  backgroundCapture.bitmap.height = static_cast<uint16_t>(r.bottom - r.top + 1);
  worldWindow->RestoreCanvas(&backgroundCapture, 0);
  return true;
}

void GeomWindow::Resize(const PegRect& rect) {
  TZWindowWithPMode::Resize(rect);
  Invalidate();
}

void GeomWindow::OnResize(const PegRect& r) {
  // A pure move keeps the picture, which RestoreBackground then shifts; only a change of size
  // drops it.
  if (r.right - r.left != outer.right - outer.left || r.bottom - r.top != outer.bottom - outer.top) Invalidate();
  SendResizeMessage(r);
  if (worldWindow == nullptr) return;
  worldWindow->UpdateMapping(0, false);
  if (graph != nullptr) graph->ApplyRangesToWindow(*worldWindow);
}

// Setting 0 shows nothing, 1 the axes, 2 and above the axes with tick labels. The scale grid flag
// is cleared at every setting. Other flags of the graph are kept.
void GeomWindow::ApplyAxesSettingTo(Graph* g) const {
  if (g == nullptr) return;
  uint16_t flags = static_cast<uint16_t>(g->flags & ~(kGraphAxes | kGraphScaleGrid | kGraphTickLabels));
  if (axesSetting >= 1) flags |= kGraphAxes;
  if (axesSetting >= 2) flags |= kGraphTickLabels;
  g->flags = flags;
}

void GeomWindow::CycleAxesSetting() {
  axesSetting = (axesSetting + 1) % 5;
  ApplyAxesSetting();
  InvalidateClient();
  Draw();
}

void GeomWindow::SetZoomBoxMode() { SetMode(new GraphZoomBoxMode(this)); }
void GeomWindow::SetPanMode() { SetMode(new GraphPanMode(this)); }
void GeomWindow::SetAnnotateMode() { SetMode(new GraphAnnotateMode(this)); }

int32_t GeomWindow::ModeKind() {
  TZWModeRef hold;
  TakePendingMode(hold);
  return hold.Get() != nullptr ? hold->Kind() : 0;
}

// A direction of 0 or more zooms out, a negative one zooms in. The new ranges are built in copies,
// so a refused step returns with the graph unchanged and nothing redrawn.
void GeomWindow::Zoom(int32_t direction) {
  if (graph == nullptr) return;
  {
    BcdEngineModeScope builtin;
    // Reset before the redraw, so that WindowKey can read afterwards whether this step's drawing
    // overflowed.
    worldWindow->overflowed = 0;
    OBCDRange x = graph->xRange, y = graph->yRange;
    if (direction >= 0) {
      for (OBCDRange* r : {&x, &y}) {
        r->ScaleAboutCentre(r, ObcdFromInt(2));
        // One end past the limit replaces the whole range, even an off-centre one: 90000 to 99000
        // doubles to 85500 to 103500 and becomes -100000 to 100000.
        if (ObcdLess(r->low, ObcdNegate(ZoomLimit())) || ObcdGreater(r->high, ZoomLimit()))
          *r = OBCDRange(ObcdNegate(ZoomLimit()), ZoomLimit());
      }
    } else {
      x.ScaleAboutCentre(&x, PlotHalf());
      y.ScaleAboutCentre(&y, PlotHalf());
      static const OBCD smallest = PlotDecimal("0.0001");
      // A y span of 0.00015 would halve to 0.000075, so the step is refused. A narrow x span does
      // not refuse the step; it is held at 0.0001 about its centre below.
      if (ObcdLess(y.Width(), smallest)) return;
      const OBCD spanLog = ObcdLog10(y.Width());
      if (LosesPrecision(y.low, spanLog) || LosesPrecision(y.high, spanLog)) return;
      if (ObcdLess(x.Width(), smallest)) {
        static const OBCD half = PlotDecimal("0.00005");
        const OBCD c = ObcdMultiply(ObcdPlus(x.low, x.high), PlotHalf());
        x = OBCDRange(ObcdMinus(c, half), ObcdPlus(c, half));
      }
    }
    graph->xRange = x;
    graph->UpdateScale();
    graph->yRange = y;
    graph->UpdateScale();
  }
  Redraw();
}

// Answers false with the view unchanged when there is no graph or a span is out of bounds. The y
// range shown may differ from the one asked for, since the aspect is matched afterwards.
bool GeomWindow::SetViewRect(const OBCDRect& rect) {
  shell::BusyBegin();
  if (graph == nullptr) return false;
  if (!SpanAccepted(ObcdMinus(rect.xmax, rect.xmin)) || !SpanAccepted(ObcdMinus(rect.ymax, rect.ymin))) return false;
  {
    BcdEngineModeScope builtin;
    OBCDRect r = rect;
    r.NormalizeDigits();
    graph->xRange = OBCDRange(r.xmin, r.xmax);
    graph->UpdateScale();
    graph->yRange = OBCDRange(r.ymin, r.ymax);
    graph->UpdateScale();
    // Without widenOnly just the y range is adjusted, so the x range stays as requested.
    MatchGraphAspect(false);
  }
  Redraw();
  return true;
}

// Brings the graph's height-to-width ratio to that of the world window. With 0.5 for the window
// and 1 for a graph of 20 by 20, widenOnly doubles x to 40, while the other way halves y to 10.
// Under widenOnly the factor is never below 1, so no part of the view is cut off.
void GeomWindow::MatchGraphAspect(bool widenOnly) {
  if (graph == nullptr || worldWindow == nullptr) return;
  const OBCDRect& w = worldWindow->worldRect;
  const OBCD rw = ObcdDivide(ObcdMinus(w.ymax, w.ymin), ObcdMinus(w.xmax, w.xmin));
  const OBCD rg = ObcdDivide(graph->yRange.Width(), graph->xRange.Width());
  // Both ratios serve as divisors, so a zero or a value that is not finite leaves the ranges
  // alone.
  if (!PlotIsFinite(rw) || !PlotIsFinite(rg) || ObcdIsZero(rw) || ObcdIsZero(rg)) return;
  if (widenOnly && ObcdLess(rw, rg))
    graph->xRange.ScaleAboutCentre(&graph->xRange, ObcdDivide(rg, rw));
  else
    graph->yRange.ScaleAboutCentre(&graph->yRange, ObcdDivide(rw, rg));
  graph->UpdateScale();
}

void GeomWindow::ShowScreenRect(const QVRect& r) {
  if (worldWindow == nullptr) return;
  // A copy, because showing the new view may change worldRect, and the old one is needed to go
  // back after an overflow.
  const OBCDRect kept = worldWindow->worldRect;
  worldWindow->overflowed = 0;
  PegScreen* screen = PegGetScreen();
  // The outer drawing bracket spans both the attempt and a possible return to the old view.
  if (screen != nullptr) screen->BeginDraw(this);
  SetViewRect(worldWindow->ScreenRectToWorld(r));
  if (worldWindow->overflowed != 0) {
    worldWindow->overflowed = 0;
    SetViewRect(kept);
  }
  if (screen != nullptr) screen->EndDraw();
}

// Scrolling shows the client rectangle shifted by d pixels, so (0, -20) brings in what lies above
// the present view.
void GeomWindow::ScrollBy(const QVPoint& d) {
  QVRect moved(client.left, client.top, client.right, client.bottom);
  moved.Offset(d.Packed());
  shell::BusyBegin();
  ShowScreenRect(moved);
}

void GeomWindow::RestoreHomeView() {
  if (graph == nullptr) return;
  // The parameter range must be back before the fit, which works on the curve it describes. The
  // aspect is then matched by widening only, so the fitted curve stays in view.
  graph->SetParameterRange(homeRange);
  graph->FitToCurve();
  MatchGraphAspect(true);
  Redraw();
}

void GeomWindow::ToggleMarkedPoint() {
  if (graph == nullptr) return;
  graph->flags ^= kGraphShowMark;
  Redraw();
}

void GeomWindow::CycleMarkStyle() {
  // Any style other than tangent with equation switches to that one, so the first call settles on
  // one of the two.
  if (graph == nullptr) return;
  const int32_t style = graph->MarkStyle() == kMarkTangentWithEquation ? kMarkPointWithCoordinates
                                                                        : kMarkTangentWithEquation;
  graph->flags = static_cast<uint16_t>((graph->flags & ~kGraphMarkStyleMask) | (style << 7));
  Redraw();
}

void GeomWindow::MarkExtremum(int32_t kind) {
  if (graph == nullptr) return;
  OBCD t = ObcdZero();
  // Only code 2 is a found extremum. Otherwise the mark flag is cleared, so an earlier point does
  // not pass for the answer.
  if (graph->FindExtremum(kind, t) == 2) graph->MarkPointAt(t);
  else graph->flags = static_cast<uint16_t>(graph->flags & ~kGraphHasMark);
  Redraw();
}

void GeomWindow::MarkRoot() {
  if (graph == nullptr) return;
  OBCD t = ObcdZero();
  if (graph->FindRoot(t) == 2) graph->MarkPointAt(t);
  else graph->flags = static_cast<uint16_t>(graph->flags & ~kGraphHasMark);
  Redraw();
}

void GeomWindow::NotifyViewChanged() {
  if (parent == nullptr) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgViewChanged, parent, this));
}

// Answers 1 for a command it carried out, even when there was no graph to act on, and 0 for a code
// it does not know.
int32_t GeomWindow::OnCommand(TZEvent* event) {
  switch (event->data) {
    case kGeomZoomIn: Zoom(-1); break;
    case kGeomZoomOut: Zoom(1); break;
    case kGeomZoomBoxMode: SetZoomBoxMode(); break;
    case kGeomToggleMark: ToggleMarkedPoint(); break;
    case kGeomCycleAxes: CycleAxesSetting(); break;
    case kGeomCycleMarkStyle: CycleMarkStyle(); break;
    case kGeomMarkMaximum: MarkExtremum(1); break;
    case kGeomMarkMinimum: MarkExtremum(-1); break;
    case kGeomMarkRoot: MarkRoot(); break;
    case kGeomPanMode: SetPanMode(); break;
    default: return 0;
  }
  return 1;
}

int32_t GeomWindow::OnKeyEvent(TZEvent* event) { return TakeKey(event); }
int32_t GeomWindow::OnCharEvent(TZEvent* event) { return TakeKey(event); }

// The mode sees the key first, then the window's own keys, and the mode's OnChar comes last, for
// character events only. The reference keeps the mode alive across these calls.
int32_t GeomWindow::TakeKey(TZEvent* event) {
  TZWModeRef hold;
  TakePendingMode(hold);
  if (hold.Get() != nullptr && hold->OnKey(event) != 0) return 1;
  if (const int32_t used = WindowKey(event->data); used != 0) return used;
  return hold.Get() != nullptr && event->kind == kTZChar ? hold->OnChar(event) : 0;
}

int32_t GeomWindow::WindowKey(int32_t code) {
  PegScreen* screen = PegGetScreen();
  switch (code) {
    case 43:  // + : one zoom-in step, taken back when its drawing overflowed
      shell::BusyBegin();
      if (screen != nullptr) screen->BeginDraw(this);
      Zoom(-1);
      // The step is undone by doubling again: -10 to 10 became -5 to 5 and returns to -10 to 10.
      if (worldWindow->overflowed != 0) {
        worldWindow->overflowed = 0;
        Zoom(1);
      }
      if (screen != nullptr) screen->EndDraw();
      return 1;
    case 45: {  // − : zoom out until the drawing fits
      if (screen != nullptr) screen->BeginDraw(this);
      int steps = 0;
      // Zooms at least once. Ranges already at plus or minus 100000 no longer grow, so if the
      // drawing still overflows there, the step count is what ends the loop.
      do {
        shell::BusyBegin();
        Zoom(1);
      } while (worldWindow->overflowed != 0 && ++steps < kMostZoomOutSteps);
      if (screen != nullptr) screen->EndDraw();
      return 1;
    }
    case 61: RestoreHomeView(); return 1;
    case 120: CycleAxesSetting(); return 1;
    // Escape and backspace go to the parent as key messages, and code 600 is passed on as a
    // backspace. They count as used even without a parent.
    case 27:
    case 8:
    case 600:
      if (parent != nullptr) {
        PegMessage key(kMsgKey);
        key.SetKey(static_cast<uint16_t>(code == 600 ? 8 : code));
        parent->HandleMessage(key);
      }
      return 1;
    case 606: ScrollBy(QVPoint(0, -kScrollStep)); return 1;
    case 607: ScrollBy(QVPoint(0, kScrollStep)); return 1;
    case 608: ScrollBy(QVPoint(-kScrollStep, 0)); return 1;
    case 609: ScrollBy(QVPoint(kScrollStep, 0)); return 1;
    default: return 0;
  }
}

int32_t GeomWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerEnter:
    case kMsgPointerLeave: {
      QVPoint p = QVPoint::FromPacked(message.Point());
      // Modes get positions relative to the client corner: a pointer at (130, 90) with the client
      // at (100, 50) arrives as (30, 40).
      p.Offset(-client.left, -client.top);
      TZEvent event{message.type == kMsgPointerEnter ? kTZPointerEnter : kTZPointerLeave, 0, p};
      if (message.type == kMsgPointerEnter) DispatchModeEvent4(&event);
      else DispatchModeEvent5(&event);
      return 0;
    }
    case kMsgParentResized:
      // The window fills its parent's whole client area.
      if (parent != nullptr) OnResize(parent->client);
      return 0;
    case kMsgGainFocus:
      // The window takes the focus with the answer reset to 0, unmarked.
      ResetAnswer(false);
      return TZWindowWithPMode::HandleMessage(message);
    default: return TZWindowWithPMode::HandleMessage(message);
  }
}
