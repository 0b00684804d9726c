// The small operations of a Geometry window that its commands share: the
// captions written before measurement values, the measurement and slider
// kinds of the selection, the drawing order of the selection and of the
// texts, copying the selection, tracing points, the pair of an angle's
// symbol and label, pinning, the end marks of measurement relations and the two-point drag
// record.
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_clipboard.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/documents/qv_hot_link.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace geomapp {
namespace {

// The captions of the measurement commands (2057 to 2077) and of the
// Measurement menu's items (their id + 144).
struct Caption {
  uint16_t command;
  const char* text;
};
// Command 2060 has no entry because its caption depends on the selection. A code found neither
// here nor there leaves the text empty, so the caption is just ": ".
constexpr Caption kCaptions[] = {{2057, "\xEE\x0B"}, {2059, "Area"},  {2063, "Coord"},  {2066, "Dir"},
                                 {2067, "Eq"},       {2070, "Length"}, {2074, "Radius"}, {2076, "Slope"},
                                 {2077, "\xEE\x12"}};
constexpr uint16_t kMenuOffset = 144;
constexpr uint16_t kCircumferenceCommand = 2060;
constexpr uint32_t kCircleSelection = 4;
constexpr uint32_t kCircleOfCentreSelection = 5;
constexpr uint32_t kNeedPoints = 1367;
constexpr uint32_t kNeedTwoLines = 1176;
constexpr uint32_t kLinePairSelection = 16;
constexpr uint32_t kSegmentPairSelection = 17;
// The attachments of an angle's symbol and of its label.
constexpr uint32_t kSymbolAttachment = 1;
constexpr uint32_t kLabelAttachment = 2;
// Slider kinds 2 to 5 and their measurement codes.
constexpr uint16_t kSliderCodes[] = {2057, 2077, 2070, 2074};
// A kind is an index into kSliderCodes plus this, which leaves 0 free to mean that no slider fits.
constexpr int32_t kFirstSliderKind = 2;
// The measurement-box signal posted with a value.
constexpr uint16_t kMsgMeasurementSignal = 3885;
// The slider bar's message that shows or hides it.
constexpr uint16_t kMsgSliderBarShow = 73;

// Measurements and expressions count as texts here, so BringTextToFront moves them along with the
// annotations.
bool IsTextKind(uint32_t t) {
  return t == gtype::kAnnotation || t == gtype::kExpression || t == gtype::kMeasurement || t == gtype::kAnnotation2D;
}

}  // namespace

QVString GeometryModuleWindow::MeasurementCaption(uint16_t command) const {
  // Menu ids start at 2057 + 144 = 2201; anything lower is taken as a command code already. Menu
  // id 2203 becomes 2059 and gives "Area: ", the same as the command itself.
  const uint16_t code = command >= 2057 + kMenuOffset ? static_cast<uint16_t>(command - kMenuOffset) : command;
  std::string text;
  if (code == kCircumferenceCommand) {
    const GeometrySelection* s = Drawing()->selection.Get();
    const uint32_t kind = s != nullptr ? s->GetKind() : 0;
    // Only selection kinds 4 and 5 read "Circum"; any other kind, and no selection at all, reads
    // "Perimeter".
    text = kind == kCircleSelection || kind == kCircleOfCentreSelection ? "Circum" : "Perimeter";
  } else {
    for (const Caption& c : kCaptions)
      if (c.command == code) text = c.text;
  }
  return QVString((text + ": ").c_str());
}

// Picks between the code the selection remembers and the one whose value it has now (valueIndex).
// The result is 0 when nothing is selected.
uint16_t GeometryModuleWindow::SelectionMeasurementCode(bool fromSelection) const {
  GeometrySelection* s = Drawing()->selection.Get();
  if (s == nullptr) return 0;
  return static_cast<uint16_t>(fromSelection ? s->GetRememberedCode() : s->valueIndex);
}

// Without a selection *kind is left as it was, so the caller must set it beforehand, as the focus
// handler does with 0. With a selection it is always written: valueIndex 2070 sits at index 2 and
// gives kind 4, and a code no slider drives gives 0.
void GeometryModuleWindow::SliderKindOfSelection(int32_t* kind) const {
  if (Drawing()->selection.Get() == nullptr) return;
  const uint16_t code = SelectionMeasurementCode(false);
  *kind = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (kSliderCodes[i] == code) *kind = kFirstSliderKind + i;
}

// The inverse of SliderKindOfSelection: kind 4 gives index 2 and so 2070. Kinds outside 2 to 5
// give 0, which also keeps the index inside the table.
uint16_t GeometryModuleWindow::SliderKindToCode(int32_t kind) {
  return kind >= kFirstSliderKind && kind < kFirstSliderKind + 4 ? kSliderCodes[kind - kFirstSliderKind] : 0;
}

// The signal is queued, not handled before this returns; when there is no queue it is dropped.
void GeometryModuleWindow::PostMeasurementSignal(int32_t value) {
  PegMessage signal(kMsgMeasurementSignal, this);
  signal.iData = value;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(signal);
}

// Queues a click on a command as if its control had sent it. The id goes both into the signal type
// and into iData, so a handler can read it from either.
void GeometryModuleWindow::PostClickToSelf(uint16_t id) {
  PegMessage click(PegSignalType(id, kSignalClicked), this);
  click.iData = id;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(click);
}

// Unlike the two posts above, this calls the bar directly, so the message has been handled when it
// returns.
void GeometryModuleWindow::SendSliderBarMessage(int32_t flag) {
  if (sliderBar == nullptr) return;
  PegMessage message(kMsgSliderBarShow, sliderBar);
  message.iData = flag;
  sliderBar->HandleMessage(message);
}

void GeometryModuleWindow::UpdateAnimationScroll() {
  if (animationControlsShown == 0 || stepControl == nullptr) return;
  const GeometryAnimationList& list = Drawing()->animationList;
  const int32_t count = list.stepCount;
  int32_t position = list.stepIndex;
  // The order of the limits matters for an empty list: with a count of 0 the first gives -1 and
  // the second brings it back to 0.
  if (position > count - 1) position = count - 1;
  if (position < 0) position = 0;
  if (position > count) position = count;
  // A backward run is mirrored: with 10 steps, index 3 is shown at 7. Forward positions therefore
  // run from 0 to 9 and backward ones from 10 down to 1, which is why the maximum is the count
  // itself.
  if (list.direction == -1) position = count - position;
  PegScrollInfo info;
  info.minimum = 0;
  info.maximum = static_cast<int16_t>(count);
  info.current = static_cast<int16_t>(position);
  info.step = 1;
  info.visible = 1;
  stepControl->SetScrollInfo(info);
  stepControl->Draw();
}

void GeometryModuleWindow::BringSelectionToFront(bool front) {
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  gob_list& list = d.Objects();
  std::vector<QVLinkableRef> moved;
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it))
    if (o->IsMarked()) moved.emplace_back(o);
  // A polygon selection takes its polygon along.
  if (GeometrySelection* s = d.selection.Get())
    if (gob_list* owners = s->GetOwnerList())
      for (gobject* o = owners->First(it); o != nullptr; o = owners->Next(it))
        if (!o->IsMarked() && list.Contains(o)) moved.emplace_back(o);
  // The list is changed only after both walks have ended, so no iterator steps over an object
  // being removed.
  for (QVLinkableRef& ref : moved) list.Remove(static_cast<gobject*>(ref.Get()));
  if (front) {
    for (QVLinkableRef& ref : moved) list.Append(static_cast<gobject*>(ref.Get()));
  } else {
    // Prepending in reverse keeps the order of the moved objects among themselves: for A, B first
    // B and then A goes to the head, which leaves A, B.
    for (auto r = moved.rbegin(); r != moved.rend(); ++r) list.PrependObject(static_cast<gobject*>(r->Get()));
  }
  RefreshView();
}

// Moves the defined, shown texts to the end of the list in their present order. It takes no undo
// point and does not refresh the view, unlike BringSelectionToFront.
void GeometryModuleWindow::BringTextToFront() {
  gob_list& list = Drawing()->Objects();
  std::vector<QVLinkableRef> moved;
  gob_iterator it;
  for (gobject* o = list.First(it); o != nullptr; o = list.Next(it))
    if (IsTextKind(o->GetTypeCode()) && o->IsDefined() && (o->displayFlags & gdisplay::kShown) != 0)
      moved.emplace_back(o);
  for (QVLinkableRef& ref : moved) {
    list.Remove(static_cast<gobject*>(ref.Get()));
    list.Append(static_cast<gobject*>(ref.Get()));
  }
}

void GeometryModuleWindow::CopySelection() {
  auto* copies = new gob_list();
  Drawing()->CopySelectionToClipboard(copies);
  auto* clipboard = new GeometryClipboard(Drawing(), copies, true);
  // Without a main frame nothing takes the clipboard over, so it is deleted here.
  if (QVMainFrame* frame = GetMainFrame()) frame->SetClipboardContents(clipboard);
  else delete clipboard;
}

void GeometryModuleWindow::TraceSelectedPoints() {
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  bool traced = false;
  d.ForEachSelected([&](gobject* o) {
    if (o->GetTypeCode() != gtype::kPoint) return;
    // Old traces go when the first selected point turns up, and only then: a selection without
    // points keeps them, and later points do not wipe the traces just added.
    if (!traced) d.animationList.RemoveAllTraces(d.engine);
    d.animationList.AddTrace(o, &d.engine);
    traced = true;
  });
  if (traced) d.NotifyChangedFrom(this);
  else ShowPrompt(kNeedPoints);
}

// Makes an angle's symbol and its label as two measurements that know each other, and returns the
// symbol. The result is null when the selection is not a pair of lines or segments, or when either
// half fails.
gobject* GeometryModuleWindow::MakeMeasurementPair(uint16_t kind) {
  GeometryDocument& d = *Drawing();
  const GeometrySelection* s = d.selection.Get();
  const uint32_t selectionKind = s != nullptr ? s->GetKind() : 0;
  if (selectionKind != kLinePairSelection && selectionKind != kSegmentPairSelection) {
    ShowPrompt(kNeedTwoLines);
    return nullptr;
  }
  // Only the first takes an undo point.
  auto* symbol = dynamic_cast<gmeasurement*>(d.MakeMeasurement(kind, kSymbolAttachment, QVString(""), true));
  auto* label =
      symbol != nullptr ? dynamic_cast<gmeasurement*>(d.MakeMeasurement(kind, kLabelAttachment, QVString(""), false))
                        : nullptr;
  auto* symbolSide = symbol != nullptr ? dynamic_cast<gmeasurement::AttachedAngleBase*>(symbol->GetAttachment()) : nullptr;
  auto* labelSide = label != nullptr ? dynamic_cast<gmeasurement::AttachedAngleBase*>(label->GetAttachment()) : nullptr;
  // Half a pair must not stay in the drawing, so whichever measurement was made is taken out
  // again.
  if (symbolSide == nullptr || labelSide == nullptr) {
    if (label != nullptr) d.engine.RemoveQuickAndPurge(label);
    if (symbol != nullptr) d.engine.RemoveQuickAndPurge(symbol);
    return nullptr;
  }
  // The link is set on the attachments, in both directions, so each half can reach the other.
  symbolSide->labelPartner = label;
  labelSide->symbolPartner = symbol;
  return symbol;
}

// Pins or releases the marked objects, or every object of the drawing when includeUnselected is
// set.
void GeometryModuleWindow::PinSelection(bool pin, bool includeUnselected) {
  GeometryDocument& d = *Drawing();
  if (d.Objects().Count() == 0) return;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    if (includeUnselected || o->IsMarked()) o->SetScreenAnchored(drawingWindow_->World(), pin);
}

void GeometryModuleWindow::MoveSelectedTextBy(int32_t dx, int32_t dy) {
  Drawing()->ForEachSelected([&](gobject* o) { o->MoveScreenAnchorBy(dx, dy); });
}

// A null pointer or an object of another type gives an empty text, since the cast then yields
// null.
QVString GeometryModuleWindow::ExpressionObjectText(gobject* expression) {
  auto* e = dynamic_cast<gexpression*>(expression);
  return e != nullptr ? e->GetSourceText() : QVString("");
}

// The world points are worked out now, under the present view; the record does not follow a later
// change of it.
TwoPointDrag GeometryModuleWindow::MakeTwoPointDrag(const QVPoint& a, const QVPoint& b, int32_t extra) const {
  TwoPointDrag drag;
  drag.screenA = a;
  drag.screenB = b;
  drag.worldA = WorldPoint(a);
  drag.worldB = WorldPoint(b);
  drag.extra = extra;
  return drag;
}

void GeometryModuleWindow::FocusDrawing() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The flag makes the next focus gain skip its memory check and the rebuilding of the selection.
  // It serves once, as gaining or losing the focus clears it. The null test on the box above
  // matters too: without it, no focus and no box would compare equal.
  if (measurement.measurementBox != nullptr && focus == measurement.measurementBox) PegSetFocus(this);
  else if (focus != this) skipFocusRefresh = 1;
}

}  // namespace geomapp
