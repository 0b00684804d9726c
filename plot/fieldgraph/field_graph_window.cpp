// The differential-equation graph window: drawing with the kept picture,
// the view snapshots and zooms, keys, messages and the operations the
// modes use.
#include "plot/fieldgraph/field_graph_window.h"

#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "geometry/math/obcd_rect.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "system/setup_flags.h"

namespace {

// Both limits are accepted themselves. The two constants are parsed once, at the first call.
bool SideAccepted(const OBCD& width) {
  static const OBCD low = PlotDecimal("0.0001"), high = PlotDecimal("200000");
  return !ObcdLess(width, low) && !ObcdGreater(width, high);
}

}  // namespace

VFieldGraphWindow::VFieldGraphWindow(const PegRect& rect, uint32_t ownerValue) : GeomWindow(rect, false, ownerValue) {
  SetMode(NewFieldSelectMode(this));
  pendingMode.Release();
}

VFieldGraphWindow::~VFieldGraphWindow() {
  // The modes end while this is still the field window they work on.
  pendingMode.Release();
  currentMode.Release();
  // The graph outlives this window and may by now be shown in another, so its view is cleared only
  // if it still points here.
  if (FieldGraph() != nullptr && FieldGraph()->view == worldWindow) FieldGraph()->view = nullptr;
  // The graph is let go, not deleted, and the base class destructor no longer finds it.
  graph = nullptr;
}

void VFieldGraphWindow::ShowGraph(VFieldGraph* g) {
  graph = g;
  if (g != nullptr) g->view = worldWindow;
  Invalidate();
}

// The graph keeps its own pointer to the world window, so both pointers must change together or
// the graph would be left with the deleted one. The rectangle from -10 to 10 is only a start: Draw
// applies the graph's ranges to it.
void VFieldGraphWindow::RenewGraphAttachment() {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr) return;
  auto* renewed = new TZWorldWindow(this, OBCDRect(ObcdFromInt(-10), ObcdFromInt(-10), ObcdFromInt(10), ObcdFromInt(10)),
                                    false);
  delete worldWindow;
  worldWindow = renewed;
  g->view = renewed;
}

void VFieldGraphWindow::SetFieldMode(TZWMode* mode) {
  // The cursor is hidden while the old mode is still current; after SetMode the call would reach
  // the new one.
  HideModeCursor();
  SetMode(mode);
  pendingMode.Release();
}

// The cast gives null when there is no mode or it is of another type, and nothing happens.
void VFieldGraphWindow::HideModeCursor() {
  if (auto* mode = dynamic_cast<VFieldMode*>(currentMode.Get())) mode->HideCursor();
}

VGraphCursor* VFieldGraphWindow::ModeCursor() {
  auto* mode = dynamic_cast<VFieldCursorMode*>(currentMode.Get());
  return mode != nullptr ? mode->cursor : nullptr;
}

// With toSelect any other mode gives way to select. Otherwise a cursor mode that has lost its
// footing becomes a point mode at the same pixel: a value mode once the field shows no values, a
// trace mode once no curve is found there. Other modes stay.
void VFieldGraphWindow::SwitchCursorMode(bool toSelect) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr) return;
  if (toSelect) {
    if (ModeKind() != kFieldModeSelect) SetFieldMode(NewFieldSelectMode(this));
    return;
  }
  auto* mode = dynamic_cast<VFieldCursorMode*>(currentMode.Get());
  if (mode == nullptr) return;
  bool toPoint = false;
  if (mode->Kind() == kFieldModeValue) {
    toPoint = !g->CanShowFieldValues();
  } else if (mode->Kind() == kFieldModeTrace) {
    // The search works on a copy, so the point mode starts from the mode's own pixel.
    QVPoint pixel = mode->pixel;
    OBCDPoint world;
    int32_t curve = -1, point = -1;
    toPoint = !SnapToCurves(pixel, world, curve, point);
  }
  // The new mode is built from mode->pixel before SetFieldMode replaces the old one. mode must not
  // be used after this line.
  if (toPoint) SetFieldMode(new VFieldPointMode(this, mode->pixel));
}

void VFieldGraphWindow::RememberOriginalView() {
  if (FieldGraph() == nullptr) return;
  originalView = std::make_unique<FieldViewRecord>(*FieldGraph());
}

// An existing record is filled again, so there is one step of history and not a list.
void VFieldGraphWindow::RememberPreviousView() {
  if (FieldGraph() == nullptr) return;
  if (previousView == nullptr)
    previousView = std::make_unique<FieldViewRecord>(*FieldGraph());
  else
    FieldGraph()->GetViewSettings(*previousView);
}

// The shown and the remembered view trade places, so a second call returns to where the first
// began. The present view must be recorded before ApplyViewSettings overwrites it.
void VFieldGraphWindow::ZoomPrevious() {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr || previousView == nullptr) return;
  auto now = std::make_unique<FieldViewRecord>(*g);
  g->ApplyViewSettings(*previousView);
  previousView = std::move(now);
  g->ResetCurves();
  Invalidate();
  PostToParent(kMsgFieldGraphChanged);
}

void VFieldGraphWindow::ZoomOriginal() {
  if (originalView == nullptr || FieldGraph() == nullptr) return;
  // Recorded before the original is applied, so ZoomPrevious can undo this zoom.
  RememberPreviousView();
  FieldGraph()->ApplyViewSettings(*originalView);
  RefreshAfterViewChange();
}

// No view is remembered here: ZoomPrevious afterwards goes to whichever view was recorded last.
void VFieldGraphWindow::QuickInitialize() {
  if (graph == nullptr) return;
  graph->xRange = DefaultXRange();
  graph->UpdateScale();
  graph->yRange = DefaultYRange();
  graph->UpdateScale();
  RefreshAfterViewChange();
}

void VFieldGraphWindow::ZoomBy(int32_t direction) {
  if (graph == nullptr) return;
  BcdEngineModeScope builtin;
  RememberPreviousView();
  // A direction of 1 or more doubles the ranges and shows more; anything less halves them. A width
  // of 15.4 becomes 30.8 or 7.7.
  const OBCD factor = direction >= 1 ? ObcdFromInt(2) : ObcdDivideByInt(ObcdFromInt(1), 2);
  OBCDRange x, y;
  graph->xRange.ScaleAboutCentre(&x, factor);
  graph->yRange.ScaleAboutCentre(&y, factor);
  // Both sides are tested before either is assigned, so a refused zoom leaves the two ranges as
  // they were.
  if (!SideAccepted(x.Width()) || !SideAccepted(y.Width())) return;
  graph->xRange = x;
  graph->UpdateScale();
  graph->yRange = y;
  graph->UpdateScale();
  RefreshAfterViewChange();
}

// The common end of the range changes. The curves are reset because they were computed for the old
// view, and the parent gets the view command through the queue, so it acts after the caller has
// finished.
void VFieldGraphWindow::RefreshAfterViewChange() {
  Invalidate();
  if (VFieldGraph* g = FieldGraph()) {
    g->ResetCurves();
    g->MarkChanged();
  }
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && parent != nullptr) {
    PegMessage command(kMsgCommand, parent, this);
    command.iData = kCmdFieldViewWindow;
    queue->Push(command);
  }
}

bool VFieldGraphWindow::SetViewRect(const OBCDRect& rect) {
  // The curves of the old rectangle are dropped before the base class sets the new one.
  if (VFieldGraph* g = FieldGraph()) g->ResetCurves();
  return GeomWindow::SetViewRect(rect);
}

// Returns true only when the view had to move. Each axis is handled alone, and one on which p
// already lies inside keeps a shift of zero.
bool VFieldGraphWindow::ScrollToShow(const OBCDPoint& p) {
  if (worldWindow == nullptr) return false;
  const OBCDRect r = worldWindow->worldRect;
  if (r.Contains(p)) return false;
  const OBCD one = ObcdFromInt(1);
  // Twenty pixels in world units, the margin left beyond p. At 10 pixels a unit that is 2: with x
  // from -8 to 8 and p at 9 the shift is 1 + 2 = 3, the view becomes -5 to 11, and p stands 2
  // units inside the edge.
  const OBCD dx = ObcdTimesInt(ObcdDivide(one, worldWindow->xPixelsPerUnit), 20);
  const OBCD dy = ObcdTimesInt(ObcdDivide(one, worldWindow->yPixelsPerUnit), 20);
  OBCD sx = ObcdZero(), sy = ObcdZero();
  if (ObcdGreater(ObcdMinus(p.y, r.ymax), ObcdZero()))
    sy = ObcdPlus(ObcdMinus(p.y, r.ymax), dy);
  else if (ObcdLess(ObcdMinus(p.y, r.ymin), ObcdZero()))
    sy = ObcdMinus(ObcdMinus(p.y, r.ymin), dy);
  if (ObcdLess(ObcdMinus(p.x, r.xmin), ObcdZero()))
    sx = ObcdMinus(ObcdMinus(p.x, r.xmin), dx);
  else if (ObcdGreater(ObcdMinus(p.x, r.xmax), ObcdZero()))
    sx = ObcdPlus(ObcdMinus(p.x, r.xmax), dx);
  // Both ends of an axis get the same shift, so the view keeps its size and scale.
  SetViewRect(OBCDRect(OBCDPoint(ObcdPlus(r.xmax, sx), ObcdPlus(r.ymin, sy)),
                       OBCDPoint(ObcdPlus(r.xmin, sx), ObcdPlus(r.ymax, sy))));
  return true;
}

// Turns pickRadius from pixels into world units, separately for each axis because the scales may
// differ. At 10 pixels a unit a radius of 5 reaches half a unit each way. The world window must
// exist and its scales be non-zero.
OBCDRect VFieldGraphWindow::PickBox(const QVPoint& pixel) {
  const OBCDPoint p = worldWindow->ScreenToWorld(pixel);
  const OBCD one = ObcdFromInt(1);
  const OBCD tx = ObcdTimesInt(ObcdDivide(one, worldWindow->xPixelsPerUnit), pickRadius);
  const OBCD ty = ObcdTimesInt(ObcdDivide(one, worldWindow->yPixelsPerUnit), pickRadius);
  return OBCDRect(OBCDPoint(ObcdMinus(p.x, tx), ObcdMinus(p.y, ty)), OBCDPoint(ObcdPlus(p.x, tx), ObcdPlus(p.y, ty)));
}

int32_t VFieldGraphWindow::FindICAt(const QVPoint& pixel) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr) return -1;
  // The earlier pick is ended first, so it does not linger when nothing is found at the new pixel.
  g->EndPicking();
  return g->PickStartPoint(PickBox(pixel));
}

// capture also asks AddIC to draw the curve at once. The picture then already holds it and is kept
// as it is, and the parent hears only of the conditions; otherwise it is told that the graph
// changed.
void VFieldGraphWindow::AddICAt(const QVPoint& pixel, bool capture) {
  VFieldGraph* g = FieldGraph();
  if (g == nullptr) return;
  const OBCDPoint p = worldWindow->ScreenToWorld(pixel);
  g->AddIC(p.x, p.y, capture);
  if (capture) {
    CaptureBackground();
    PostToParent(kMsgFieldConditionsChanged);
  } else {
    PostToParent(kMsgFieldGraphChanged);
  }
}

void VFieldGraphWindow::EndICEditing() {
  if (VFieldGraph* g = FieldGraph()) g->EndPicking();
}

bool VFieldGraphWindow::PasteFrom(QVClipboard* clipboard) {
  VFieldGraph* g = FieldGraph();
  if (clipboard == nullptr || g == nullptr || !clipboard->HasFormat(0)) return false;
  QVString text;
  clipboard->GetText(text);
  if (!FieldPasteText(*g, text.Text())) return false;
  PostToParent(kMsgFieldGraphChanged);
  PostToParent(kMsgFieldConditionsChanged);
  return true;
}

// False leaves the message to the usual pointer handling in HandleMessage. That includes a release
// whose source is this window itself, which is no drop from elsewhere.
bool VFieldGraphWindow::AcceptDrop() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  PegThing* source = manager->CaptureTop() != nullptr ? manager->CaptureTop() : manager->GetPointerOwner();
  if (source == nullptr || source == this) return false;
  PegClipboard* dropped = nullptr;
  PegMessage ask(kMsgAskClipboardObject, source, this);
  ask.SetPointer(&dropped);
  // The source answers during this call by filling in dropped through the pointer. It stays null
  // if there is no answer, and the paste is then refused.
  source->HandleMessage(ask);
  const bool pasted = PasteFrom(dynamic_cast<QVClipboard*>(dropped));
  // The object received belongs to this window, so it is deleted whether or not the paste
  // succeeded.
  delete dropped;
  if (!pasted) return false;
  // The change messages posted by PasteFrom are handled before the focus moves here.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  PegSetFocus(this);
  return true;
}

void VFieldGraphWindow::PostToParent(uint16_t type) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr || parent == nullptr) return;
  queue->PushOrUpdate(PegMessage(type, parent, this));
}

void VFieldGraphWindow::Draw() {
  // The flag stops a Draw reached from within this one. Any new way out further down must clear
  // it, or the window would never draw again.
  if (!IsVisible() || drawing != 0) return;
  drawing = 1;
  // The picture below the cursor changes: it is put back first.
  HideModeCursor();
  VFieldGraph* g = FieldGraph();
  // Curves waiting to be computed give a cursor nothing to stand on, so the mode goes back to
  // select.
  if (g != nullptr && g->curvesDirty != 0) SwitchCursorMode(true);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  DrawFrame(true);
  if (g != nullptr && worldWindow != nullptr) {
    // The kept picture is enough unless a redraw was asked for or there is none to restore; only
    // then are field and curves drawn anew.
    if (needsRedraw != 0 || !RestoreBackground()) {
      g->ApplyRangesToWindow(*worldWindow);
      // The world window may write the ranges back in another form: they
      // are still the view that was asked for.
      if (requestedView) {
        requestedView->shownX = g->xRange;
        requestedView->shownY = g->yRange;
      }
      if (screen != nullptr) screen->Invalidate(client);
      // The old picture goes first: a field of another kind, or none,
      // leaves nothing of it behind.
      ClearClient();
      g->SetBackgroundDrawn(0);
      // The setting is shared by the whole shell, so its value is held and put back as soon as the
      // background is drawn.
      const int32_t grid = shell::GetColorSetting(5);
      shell::SetColorSetting(5, 2);
      g->DrawBackground(*worldWindow);
      shell::SetColorSetting(5, grid);
      // This window's own bracket is closed before the graph draws. If the nesting is still above
      // zero, Draw was called inside another's bracket: the graph is then put off, and the posted
      // message brings Draw back later.
      if (screen != nullptr) screen->EndDraw();
      if (screen == nullptr || screen->DrawNesting() == 0) {
        g->Draw(*worldWindow);
        CaptureBackground();
        // The view is on the screen: from now on a new size keeps its
        // scales.
        requestedView.reset();
      } else {
        screen->Invalidate(client);
        PostToParent(kMsgRedrawWhenIdle);
      }
      // Opened again to pair with the EndDraw at the end, since the bracket was closed above.
      if (screen != nullptr) screen->BeginDraw(this);
    }
    // After a postponed drawing the curves are still dirty and this is skipped. The marks come
    // after CaptureBackground, so the kept picture is without them and they can change without a
    // new computation.
    if (g->curvesDirty == 0) {
      g->DrawICMarks(*worldWindow);
      // The reference keeps the mode alive while it draws, even if the current mode is replaced
      // meanwhile.
      TZWModeRef hold(currentMode);
      if (hold.Get() != nullptr) hold->DrawFeedback();
    }
  }
  DrawChildren();
  if (screen != nullptr) screen->EndDraw();
  drawing = 0;
}

void VFieldGraphWindow::Resize(const PegRect& rect) {
  // Switched off before the base class resizes, so that a computation set off by the new size
  // reports no error.
  if (VFieldGraph* g = FieldGraph()) g->reportErrors = 0;
  GeomWindow::Resize(rect);
}

// The codes are the characters +, -, = and x. Plus passes -1, which halves the ranges and so
// enlarges the picture.
int32_t VFieldGraphWindow::OnCharEvent(TZEvent* event) {
  switch (event->data) {
    case 43: ZoomBy(-1); return 1;
    case 45: ZoomBy(1); return 1;
    case 61: ZoomPrevious(); return 1;
    case 120: CycleAxesSetting(); return 1;
    default: return GeomWindow::OnCharEvent(event);
  }
}

int32_t VFieldGraphWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerUp:
      // A release is tried as a drop first; only if nothing was pasted does it count as an
      // ordinary pointer release.
      if (AcceptDrop()) return 0;
      return GeomWindow::HandleMessage(message);
    case kMsgGainFocus:
      // A field that went out of date while the focus was elsewhere is drawn again on return.
      if (FieldGraph() != nullptr && FieldGraph()->fieldDirty != 0) {
        Invalidate();
        if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
      }
      return GeomWindow::HandleMessage(message);
    case kMsgLoseFocus:
      // Cursor and pick are ended before the base class handles the loss of focus.
      HideModeCursor();
      EndICEditing();
      return GeomWindow::HandleMessage(message);
    case kMsgParentResized:
      if (parent != nullptr) {
        // The window fills the parent's client less parentInset on each side: 0 to 239 with an
        // inset of 2 gives 2 to 237. The base class does not see this message.
        PegRect rect = parent->client;
        rect.left += parentInset;
        rect.top += parentInset;
        rect.right -= parentInset;
        rect.bottom -= parentInset;
        OnParentResize(rect);
      }
      return 0;
    // The redraw that Draw put off arrives here and runs at once, before the base class gets the
    // message.
    case kMsgRedrawWhenIdle:
    case PegSignalType(2000, kSignalClicked):
      Draw();
      return GeomWindow::HandleMessage(message);
    case PegSignalType(kFieldModeSelect, kSignalClicked):
    case PegSignalType(kFieldPasteCommand, kSignalClicked):
      // Select after a Modify stroke and Edit's Paste are the module
      // window's.
      return parent != nullptr ? parent->HandleMessage(message) : 0;
    default: return GeomWindow::HandleMessage(message);
  }
}
