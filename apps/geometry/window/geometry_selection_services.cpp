// What the selection, drag and picking modes ask of a Geometry window: the
// object under a tap and the selection it changes, the selection's
// rectangle on the screen, its move by a drag (or a shifted copy), the
// status line while it is dragged, the data of a drag to another window
// and what is dropped onto the drawing, the value dialogs and the images
// the transformation tools make.
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "apps/geometry/window/geometry_drawing_window.h"
#include "apps/geometry/window/geometry_hot_link.h"
#include "apps/geometry/window/measurement/geometry_measurement_keys.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/framework_services.h"
#include "framework/clipboard/qv_clipboard.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace geomapp {
namespace {

// The digits of the coordinates the status line shows.
constexpr int32_t kPreviewDigits = 4;
// A selection rectangle narrower than this is widened on both sides.
constexpr int32_t kNarrowRect = 2;
constexpr int32_t kRectWidening = 3;
// Posted to the window when a drop has been taken in.
constexpr uint16_t kMsgDropFinished = 0xF2D;

// The sides lie t away from the point, so the square is 2t wide: (2, 3) with t = 0.5 gives x from
// 1.5 to 2.5 and y from 2.5 to 3.5.
OBCDRect SquareAround(const OBCDPoint& at, const OBCD& t) {
  return OBCDRect(ObcdMinus(at.x, t), ObcdMinus(at.y, t), ObcdPlus(at.x, t), ObcdPlus(at.y, t));
}

std::string PreviewPointText(const OBCDPoint& p) {
  char x[kObcdTextSize] = {}, y[kObcdTextSize] = {};
  ObcdFormatRounded(p.x, x, kPreviewDigits);
  ObcdFormatRounded(p.y, y, kPreviewDigits);
  return std::string("(") + x + ", " + y + ")";
}

// The thing that holds the pointer of the drag going on (not the drawing).
PegThing* CurrentDragSource(const PegThing* drawing) {
  // The top of the capture stack goes before the pointer's owner. When the thing found is the
  // drawing itself the answer is null, so a drag that began in the drawing has no source here.
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return nullptr;
  PegThing* source = manager->CaptureTop() != nullptr ? manager->CaptureTop() : manager->GetPointerOwner();
  return source != drawing ? source : nullptr;
}

// The source's drop object (message 3854), or null.
PegClipboard* AskDropObject(PegThing* source) {
  // The message carries the address of the local pointer and the source writes its object there;
  // if it does not answer, the pointer stays null. The object then belongs to the caller, and both
  // callers delete it.
  if (source == nullptr) return nullptr;
  PegClipboard* dropped = nullptr;
  PegMessage ask(kMsgAskClipboardObject, source, nullptr);
  ask.SetPointer(&dropped);
  source->HandleMessage(ask);
  return dropped;
}

}  // namespace

void GeometryModuleWindow::SetPickFilter(uint32_t mask) { Drawing()->selectorMask = mask; }

// Returns whether the object under the tap was already selected before this call, not whether
// something was hit; a hit is told by found, which is null on a miss. Without commit only the
// highlight changes, the selection stays.
bool GeometryModuleWindow::PickAt(const QVPoint& at, bool commit, gobject** found) {
  *found = nullptr;
  GeometryDocument& d = *Drawing();
  if (drawingWindow_->World() == nullptr) return false;
  gobject* picked = d.PickObject(SquareAround(WorldPoint(at), PickTolerance()), 0);
  // The found object is the one candidate highlighted.
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    SetObjectHighlight(o, o == picked);
  // Read before the commit below sets the mark; read after it, each committed hit would count as
  // already selected.
  const bool selected = picked != nullptr && picked->IsMarked();
  if (commit) {
    // A committed tap on empty space clears the selection, while a hit is added to what is already
    // marked.
    if (picked == nullptr) d.DeselectAllMarks();
    else picked->displayFlags |= gdisplay::kMarked;
    // The marks on the objects are changed first and the selection is then rebuilt from them, so
    // the two agree.
    d.RebuildSelection();
  }
  *found = picked;
  return selected;
}

void GeometryModuleWindow::SetObjectSelected(gobject* object, bool selected) {
  if (object == nullptr) return;
  if (selected) object->displayFlags |= gdisplay::kMarked;
  else object->displayFlags &= static_cast<uint16_t>(~gdisplay::kMarked);
  Drawing()->RebuildSelection();
}

// Sets or clears the flag alone; nothing is redrawn here, so the change shows with the next
// drawing.
void GeometryModuleWindow::SetObjectHighlight(gobject* object, bool on) {
  if (object == nullptr) return;
  if (on) object->displayFlags |= gdisplay::kHighlight;
  else object->displayFlags &= static_cast<uint16_t>(~gdisplay::kHighlight);
}

void GeometryModuleWindow::ClearSnapCandidates() {
  GeometryDocument& d = *Drawing();
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) SetObjectHighlight(o, false);
}

QVCompactRect GeometryModuleWindow::GetSelectionScreenRect() {
  QVCompactRect r{};
  OBCDRect bounds;
  const PegRect& c = drawingWindow_->client;
  // Without a world or a selection with bounds the whole client area is returned, so callers get a
  // usable rectangle in either case.
  if (drawingWindow_->World() == nullptr || !Drawing()->SelectedObjectsBounds(&bounds)) {
    r.Set(0, 0, static_cast<int16_t>(c.Width() - 1), static_cast<int16_t>(c.Height() - 1));
    return r;
  }
  // World y grows upwards and window y downwards, so the corner with ymax becomes the top left
  // one.
  const QVPoint a = WindowPointAt({bounds.xmin, bounds.ymax});
  const QVPoint b = WindowPointAt({bounds.xmax, bounds.ymin});
  r.SetClamped(a.x, a.y, b.x, b.y);
  // A thin selection, such as a single point or an upright line, still gets an area: left 10 and
  // right 11 become 7 and 14. Height is treated in the same way, on its own.
  if (r.right - r.left < kNarrowRect) r.SetClamped(r.left - kRectWidening, r.top, r.right + kRectWidening, r.bottom);
  if (r.bottom - r.top < kNarrowRect) r.SetClamped(r.left, r.top - kRectWidening, r.right, r.bottom + kRectWidening);
  return r;
}

void GeometryModuleWindow::ShowSelectionStatus() {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr) return;
  QVString text;
  // With no selection the text stays empty, which clears the field; the measurement part is told
  // afterwards in either case. Without a status bar the method has returned before that.
  if (GeometrySelection* s = Drawing()->selection.Get()) s->GetStatusText(&text);
  bar->SetFieldText(1, text.Text());
  measurement.SelectionChanged();
}

void GeometryModuleWindow::ShowPrompt(uint32_t message) {
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(1, shell::MessageTextOr(static_cast<int32_t>(message)));
}

void GeometryModuleWindow::CommonRefresh() {
  shell::BusyBegin();
  RefreshView();
  // The document passes the change on with this window named as its origin, after the window has
  // refreshed itself.
  Drawing()->NotifyChangedFrom(this);
}

void GeometryModuleWindow::MoveSelection(const QVPoint& from, const QVPoint& to) {
  if (drawingWindow_->World() == nullptr) return;
  // A move the drawing cannot take is taken back by the drawing itself.
  if (Drawing()->MoveSelection(WorldPoint(from), WorldPoint(to), SnapTolerance())) {
    // The keys over measurement values follow by the pixels.
    for (GMTextKey* key : measurement.textKeys) key->Shift(QVClamp16(to.x - from.x), QVClamp16(to.y - from.y));
  }
  // Runs for a refused move too, so the window shows the positions the drawing has gone back to.
  CommonRefresh();
}

OBCDPoint GeometryModuleWindow::PixelVector(int32_t dx, int32_t dy) const {
  // The difference of two mapped points drops the view's offset and leaves the scale alone. At 10
  // pixels a unit, dx = 20 and dy = -10 give (2, 1), as y is turned over.
  const OBCDPoint origin = WorldPoint(QVPoint(0, 0));
  return WorldPoint(QVPoint(QVClamp16(dx), QVClamp16(dy))) - origin;
}

void GeometryModuleWindow::TranslateSelectionByPixels(int32_t dx, int32_t dy) {
  if (drawingWindow_->World() == nullptr) return;
  const OBCDPoint v = PixelVector(dx, dy);
  // The selected objects are duplicated at the shifted place, unlike in MoveSelection, which moves
  // the objects themselves.
  Drawing()->DuplicateSelectionShifted(v.x, v.y, PickTolerance());
  CommonRefresh();
}

// Writes to the status line only; the drawing keeps its objects where they are until the move is
// carried out.
void GeometryModuleWindow::PreviewSelectionMove(int32_t dx, int32_t dy) {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr || drawingWindow_->World() == nullptr) return;
  const OBCDPoint v = PixelVector(dx, dy);
  GeometrySelection* s = Drawing()->selection.Get();
  gobject* single = s != nullptr && Drawing()->CountSelected() == 1 ? s->GetObject(0) : nullptr;
  std::string text;
  // One selected point shows where it would land: (1, 2) moved by (0.5, 1) gives 1.5 and 3.
  // Anything else has no single position to show, so the shift itself follows "d:".
  if (single != nullptr && single->GetTypeCode() == gtype::kPoint) text = PreviewPointText(single->GetPoint() + v);
  else text = "d:" + PreviewPointText(v);
  bar->SetFieldText(1, text.c_str());
}

void GeometryModuleWindow::MakeDragData(PegClipboard*& out) {
  // Whatever out holds is deleted first, so it must come in as null or as an object made with new;
  // the caller owns the new clipboard.
  delete out;
  GeometryDocument& d = *Drawing();
  auto* clipboard = new GeometryClipboard(&d, &d.Objects(), false);
  gobject* first = nullptr;
  gobject* second = nullptr;
  // One selected object that names itself as a link target carries a link.
  if (d.HitTestSelection(&first, &second) == 1 && first != nullptr)
    if (QVClipContent* link = MakeHotLinkGeometryClient(&d, first)) clipboard->SetObject(link);
  out = clipboard;
}

bool GeometryModuleWindow::CanAcceptDrop() {
  // The source is asked for a real object, which is deleted again at once. DropAt asks anew, and
  // only there are the object's class and formats looked at.
  PegClipboard* dropped = AskDropObject(CurrentDragSource(drawingWindow_));
  if (dropped == nullptr) return false;
  delete dropped;
  return true;
}

// Callers pair the calls, one to show the frame and one to remove it. The last column and row are
// one less than the size: a width of 200 gives columns 0 to 199.
void GeometryModuleWindow::ToggleDropHighlight() {
  // The drawing's frame inverted: shown twice it is gone.
  const PegRect& c = drawingWindow_->client;
  QVCompactRect frame{};
  frame.Set(0, 0, static_cast<int16_t>(c.Width() - 1), static_cast<int16_t>(c.Height() - 1));
  drawingWindow_->DrawLine(QVSegment(PegPackPoint(frame.left, frame.top), PegPackPoint(frame.right, frame.top)), false);
  drawingWindow_->DrawLine(QVSegment(PegPackPoint(frame.right, frame.bottom), PegPackPoint(frame.right, frame.top)),
                           false);
  drawingWindow_->DrawLine(QVSegment(PegPackPoint(frame.left, frame.bottom), PegPackPoint(frame.right, frame.bottom)),
                           false);
  drawingWindow_->DrawLine(QVSegment(PegPackPoint(frame.left, frame.bottom), PegPackPoint(frame.left, frame.top)),
                           false);
}

void GeometryModuleWindow::DropAt(const QVPoint& at) {
  PegThing* source = CurrentDragSource(drawingWindow_);
  PegClipboard* dropped = AskDropObject(source);
  auto* clipboard = dynamic_cast<QVClipboard*>(dropped);
  if (clipboard == nullptr) {
    // The cast is null for an object of another class as well as for no object, so the object
    // itself is deleted, not the cast pointer.
    delete dropped;
    return;
  }
  GeometryDocument& d = *Drawing();
  // Saved before the branches below, so that undo returns to the drawing as it was before the
  // drop.
  d.SaveUndoPoint();
  // The order decides what a drop means: an object link is tried first, then text from the
  // measurement box, and what is left is pasted at the drop point. A link that fails is not tried
  // as a paste.
  if (clipboard->HasFormat(kClipObject)) {
    if (DropHotLink(&d, clipboard)) {
      d.NotifyChangedFrom(this);
      RefreshView();
    }
  } else if (clipboard->HasFormat(kClipText) && source != nullptr && source == measurement.measurementBox &&
             d.selection.Get() != nullptr) {
    // The box's value dragged onto the drawing: its measurement placed there.
    measurement.AddMeasurementToDrawing(d.selection.Get()->GetRememberedCode(), false, WorldPoint(at));
  } else if (drawingWindow_->World() != nullptr) {
    d.PasteFromClipboard(clipboard, WorldPoint(at));
    // The pasted objects are solved before the selection is rebuilt and the view drawn, so both
    // work on solved positions.
    d.engine.Solve();
    d.RebuildSelection();
    RefreshView();
    d.NotifyChangedFrom(this);
    // Posted to the queue and not handled on the spot, so the window gets it after this method has
    // finished with the dropped object.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgDropFinished, this));
  }
  // Deleted last, as clipboard points to the same object and is used in the branches above.
  delete dropped;
}

void GeometryModuleWindow::FocusModuleWindow() { PegSetFocus(this); }

uint32_t GeometryModuleWindow::MeasureAngleUnit() const { return shell::GetGeometryAngleUnit(); }

// GetColorMode supplies the angle unit here; the View Window command puts the same value in the
// setup while its dialog is open.
uint32_t GeometryModuleWindow::FunctionAngleUnit() const { return shell::GetColorMode(); }

void GeometryModuleWindow::BusyBegin() { shell::BusyBegin(); }

gpoint* GeometryModuleWindow::CreatePointAtTap(const QVPoint& at, bool commit) {
  if (drawingWindow_->World() == nullptr) return nullptr;
  // The point is made with or without commit, which only decides whether the views are refreshed
  // now. Null comes back when there is no world.
  gpoint* made = Drawing()->CreatePointAt(WorldPoint(at), PickTolerance(), SnapTolerance());
  if (commit) CommonRefresh();
  return made;
}

void GeometryModuleWindow::CreateTangentAt(gobject* curve, const QVPoint& at) {
  if (curve == nullptr || drawingWindow_->World() == nullptr) return;
  const uint32_t t = curve->GetTypeCode();
  if (t == gtype::kPoint) return;
  GeometryDocument& d = *Drawing();
  // Circles and arcs need only the tapped position; other curves go through a call that also takes
  // the pick and snap tolerances. Points have been turned away above.
  if (t == gtype::kArc || t == gtype::kBasicCircle || t == gtype::kCircle)
    d.CreateTangentAt(curve, WorldPoint(at));
  else
    d.MakeTangentAtPosition(curve, WorldPoint(at), PickTolerance(), SnapTolerance());
  CommonRefresh();
}

void GeometryModuleWindow::ApplyImage(gtransform* transformation, gobject* reference) {
  // A null transformation changes nothing and refreshes nothing, so callers can pass on what the
  // engine returned without a test of their own.
  if (transformation == nullptr) return;
  GeometryDocument& d = *Drawing();
  d.ApplyTransformToSelection(transformation, reference);
  // The images are solved before the refresh draws them, and the measurement part is told last,
  // when the new selection is in place.
  d.engine.Solve();
  CommonRefresh();
  measurement.SelectionRebuilt();
}

void GeometryModuleWindow::CreateReflection(gobject* axis) {
  // Saved before the reflection itself is made, as making it already changes the drawing; one undo
  // then covers both the reflection and its images. The other Create methods keep the same order.
  Drawing()->SaveUndoPoint();
  ApplyImage(Drawing()->MakeReflection(axis), axis);
}

void GeometryModuleWindow::CreateTranslation(gobject* vector) {
  // The vector picked after "Select Vector" ends the translation dialog's time.
  dialogOpen = 0;
  Drawing()->SaveUndoPoint();
  // The vector goes in twice: it defines the translation, and it is the reference ApplyImage hands
  // on with the selection.
  ApplyImage(Drawing()->engine.AddTranslation(vector), vector);
}

void GeometryModuleWindow::CreateDilation(gobject* centre, const OBCD& factor) {
  Drawing()->SaveUndoPoint();
  ApplyImage(Drawing()->engine.AddDilatation(centre, factor), centre);
}

// The angle must already be in radians; no unit is converted here.
void GeometryModuleWindow::CreateRotation(gobject* centre, const OBCD& radians) {
  Drawing()->SaveUndoPoint();
  ApplyImage(Drawing()->engine.AddRotation(centre, radians), centre);
}

}  // namespace geomapp
