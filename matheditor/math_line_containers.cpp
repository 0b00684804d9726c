// The math window containers (see math_line_containers.h).
#include "matheditor/math_line_containers.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "mathobjects/interchange/result_math_objects.h"

namespace {


// Without a screen this does nothing, so the layout code below can call it at any time.
void InvalidateArea(const PegRect& r) {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(r);
}

// A move is a Resize to the same rectangle shifted, so it goes through whatever the thing's own
// Resize does. A zero shift returns early and costs no resize.
void MoveBy(PegThing* thing, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  PegRect r = thing->outer;
  r.Shift(I16(dx), I16(dy));
  thing->Resize(r);
}

// Queued 3848 records of one sender.
class SizeChangedFrom : public PegMessageVisitor {
 public:
  // Matches on type and sender together, so a purge with this visitor leaves the size messages of
  // other math windows in the queue.
  explicit SizeChangedFrom(PegThing* source) : source_(source) {}
  bool Test(const PegMessage& m) override { return m.type == kMsgMathSizeChanged && m.source == source_; }

 private:
  PegThing* source_;
};

}  // namespace

// ---- AbstractMathWindowQV -------------------------------------------------

AbstractMathWindowQV::AbstractMathWindowQV(const PegRect& rect, uint16_t frameStyle)
    : QVFrameWindow(rect, frameStyle) {
  type_code = kTypeMathContainer;
  RemoveStatus(0x8200);
}

AbstractMathWindowQV::AbstractMathWindowQV(uint16_t frameStyle) : QVFrameWindow(frameStyle) {
  type_code = kTypeMathContainer;
  RemoveStatus(0x8200);
}

// Invalidates before drawing, so that the whole container counts as needing paint. A hidden
// container is left alone.
void AbstractMathWindowQV::RedrawIfVisible() {
  if (!IsVisible()) return;
  Invalidate();
  Draw();
}

bool AbstractMathWindowQV::IsMultiLine() const {
  const MathWindowQV* inner = GetMathWindow();
  return inner != nullptr && inner->IsMultiLine();
}

// The frame resize comes first because TextWidth is computed from the client area it leaves. A
// client area from 10 to 110 gives a wrap width of 110 - 10 - 1 = 99. Single-line windows get no
// wrap width here.
void AbstractMathWindowQV::Resize(const PegRect& rect) {
  QVFrameWindow::Resize(rect);
  if (IsMultiLine()) GetMathWindow()->SetWrapWidth(TextWidth());
}

// The result tells the caller whether a redraw is due. It is false when no caret is shown and when
// the caret rectangle already lies wholly inside the client area, so small caret moves cost no
// scroll.
bool AbstractMathWindowQV::ScrollCaretIntoView(bool atEdge) {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || inner->CaretShown == 0) return false;
  PegRect caret;
  inner->GetCaretRect(caret);
  if (client.ContainsRect(caret)) return false;
  return ScrollChildIntoView(inner, caret, atEdge) != 0;
}

bool AbstractMathWindowQV::ScrollPointIntoView(PegPoint point, bool atEdge) {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || client.ContainsXY(point.x, point.y)) return false;
  // The point is passed as a rectangle whose opposite corners coincide, since the scroll call
  // works on rectangles.
  return ScrollChildIntoView(inner, PegRect::Make(point.x, point.y, point.x, point.y), atEdge) != 0;
}

void AbstractMathWindowQV::ScrollToStart() {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || inner->outer.left == client.left) return;
  // The whole client area is invalidated before the move, which covers the place the math window
  // is about to leave.
  if (IsVisible()) InvalidateArea(client);
  MoveBy(inner, client.left - inner->outer.left, 0);
}

// The base handles the message first and may give this container the focus; only then is it handed
// on to the math window. Pending messages are dispatched before the caret is measured, so that the
// scroll works from the state they leave behind. Callers must not pass the same message to the
// base again.
bool AbstractMathWindowQV::GainFocus(const PegMessage& message) {
  QVFrameWindow::HandleMessage(message);
  PegPresentationManager* manager = PegGetPresentationManager();
  MathWindowQV* inner = GetMathWindow();
  if (manager != nullptr && inner != nullptr && manager->GetFocus() == this) manager->SetFocus(inner);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  return ScrollCaretIntoView(false);
}

int32_t AbstractMathWindowQV::HandleMessage(const PegMessage& message) {
  MathWindowQV* inner = GetMathWindow();
  switch (message.type) {
    case kMsgPointerDown:
      if (inner == nullptr) return 0;
      // The focus moves to the math window before it sees the press, so it handles the click as
      // the focused window.
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(inner);
      return inner->HandleMessage(message);
    case kMsgPointerMove:
    case kMsgPointerUp:
    case kMsgPointerEnter:
    case kMsgPointerLeave:
      return inner != nullptr ? inner->HandleMessage(message) : 0;
    case kMsgGainFocus:
      if (GainFocus(message)) RedrawIfVisible();
      return 0;
    case kMsgMathSizeChanged:
      // This base only repaints on a size change. Fitting the container to the new size is the
      // work of Relayout, which the tab-arrow line calls from its own handler.
      if (inner != nullptr && parent != nullptr && parent->IsVisible()) {
        InvalidateArea(inner->outer);
        Draw();
      }
      return 0;
    case kMsgMathCaretMoved:
      if (ScrollCaretIntoView(message.iData != 0)) RedrawIfVisible();
      return 0;
    case kMsgMathSelectionMoved:
      // The low 16 bits of iData are read as a signed number, and zero or negative values cause no
      // scroll. The first message word holds the packed point to show. The message still goes on
      // to the frame window afterwards.
      if (static_cast<int16_t>(message.iData) > 0 &&
          ScrollPointIntoView(PegUnpackPoint(message.Word(0)), true))
        RedrawIfVisible();
      break;
    default:
      break;
  }
  return QVFrameWindow::HandleMessage(message);
}

// The text is converted before the math window is touched, so text that does not convert leaves
// the present content in place and returns false. Null or empty text returns before the
// conversion, and then value and error are not written.
bool AbstractMathWindowQV::SetLinearText(const char* text, uint32_t grow, uint32_t option, uint32_t* value,
                                         uint32_t* error) {
  if (text == nullptr || text[0] == '\0') return false;
  MathWindowQV* inner = GetMathWindow();
  LMORef object;
  LinearTextToMathObject(object, QVString(text), 0, static_cast<uint8_t>(option), 0, value, error);
  if (object.Get() == nullptr || inner == nullptr) return false;
  return inner->SetMathObject(object, grow);
}

// Differs from SetLinearText in two cases: null or empty text clears the content, and text that
// does not convert is put in as plain text instead of being refused. No error code is reported.
bool AbstractMathWindowQV::SetLinearTextOrPlain(const char* text, uint32_t grow, uint32_t option) {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr) return false;
  if (text == nullptr || text[0] == '\0') return inner->SetText("", grow);
  LMORef object;
  LinearTextToMathObject(object, QVString(text), 0, static_cast<uint8_t>(option), 0, nullptr, nullptr);
  if (object.Get() == nullptr) return inner->SetText(text, grow);
  return inner->SetMathObject(object, grow);
}

bool AbstractMathWindowQV::SetMathObject(LMORef object) {
  MathWindowQV* inner = GetMathWindow();
  if (object.Get() == nullptr || inner == nullptr) return false;
  return inner->SetMathObject(object);
}

// Runs the conversion just for its value and error outputs; the resulting object is dropped and
// the math window is not used. With null or empty text both outputs keep what the caller stored in
// them, so they need a starting value.
void AbstractMathWindowQV::CheckLinearText(const char* text, uint32_t ignored, uint32_t option, uint32_t* value,
                                           uint32_t* error) {
  (void)ignored;
  if (text == nullptr || text[0] == '\0') return;
  LMORef object;
  LinearTextToMathObject(object, QVString(text), 0, static_cast<uint8_t>(option), 0, value, error);
}

// Does nothing unless both windows exist and have content. The state is captured into a local
// first, and an invalid capture skips the restore while the settings below are still copied.
void AbstractMathWindowQV::CopyStateFrom(MathWindowQV* other) {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || other == nullptr || inner->GetContent().Get() == nullptr || other->GetContent().Get() == nullptr) return;
  MathStateQV state;
  other->CaptureState(state);
  if (state.IsValid()) inner->RestoreState(state, true, true);
  // A wrap width of 0 stands for a single-line window here, so the line mode is carried over along
  // with the width.
  inner->SetWrapWidth(other->IsMultiLine() ? other->WrapWidth : 0);
  inner->SetEditBoxes(other->BoxMode() != 0);
  inner->Resize(other->outer);
  inner->SetReadOnly(other->IsReadOnly());
  // The other window's wrap width belonged to its own container. A multi-line window is therefore
  // wrapped once more at the width of this one, after the resize above.
  if (inner->IsMultiLine()) inner->SetWrapWidth(TextWidth());
}

void AbstractMathWindowQV::Relayout() {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr) return;
  // When the math window already fills the client area from top to bottom there is nothing to fit,
  // and the parent gets no size message.
  if (inner->outer.top == client.top && inner->outer.bottom == client.bottom) return;
  PegRect r = outer;
  // The frame's margins above and below the client area are kept. With outer 8 to 30, client 10 to
  // 28 and a math window from 10 to 34, the top stays 10 + (8 - 10) = 8 and the bottom becomes 30
  // + (34 - 28) = 36.
  r.top = I16(inner->outer.top + (outer.top - client.top));
  r.bottom = I16(outer.bottom + (inner->outer.bottom - client.bottom));
  if (IsVisible()) InvalidateArea(outer);
  // The container moves to where the math window is; the resize takes its
  // children along by the change of its top, so the math window is put
  // back. Left where the shift took it, it would again lie off the client
  // area, and every later fit would move line and window further (a line
  // scrolled up once to show its caret crept out of its window as it was
  // typed into).
  const int16_t innerTop = inner->outer.top;
  Resize(r);
  MoveBy(inner, 0, innerTop - inner->outer.top);
  if (parent == nullptr) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    // Older queued size messages of this math window are purged before the new one is pushed, so a
    // burst of changes leaves one message for the parent to answer. The sender is the math window,
    // not the container.
    SizeChangedFrom old(inner);
    queue->PurgeMatching(old);
    queue->Push(PegMessage(kMsgMathSizeChanged, parent, inner));
  }
}

// ---- SlidingMathWindowQV --------------------------------------------------

namespace {

// The edges are inclusive, so a difference of 2 makes 3 pixels: left and right both at 10 become
// 10 to 12. A right edge left of the left edge is corrected the same way, and likewise for the
// height.
PegRect AtLeast3(uint32_t topLeft, uint32_t bottomRight) {
  const PegPoint a = PegUnpackPoint(topLeft);
  const PegPoint b = PegUnpackPoint(bottomRight);
  PegRect r = PegRect::Make(a.x, a.y, b.x, b.y);
  if (r.right - r.left < 2) r.right = I16(r.left + 2);
  if (r.bottom - r.top < 2) r.bottom = I16(r.top + 2);
  return r;
}

}  // namespace

SlidingMathWindowQV::SlidingMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint16_t id, uint16_t frameStyle,
                                         uint32_t displayStyle, int32_t lineMode, int16_t objectLimit,
                                         int16_t characterLimit, uint32_t canvasStyle, uint32_t canvasValue,
                                         int32_t xOffset)
    : AbstractMathWindowQV(AtLeast3(topLeft, bottomRight), frameStyle) {
  this->id = id;
  // The right and bottom of 100 are coordinates, not a size, and serve only as a start until the
  // window sizes itself to its content.
  const PegRect r = PegRect::Make(client.left + xOffset, client.top, 100, 100);
  Inner = new MathWindowQV(r, 1, 0, displayStyle, lineMode, objectLimit, characterLimit, 0, canvasStyle,
                           canvasValue);
  AddChild(Inner, false);
}

// Setting the window already held must return at once, since the code below would delete it and
// then add it again. The old window is taken out of the tree before it is deleted, and the new one
// joins as a child.
void SlidingMathWindowQV::SetMathWindow(MathWindowQV* window) {
  if (window == Inner) return;
  if (Inner != nullptr) {
    MathWindowQV* old = Inner;
    // Cleared before the removal, so that code reached from RemoveChild finds no math window
    // instead of one about to be deleted.
    Inner = nullptr;
    RemoveChild(old, false);
    delete old;
  }
  Inner = window;
  if (window != nullptr) AddChild(window, false);
}

// Keeps Inner from dangling when the math window leaves the tree by another way than
// SetMathWindow. The methods here test Inner for null for this reason.
void SlidingMathWindowQV::OnDescendantRemoved(PegThing* thing) {
  if (thing == Inner) Inner = nullptr;
  AbstractMathWindowQV::OnDescendantRemoved(thing);
}

// ---- QVTabArrowKey --------------------------------------------------------

namespace {
constexpr uint16_t kArrowTimer = 1;
constexpr uint32_t kArrowFirstRepeat = 18;
constexpr uint32_t kArrowRepeat = 9;
}  // namespace

QVTabArrowKey::QVTabArrowKey(const PegRect& rect, PegBitmap* bitmap, uint16_t id)
    : PegBitmapButton(rect, bitmap, id, 0xA000, 12, true) {
  // A press on the key must leave the focus, and with it the caret, in the math window.
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(0x1020);
  // Bit 8 lets signal 8 through, the one this key sends with CheckSendSignal.
  signal_mask = static_cast<uint16_t>(signal_mask | (1u << 8));
}

QVTabArrowKey::~QVTabArrowKey() {
  // The timer names this key as its target, so it must end with the key.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kArrowTimer);
}

// Starts the repeat timer without sending a signal itself; the caller decides whether the press
// counts at once. firstTicks is the wait before the first repeat, after which the timer runs every
// 9 ticks.
void QVTabArrowKey::Press(uint32_t firstTicks) {
  Pressed = 1;
  SetPressed(true);
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(this, kArrowTimer, firstTicks, static_cast<int32_t>(kArrowRepeat));
}

void QVTabArrowKey::Release() {
  Pressed = 0;
  SetPressed(false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kArrowTimer);
}

int32_t QVTabArrowKey::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown:
    case 12:
      Press(kArrowFirstRepeat);
      CheckSendSignal(8);
      return 0;
    case kMsgPointerMove:
      // A pointer move onto a key not pressed starts the repeat without an immediate signal: the
      // first one comes after 9 ticks, not at once as on a press. Moves on a key already pressed
      // must not restart the timer, or steady motion would hold the repeat off.
      if (Pressed == 0) Press(kArrowRepeat);
      return 0;
    case kMsgPointerUp:
    case 13:
    case kMsgPointerLeave:
      Release();
      return 0;
    case kMsgTimer:
      // A tick that was already queued when the key was released is ignored.
      if (Pressed != 0) CheckSendSignal(8);
      return 0;
    case kMsgHide:
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kArrowTimer);
      break;
    default:
      break;
  }
  return PegBitmapButton::HandleMessage(message);
}

void QVTabArrowKey::Draw() {
  // The latched look is derived afresh at each draw from the pressed and highlighted flags, so a
  // highlight changed while the key was hidden shows at the next draw.
  SetLatched(IsLatchedNow());
  PegBitmapButton::Draw();
}

void QVTabArrowKey::SetHighlighted(bool on) {
  // While the key is held its own press decides the look, and the request is dropped, not
  // remembered.
  if (Pressed != 0 || Highlighted == static_cast<uint8_t>(on)) return;
  Highlighted = on ? 1 : 0;
  if (!IsVisible()) return;
  if (PegScreen* screen = PegGetScreen()) {
    screen->BeginDraw(this);
    Draw();
    screen->EndDraw();
  }
}

// ---- TabArrowMathWindowQV -------------------------------------------------

TabArrowMathWindowQV::TabArrowMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint8_t alignment, uint16_t id,
                                           uint16_t frameStyle, uint32_t displayStyle, int32_t lineMode,
                                           int16_t objectLimit, int16_t characterLimit, uint32_t inset,
                                           uint32_t canvasStyle, uint32_t canvasValue)
    : SlidingMathWindowQV(topLeft, bottomRight, id, frameStyle, displayStyle, lineMode, objectLimit,
                          characterLimit, canvasStyle, canvasValue, 0),
      LineFlags(static_cast<uint8_t>((alignment & 3) << 2)),
      Inset(inset) {
  // The order matters: the text area and RightEdge must be set before Relayout, because FitInner
  // places the line by them. The alignment sits in bits 2 and 3 of LineFlags, so right alignment
  // (1) is stored as 4 and Alignment() reads it back as 1.
  SetTextArea(outer);
  RightEdge = Inner->outer.right;
  Relayout();
  PlaceArrows();
  UpdateArrows();
}

void TabArrowMathWindowQV::SetTextArea(const PegRect& rect) {
  const int inset = Inset != 0 ? 2 : 0;
  TextLeft = I16(rect.left + inset);
  TextRight = I16(rect.right - inset);
}

// The flag makes a nested call return at once while the outer one is still changing the height,
// the place and the arrows. The base fits the height first, then FitInner sets the horizontal
// place within the resulting client area.
void TabArrowMathWindowQV::Relayout() {
  if (Inner == nullptr || relayingOut_) return;
  relayingOut_ = true;
  const int16_t oldHeight = I16(outer.bottom - outer.top);
  AbstractMathWindowQV::Relayout();
  const bool moved = FitInner(true);
  if ((moved || oldHeight != outer.bottom - outer.top)) RedrawIfVisible();
  relayingOut_ = false;
}

bool TabArrowMathWindowQV::FitInner(bool updateArrows) {
  if (Inner == nullptr) return false;
  const PegRect before = Inner->outer;
  const int width = Inner->outer.right - Inner->outer.left;
  const int clientWidth = client.right - client.left;
  // A right-aligned line shorter than the client area has changed its width; it is moved back so
  // that its right end stands where it was last placed.
  if (Alignment() == kLineAlignRight && width < clientWidth) MoveBy(Inner, RightEdge - Inner->outer.right, 0);
  // Free space at the right while content is hidden at the left is closed up by the smaller of the
  // two. With a client area from 0 to 100 and a line from -30 to 80, the gap is 20 and the hidden
  // part 30, so the line moves by 20 to -10 to 100.
  if (Inner->outer.right < client.right && Inner->outer.left < client.left) {
    const int gapRight = client.right - Inner->outer.right;
    const int hiddenLeft = client.left - Inner->outer.left;
    MoveBy(Inner, gapRight < hiddenLeft ? gapRight : hiddenLeft, 0);
  }
  if (Alignment() == kLineAlignLeft && Inner->outer.left > TextLeft) MoveBy(Inner, TextLeft - Inner->outer.left, 0);
  if (Alignment() == kLineAlignRight) {
    // The mirror case: free space at the left while content runs past the right. With a client
    // area from 0 to 100 and a line from 10 to 130, the line moves left by 10 to 0 to 120.
    if (Inner->outer.left > client.left && Inner->outer.right > client.right) {
      const int a = Inner->outer.left - client.left;
      const int b = Inner->outer.right - client.right;
      MoveBy(Inner, -(a < b ? a : b), 0);
    }
    if (Inner->outer.right < TextRight) MoveBy(Inner, TextRight - Inner->outer.right, 0);
    // Remembered for the next call, which restores a short line to this right end.
    RightEdge = Inner->outer.right;
  }
  const bool moved = !(before == Inner->outer);
  if (moved) {
    // Both the old and the new place are invalidated, since the line may have left pixels behind
    // at either end.
    InvalidateArea(before);
    InvalidateArea(Inner->outer);
  }
  if (updateArrows) UpdateArrows();
  return moved;
}

void TabArrowMathWindowQV::PlaceArrows() {
  if (LeftArrow != nullptr)
    LeftArrow->Resize(PegRect::Make(TextLeft, client.top, TextLeft + kTabArrowWidth, client.bottom));
  if (RightArrow != nullptr)
    RightArrow->Resize(PegRect::Make(TextRight - kTabArrowWidth, client.top, TextRight, client.bottom));
}

void TabArrowMathWindowQV::UpdateArrows() {
  if (Inner == nullptr) return;
  // A multi-line line wraps again at the width the arrows leave, and the
  // size change that follows comes back here through the size message: the
  // arrows are decided by this outer call alone, again until they settle.
  // Content whose width swings with the arrows (wider than the text area
  // without them, narrower with them) keeps the arrows it gained once the
  // first passes did not settle: it then scrolls under them.
  if (updatingArrows_) return;
  updatingArrows_ = true;
  // Of the four passes, 0 and 1 may add and remove arrows, while 2 and 3 may only add them. The
  // loop ends early at the first pass that changes nothing.
  for (int pass = 0; pass < kArrowPasses; ++pass) {
    if (!ChangeArrows(pass >= kArrowPasses / 2)) break;
  }
  updatingArrows_ = false;
}

bool TabArrowMathWindowQV::ChangeArrows(bool keepShown) {
  bool changed = false;
  // The test is against the text area, not the client area that the arrows narrow, so a key's own
  // space does not count as content running over.
  const bool wantLeft = Inner->outer.left < TextLeft || (keepShown && LeftArrow != nullptr);
  const bool wantRight = Inner->outer.right > TextRight || (keepShown && RightArrow != nullptr);
  if (wantLeft && LeftArrow == nullptr) {
    LeftArrow = new QVTabArrowKey(PegRect::Make(TextLeft, client.top, TextLeft + kTabArrowWidth, client.bottom),
                                  ScrollArrowGlyph(kArrowLeftId), kTabArrowLeftId);
    AddChild(LeftArrow, false);
    LeftArrow->Invalidate();
    // The client area gives up the key's width and 2 pixels more. With TextLeft at 10 the key
    // spans 10 to 27 and the client area starts at 29, the same place Resize computes.
    client.left = I16(LeftArrow->outer.right + 2);
    changed = true;
  } else if (!wantLeft && LeftArrow != nullptr) {
    QVTabArrowKey* key = LeftArrow;
    // The member is cleared before the key is destroyed, so nothing called meanwhile can reach the
    // dying key through it.
    LeftArrow = nullptr;
    Destroy(key, false);
    client.left = TextLeft;
    changed = true;
  }
  if (wantRight && RightArrow == nullptr) {
    RightArrow = new QVTabArrowKey(PegRect::Make(TextRight - kTabArrowWidth, client.top, TextRight, client.bottom),
                                   ScrollArrowGlyph(kArrowRightId), kTabArrowRightId);
    AddChild(RightArrow, false);
    RightArrow->Invalidate();
    client.right = I16(RightArrow->outer.left - 2);
    changed = true;
  } else if (!wantRight && RightArrow != nullptr) {
    QVTabArrowKey* key = RightArrow;
    RightArrow = nullptr;
    Destroy(key, false);
    client.right = TextRight;
    changed = true;
  }
  if (!changed) return false;
  // The client area has just changed, so the wrap width comes first, then the children's clipping,
  // then the line's place. FitInner is told not to update the arrows, since the next pass of
  // UpdateArrows checks them again.
  if (IsMultiLine()) Inner->SetWrapWidth(TextWidth());
  UpdateChildClipRects();
  FitInner(false);
  RedrawIfVisible();
  return true;
}

void TabArrowMathWindowQV::ScrollLeft() {
  if (Inner == nullptr) return;
  // The target is one pixel beyond the text area's left end, a point just out of view, so each
  // signal of the key brings in the content next to the edge. ScrollRight does the same at the
  // other end.
  const PegRect spot = PegRect::Make(TextLeft - 1, client.top, TextLeft - 1, client.top);
  ScrollChildIntoView(Inner, spot, false);
  UpdateArrows();
  InvalidateArea(outer);
  RedrawIfVisible();
}

void TabArrowMathWindowQV::ScrollRight() {
  if (Inner == nullptr) return;
  const PegRect spot = PegRect::Make(TextRight + 1, client.top, TextRight + 1, client.top);
  ScrollChildIntoView(Inner, spot, false);
  UpdateArrows();
  InvalidateArea(outer);
  RedrawIfVisible();
}

void TabArrowMathWindowQV::ScrollToStart() {
  if (Inner == nullptr) return;
  // FitInner keeps a left-aligned line at the text area's left edge.
  const int16_t start = Alignment() == kLineAlignLeft ? TextLeft : client.left;
  if (Inner->outer.left == start) return;
  ScrollBy(static_cast<int16_t>(start - Inner->outer.left));
}

void TabArrowMathWindowQV::ScrollBy(int16_t dx) {
  if (Inner == nullptr) return;
  InvalidateArea(Inner->outer);
  MoveBy(Inner, dx, 0);
  InvalidateArea(Inner->outer);
  // The shift is not limited here; Relayout runs FitInner, which pulls the line back when dx went
  // too far.
  Relayout();
  UpdateArrows();
  RedrawIfVisible();
}

void TabArrowMathWindowQV::FollowCaret(const PegMessage& message) {
  if (Inner == nullptr) return;
  ScrollCaretIntoView(message.iData != 0);
  UpdateArrows();
  RedrawIfVisible();
}

void TabArrowMathWindowQV::Resize(const PegRect& rect) {
  const PegRect old = outer;
  // The text area is taken from the new rectangle before the base resize, because the arrow
  // margins below are computed from it.
  SetTextArea(rect);
  AbstractMathWindowQV::Resize(rect);
  // The reserve for each arrow shown is applied again after the frame resize, or the line would be
  // placed and scrolled as though the keys were not there.
  if (LeftArrow != nullptr) client.left = I16(TextLeft + kTabArrowWidth + 2);
  if (RightArrow != nullptr) client.right = I16(TextRight - kTabArrowWidth - 2);
  // The arrows kept stand at the text area's new ends (a narrower line left
  // its right arrow where the old end was, cut to a sliver by the line).
  if (!(old == rect)) PlaceArrows();
  // A new width needs the line placed again. An unchanged rectangle needs just the arrows checked,
  // and a change of height or position alone needs neither.
  if (old.right - old.left != rect.right - rect.left)
    FitInner(true);
  else if (old == rect)
    UpdateArrows();
}

void TabArrowMathWindowQV::CopyStateFrom(MathWindowQV* other) {
  AbstractMathWindowQV::CopyStateFrom(other);
  UpdateArrows();
}

int32_t TabArrowMathWindowQV::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgMathSizeChanged:
      if (message.source != Inner) break;
      // The line is fitted to its new size before the caret is followed, so the scroll is judged
      // against the final client area and arrows. Size messages from another sender go to the
      // base.
      Relayout();
      FollowCaret(message);
      return 0;
    case kMsgMathCaretMoved:
      FollowCaret(message);
      break;
    case kMsgMathSelectionMoved:
      if (static_cast<int16_t>(message.iData) > 0 && ScrollPointIntoView(PegUnpackPoint(message.Word(0)), true)) {
        UpdateArrows();
        RedrawIfVisible();
      }
      // Goes straight to the frame window, because the base container would handle the same scroll
      // a second time.
      return QVFrameWindow::HandleMessage(message);
    case kMsgMathAutoScrollStopped:
    case kMsgMathAutoScrollLeft:
    case kMsgMathAutoScrollRight:
      // The key of the direction being auto-scrolled is lit and the other one cleared; the stop
      // message matches neither direction and clears both.
      if (LeftArrow != nullptr) LeftArrow->SetHighlighted(message.type == kMsgMathAutoScrollLeft);
      if (RightArrow != nullptr) RightArrow->SetHighlighted(message.type == kMsgMathAutoScrollRight);
      return 0;
    case PegSignalType(kTabArrowLeftId, 8):
      ScrollLeft();
      return 0;
    case PegSignalType(kTabArrowRightId, 8):
      ScrollRight();
      return 0;
    case kMsgPointerDown:
      // After a focus gain that selected everything, ClickState steps from 1 to 2 on the press and
      // from 2 to 3 on the release. Both are swallowed here, so the click does not reach the math
      // window and disturb the selection.
      if (Inset != 0 && Inner != nullptr && Inner->ClickState == 1) {
        Inner->ClickState = 2;
        return 0;
      }
      break;
    case kMsgPointerUp:
      if (Inset != 0 && Inner != nullptr && Inner->ClickState == 2) {
        Inner->ClickState = 3;
        return 0;
      }
      break;
    case kMsgGainFocus: {
      GainFocus(message);
      UpdateArrows();
      RedrawIfVisible();
      // Selecting everything on focus is for lines with an inset that can be edited and are not
      // empty; the others keep their caret and selection as they were.
      if (Inset == 0 || Inner == nullptr || Inner->IsReadOnly()) return 0;
      QVString text;
      Inner->CopyLinearText(text, true);
      if (text.Text()[0] == '\0') return 0;
      Inner->ClickState = 1;
      Inner->PlaceCursorAtStart();
      Inner->SelectAll();
      Inner->SelectionEnd.index = 0;
      Inner->SwallowPointerMove = 1;
      return 0;
    }
    case kMsgParentResized:
      Relayout();
      return 0;
    default:
      break;
  }
  return AbstractMathWindowQV::HandleMessage(message);
}

// ---- ScrollableMathWindowQV -----------------------------------------------

ScrollableMathWindowQV::ScrollableMathWindowQV(uint32_t topLeft, uint32_t bottomRight, uint16_t id, uint16_t style,
                                               uint32_t displayStyle, int32_t lineMode)
    : PegWindow(AtLeast3(topLeft, bottomRight), style) {
  this->id = id;
  type_code = kTypeMathContainer;
  // The math window starts 3 pixels inside the left edge, and its top, right and bottom begin at
  // the client area's.
  const PegRect r = PegRect::Make(client.left + 3, client.top, client.right, client.bottom);
  Inner = new MathWindowQV(r, 1, 0, displayStyle, lineMode, 30720, 30720, 0, 0, 0);
  AddChild(Inner, false);
  // The content sizes the inner window: a bar shows for each way it runs
  // past the view, so that what lies past the edge can be scrolled to.
  SetScrollMode(kScrollVAuto | kScrollHAuto);
}

int32_t ScrollableMathWindowQV::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown:
      if (Inner == nullptr) return 0;
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(Inner);
      return Inner->HandleMessage(message);
    case kMsgPointerMove:
    case kMsgPointerUp:
    case kMsgPointerEnter:
    case kMsgPointerLeave:
      return Inner != nullptr ? Inner->HandleMessage(message) : 0;
    case kMsgMathSizeChanged:
      // The container keeps its rectangle, unlike the line containers, which grow with their
      // content. Resizing to the same rectangle runs the window's layout again for the new content
      // size.
      Resize(outer);
      if (parent != nullptr && parent->IsVisible()) {
        Invalidate();
        Draw();
      }
      return 0;
    case kMsgMathCaretMoved:
    case kMsgMathSelectionMoved: {
      if (Inner == nullptr) return 0;
      PegRect spot;
      // Both notifications share one scroll: a caret move shows the whole caret rectangle, a
      // selection move just the packed point. A nonzero iData asks for alignment at the edge.
      if (message.type == kMsgMathCaretMoved) {
        Inner->GetCaretRect(spot);
      } else {
        const PegPoint p = PegUnpackPoint(message.Word(0));
        spot = PegRect::Make(p.x, p.y, p.x, p.y);
      }
      if (!client.ContainsRect(spot) && ScrollChildIntoView(Inner, spot, message.iData != 0) != 0) {
        // The bars follow the inner window moved.
        CheckAutoScroll();
        if (IsVisible()) {
          Invalidate();
          Draw();
        }
      }
      return 0;
    }
    default:
      break;
  }
  return PegWindow::HandleMessage(message);
}
