// The math editor window: construction, content, caret and selection,
// layout and size, drawing, limits and the one-level undo. Keys, messages
// and the clipboard are math_window_keys.cpp; insertions math_insertions.cpp.
#include "matheditor/math_window.h"

#include <cstring>

#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/input_cursor.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_tree_walks.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/math_measure.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"

namespace {

QVPoint PointOf(uint32_t packed) { return QVPoint::FromPacked(packed); }

}  // namespace

bool EchoAnswerSetting() {
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // An item shorter than four bytes counts as missing, so the loop below can't read past its data.
  if (McsFindItem("@REV3", "echoans", &type, &record, &data, &size) != 0 || data == nullptr || size < 4) return true;
  uint32_t value = 0;
  // The value is put together from its lowest byte up, so the bytes 1, 0, 0, 0 give 1 whatever the
  // alignment of the data or the byte order of the machine.
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
  return value != 0;
}

// ---- construction ------------------------------------------------------------------------------

MathWindowQV::MathWindowQV(const PegRect& rect, uint8_t autoSize, uint16_t id, uint32_t displayStyle,
                           int32_t lineMode, int16_t objectLimit, int16_t characterLimit, uint32_t keepLeftAtEdge,
                           uint32_t canvasStyle, uint32_t canvasValue)
    : TZWindowWithPMode(rect, canvasStyle, static_cast<uint16_t>(canvasValue), 1) {
  type_code = kTypeMathWindow;
  this->id = id;
  signal_mask = static_cast<uint16_t>(signal_mask | (1u << 8));
  AddStatus(0x80);
  RemoveStatus(0x8200);
  SetFlag(kMathAutoSize, (autoSize & 1) != 0);
  // displayStyle picks the box mode through these two flags: 0 sets kMathEditBoxes and gives mode
  // 0, 1 sets kMathReadOnly and gives mode 2, and 2 sets neither and gives mode 1.
  SetFlag(kMathReadOnly, (displayStyle & 1) != 0);
  SetFlag(kMathEditBoxes, displayStyle == 0);
  // The two options go on together, and just for lineMode 1. Any other value gives a single-line
  // window whose line breaks are flattened.
  SetOption(kMathMultiLine | kMathKeepRunFonts, lineMode == 1);
  ObjectLimit = objectLimit;
  CharacterLimit = characterLimit;
  KeepLeftAtEdge = keepLeftAtEdge;
  // Paired with PegReleaseTextCursor in the destructor.
  PegAddTextCursorUser();
  // From here on Content must hold an object, even for an empty window: layout, drawing and the
  // caret methods use it without a null test.
  Content = LMORef(new StringMathObject(QVString(""), BoxMode()));
  ApplyBoxMode();
  // The layout has to come before AutoSize, which works from the content's box.
  LayoutContent();
  AutoSize(false);
  SetMode(new MathWaitForDropModeQV(this, 1));
}

MathWindowQV::~MathWindowQV() {
  // The caret lets go of the window whether it is shown or not (disabled
  // while a box runs, say): a deleted window must never stay its owner.
  if (PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
  PegForgetCursorOwner(this);
  PegReleaseTextCursor();
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, 0);
  // The undo snapshot may hold the last reference to a mode, whose destructor
  // calls back into this window: let it go while the window is whole.
  UndoState.Clear();
  pendingMode.Release();
  currentMode.Release();
}

int32_t MathWindowQV::CurrentModeKind() {
  TZWModeRef mode;
  TakePendingMode(mode);
  return mode.Get() != nullptr ? mode->Kind() : -1;
}

void MathWindowQV::SetCurrentMode(TZWMode* mode) { SetMode(mode); }

// Takes a non-null mode, which is bound to this window before it is stored.
void MathWindowQV::SetPendingMode(TZWMode* mode) {
  mode->SetWindow(this);
  pendingMode.Assign(mode);
}

// ---- box mode, layout and size -------------------------------------------------------------------

uint8_t MathWindowQV::BoxMode() const {
  // Read-only wins when both flags are set. kMathEditBoxes survives underneath, so turning
  // read-only off brings mode 0 back.
  if (Flags & kMathReadOnly) return 2;
  if (Flags & kMathEditBoxes) return 0;
  return 1;
}

void MathWindowQV::ApplyBoxMode() { ApplyBoxModeToTree(Content, BoxMode(), true); }

// Works out CaretLine, in content coordinates, from Caret. Without an object in Caret the old line
// stays.
void MathWindowQV::SetCaretLine() {
  if (Caret.object.IsSet() || Caret.object.Raw() != nullptr) Caret.GetCaretLine(CaretLine);
}

// The order matters: the caret line is read from the placed objects, so it is refreshed after
// layout and move. Any step that changes the tree has to come through here before the caret is
// shown again.
void MathWindowQV::LayoutContent() {
  Content->Layout(this);
  Content->MoveTo(QVPoint(0, 0));
  if (CaretShown) SetCaretLine();
}

void MathWindowQV::WrapLines() {
  if (!IsMultiLine() || WrapWidth < 1) return;
  Content->Layout(nullptr);
  MathPosition caret = Caret;
  // The caret goes in by pointer so that it can come back as a position in the wrapped tree.
  LMORef wrapped = ToMultiLineInput(Content, &caret, WrapWidth);
  // Getting the same object back means that nothing was rewrapped, and caret and selection stay
  // valid. With a new tree the selection would still point into the old one, so it is no longer
  // shown and its moving end joins the caret.
  if (wrapped.Raw() != Content.Raw()) {
    Content = wrapped;
    Caret = caret;
    SelectionShown = 0;
    SelectionEnd = Caret;
  }
}

// The common tail of an edit. Wrapping may replace the tree, so it precedes the layout; AutoSize
// needs the new box, so it follows; the parent is told once the content is settled. The text style
// chosen for the next insertion is dropped on the way.
void MathWindowQV::RelayoutContent() {
  WrapLines();
  LayoutContent();
  InvalidateClientArea(Content->Box);
  SetTextStyle(0);
  AutoSize(true);
  OnContentChanged();
}

void MathWindowQV::AutoSize(bool repaint) {
  // Runs before the auto-size test, so windows of fixed size get their run modes renewed as well.
  // Windows with edit boxes are left out.
  if ((Flags & kMathEditBoxes) == 0) ApplyBoxModeToTree(Content, BoxMode(), false);
  if ((Flags & kMathAutoSize) == 0) return;
  PegRect wanted = outer;
  // The frame widths are measured from the current rectangles and added back to the content size.
  // With outer.right 110, client.right 107, client.left 13 and a box ending at 40, the new right
  // edge is 40 + 13 + 1 + 3 = 57. The extra column matches the pixel by which ShowCaret shifts the
  // caret to the right.
  const int32_t frameRight = outer.right - client.right;
  const int32_t frameBottom = outer.bottom - client.bottom;
  wanted.right = QVClamp16(static_cast<int32_t>(Content->Box.right) + client.left + 1 + frameRight);
  wanted.bottom = QVClamp16(static_cast<int32_t>(Content->Box.bottom) + client.top + frameBottom);
  // Edges are inclusive, so the smallest result is a window one pixel wide and one pixel high,
  // never an inverted rectangle.
  if (wanted.right < wanted.left) wanted.right = wanted.left;
  if (wanted.bottom < wanted.top) wanted.bottom = wanted.top;
  if (wanted.left == outer.left && wanted.top == outer.top && wanted.right == outer.right &&
      wanted.bottom == outer.bottom)
    return;
  if (repaint) {
    PegScreen* screen = PegGetScreen();
    if (screen != nullptr) {
      // The strips of the old area that the new one no longer covers.
      if (wanted.right < outer.right)
        screen->Invalidate(PegRect::Make(wanted.right + 1, outer.top, outer.right, outer.bottom));
      if (wanted.bottom < outer.bottom)
        screen->Invalidate(PegRect::Make(outer.left, wanted.bottom + 1, outer.right, outer.bottom));
    }
  }
  Resize(wanted);
  if (parent != nullptr) {
    // Delivered by a direct call and not through the queue: the parent's handler has run before
    // AutoSize returns, so the window must already have its new size here.
    PegMessage m(kMsgMathSizeChanged, parent, this);
    parent->HandleMessage(m);
  }
}

// A width of 0 or less stops further wrapping but doesn't join lines that were wrapped before. No
// content message is posted from here, unlike in RelayoutContent.
void MathWindowQV::SetWrapWidth(int16_t width) {
  if (width == WrapWidth) return;
  WrapWidth = width;
  if (IsMultiLine() && width > 0) WrapLines();
  LayoutContent();
  InvalidateClientArea(Content->Box);
  AutoSize(true);
}

// Changes the flag and the box modes and nothing else: number fields already turned into text stay
// text when the window becomes read-only.
void MathWindowQV::SetReadOnly(bool on) {
  if (IsReadOnly() == on) return;
  SetFlag(kMathReadOnly, on);
  ApplyBoxMode();
}

void MathWindowQV::SetEditBoxes(bool on) {
  if (((Flags & kMathEditBoxes) != 0) == on) return;
  SetFlag(kMathEditBoxes, on);
  ApplyBoxMode();
}

void MathWindowQV::OnContentChanged() {
  if (parent == nullptr || !parent->IsVisible()) return;
  PegMessage m(kMsgMathContentChanged, parent, this);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(m);
}

// ---- content -----------------------------------------------------------------------------------

void MathWindowQV::PrepareContent(LMORef& object) {
  if (!IsReadOnly()) ClearNumberFields(object.Get());
}

// A negative value in either limit turns off the whole check, depth included. With grow set, the
// limits rise to fit the object and stay raised: with limits of 100 objects and 500 characters, an
// object with 120 and 40 moves the first to 120 and leaves the second. Without grow the same
// object is refused. A count equal to its limit passes, and depth is refused in both cases.
bool MathWindowQV::CheckLimits(const LMORef& object, uint32_t grow) {
  if (ObjectLimit < 0 || CharacterLimit < 0 || object.Raw() == nullptr) return true;
  // Depth first, with a walk that stops at the bound, so that counting never
  // recurses deeper than the bound either.
  if (TreeDepthExceeds(object.Get(), kMathDepthLimit)) return false;
  MathObjectCounts counts;
  object->CountObjects(counts);
  if (grow != 0) {
    if (counts.objects > static_cast<uint32_t>(ObjectLimit)) ObjectLimit = QVClamp16(static_cast<int32_t>(counts.objects));
    if (counts.characters > static_cast<uint32_t>(CharacterLimit))
      CharacterLimit = QVClamp16(static_cast<int32_t>(counts.characters));
    return true;
  }
  return counts.objects <= static_cast<uint32_t>(ObjectLimit) &&
         counts.characters <= static_cast<uint32_t>(CharacterLimit);
}

// Replaces the whole content. Up to the box test the work is done on the new object alone, so a
// refusal leaves content, caret and selection as they were. No undo state is saved here; a caller
// that wants the step undoable calls SaveUndoState first.
bool MathWindowQV::SetMathObject(LMORef object, uint32_t grow) {
  if (object.Raw() == nullptr) return false;
  if (!CheckLimits(object, grow)) return false;
  // The steps below rewrite the tree, so the window first parts from the tree that the caller may
  // still hold.
  object.Detach();
  PrepareContent(object);
  FontCleanup(object.Get(), (Options & kMathKeepRunFonts) == 0);
  // Filled by the line-break functions but not used afterwards: the window's caret is set to the
  // start of the new content further down.
  MathPosition caret;
  if (!IsMultiLine()) {
    object = FlattenLineBreaks(object, &caret);
  } else if (WrapWidth > 0) {
    object->Layout(nullptr);
    object = ToMultiLineInput(object, &caret, WrapWidth);
  }
  object->Layout(this);
  object->MoveTo(QVPoint(0, 0));
  // The differences are taken in 32 bits. A box from 0 to 32756 passes, one from 0 to 32757 is
  // refused, and so is an inverted box.
  const QVCompactRect& box = object->Box;
  if (box.left > box.right || box.top > box.bottom || static_cast<int32_t>(box.right) - box.left >= kMathBoxLimit ||
      static_cast<int32_t>(box.bottom) - box.top >= kMathBoxLimit)
    return false;
  QVPoint oldPoint;
  const bool hadCaret = CaretShown != 0;
  // The caret's point has to be read before the swap, while Caret still refers to the tree on
  // screen. It is used below to put the caret at about the same place in the new content.
  if (hadCaret) Caret.GetCursorPoint(oldPoint);
  QVString oldText;
  if (FocusCaret >= 0) GetLinearText(oldText, false);
  // The old area is invalidated here and the new one after the layout. Both are needed, since new
  // content may be smaller than what it replaces.
  InvalidateClientArea(Content->Box);
  Content = object;
  SelectionShown = 0;
  Selection.Clear();
  Caret = MathPosition(Content, 0);
  SelectionEnd = Caret;
  ApplyBoxMode();
  LayoutContent();
  if (FocusCaret >= 0) {
    // The caret kept for the focus stood in another text (a conversion as
    // the focus left, a refill): it comes back after the new one.
    QVString newText;
    GetLinearText(newText, false);
    if (std::strcmp(oldText.Text(), newText.Text()) != 0) FocusCaret = -1;
  }
  if (hadCaret) {
    MathPosition at;
    Content->PositionAtPoint(at, oldPoint);
    if (at.object.Raw() == nullptr) at = MathPosition(Content, 0);
    SetCursorAndNotify(at);
  }
  InvalidateClientArea(Content->Box);
  AutoSize(true);
  OnContentChanged();
  // A false from this line differs from the earlier ones: the content has already been replaced.
  return Content.Raw() != nullptr && currentMode.Get() != nullptr;
}

bool MathWindowQV::SetText(const char* text, uint32_t grow) {
  return SetMathObject(LMORef(new StringMathObject(QVString(text != nullptr ? text : ""), BoxMode())), grow);
}

void MathWindowQV::GetLinearText(QVString& out, bool selectionOnly) {
  // Without a shown selection a request for the selection yields the whole text, because a null
  // range stands for everything.
  const MathRange* range = (selectionOnly && SelectionShown) ? &Selection : nullptr;
  // The qualified name calls the base class version directly, whatever class the root object has.
  Content->LinearMathObject::GetLinearText(out, range);
}

void MathWindowQV::GetNormalizedText(QVString& out, bool selectionOnly) {
  GetLinearText(out, selectionOnly);
  NormalizeLinearText(out);
}

void MathWindowQV::GetRootText(QVString& out) { out = Content->GetText(); }

// Tries the text indexes in turn, the one after the last byte included, so "12+3" is tested at 0
// to 4. An exact match wins even after a match by point: if index 3 shows the caret's point and
// index 5 is the caret's very position, the result is 5.
int32_t MathWindowQV::CaretTextIndex() {
  QVString text;
  GetLinearText(text, false);
  const int32_t length = static_cast<int32_t>(std::strlen(text.Text()));
  // The same position, else the index whose position shows the caret at the
  // same point (a place between two objects has several positions).
  QVPoint caretPoint;
  Caret.GetCursorPoint(caretPoint);
  int32_t samePoint = -1;
  for (int32_t i = 0; i <= length; ++i) {
    MathPosition at;
    PositionOfTextIndex(Content, at, static_cast<int16_t>(i), true);
    if (at == Caret) return i;
    if (samePoint < 0 && at.object.Raw() != nullptr) {
      QVPoint p;
      at.GetCursorPoint(p);
      if (p == caretPoint) samePoint = i;
    }
  }
  return samePoint;
}

// Moves the whole content out of the window as an undoable step. It answers just for the root
// object itself; anything else gets an empty reference and changes nothing.
LMORef MathWindowQV::TakeContent(const LMORef& object) {
  if (object.Raw() == nullptr || object.Raw() != Content.Raw()) return LMORef();
  SelectAll();
  // Saved after SelectAll, so an undo brings the content back selected.
  SaveUndoState();
  LMORef copy = Selection.CopyContent();
  // The copy has to be separate before the deletion below changes the window's tree.
  copy.Detach();
  DeleteSelection();
  // Leaves mode 1 on the top-level runs and mode 0 on the runs inside 2D objects, whatever box
  // mode this window uses itself.
  ApplyBoxModeToTree(copy, 0, true);
  ApplyBoxModeToTree(copy, 1, false);
  return copy;
}

// ---- caret and selection -----------------------------------------------------------------------

void MathWindowQV::ShowCaret() {
  // CaretShown may be set in a read-only window, but the cursor itself is never shown there.
  if (IsReadOnly()) return;
  PegTextInputCursor* cursor = PegGetTextCursor();
  if (!PegIsCursorOwner(this)) {
    PegCursorAttach record;
    record.height = 12;
    cursor->Attach(this, kCaretThick, record);
  }
  cursor->SetEnabled(true);
  const QVPoint top = PointOf(CaretLine.start);
  const QVPoint bottom = PointOf(CaretLine.end);
  // Turns CaretLine into screen coordinates. A line from (5, 2) to (5, 14) in a client area at
  // (10, 20) shows a caret 12 high at (16, 22).
  cursor->Show(PegPoint{QVClamp16(top.x + client.left + 1), QVClamp16(top.y + client.top)}, false,
               QVClamp16(static_cast<int32_t>(bottom.y) - top.y));
}

// The owner test keeps this window from hiding a caret that another window is showing. CaretShown
// isn't touched, so Draw can bring the caret back.
void MathWindowQV::HideCaret() {
  if (PegHasTextCursor() && PegIsCursorOwner(this)) PegGetTextCursor()->Hide();
}

// Draws or takes away the bars of the selection, one for each line. They are computed from
// Selection as it stands, so old bars have to be taken away before Selection changes.
void MathWindowQV::DrawSelection(bool mode, bool show) {
  if (!Selection.object.IsSet() && Selection.object.Raw() == nullptr) return;
  if (Selection.IsCollapsed()) return;
  const PegColor colour{GetFunctionColor(), 0x45BC, 1};
  // The bound ends the loop even if no line is ever reported as the last one.
  for (int32_t line = 0; line < 1000; ++line) {
    QVRect rect;
    bool last = true;
    Selection.GetSelectionRect(rect, line, &last);
    FillBar(&rect, colour, mode, show ? 5 : 6);
    if (last) break;
  }
}

// Puts the caret at a position and ends a shown selection, without telling the parent. CaretLine
// must be renewed before ShowCaret, which draws from it.
void MathWindowQV::SetCursor(const MathPosition& position) {
  Caret = position;
  if (SelectionShown) {
    DrawSelection(false, false);
    SelectionShown = 0;
  } else if (CaretShown) {
    HideCaret();
  }
  SelectionEnd = Caret;
  SetCaretLine();
  CaretShown = 1;
  ShowCaret();
}

void MathWindowQV::NotifyCaretMoved(uint16_t scrollFlag) {
  // A moved caret ends the font choice that ToggleFont made for the next insertion, even in a
  // window without a parent.
  SetTextStyle(0);
  if (parent == nullptr) return;
  PegMessage m(kMsgMathCaretMoved, parent, this);
  m.iData = scrollFlag;
  QVPoint p;
  Caret.GetCursorPoint(p);
  m.SetWord(0, PegPackPoint(QVClamp16(p.x + client.left), QVClamp16(p.y + client.top)));
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(m);
}

void MathWindowQV::NotifySelectionMoved(uint16_t scrollFlag) {
  SetTextStyle(0);
  if (parent == nullptr || !parent->IsVisible()) return;
  PegMessage m(kMsgMathSelectionMoved, parent, this);
  m.iData = scrollFlag;
  QVPoint p;
  // Reports the end that moves; the caret is the fixed end of the selection.
  SelectionEnd.GetCursorPoint(p);
  m.SetWord(0, PegPackPoint(QVClamp16(p.x + client.left), QVClamp16(p.y + client.top)));
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(m);
}

void MathWindowQV::SetCursorAndNotify(const MathPosition& position) {
  SetCursor(position);
  NotifyCaretMoved(0);
}

void MathWindowQV::SetCursorAt(int16_t textIndex, bool countBytes) {
  MathPosition at;
  PositionOfTextIndex(Content, at, textIndex, countBytes);
  if (at.object.Raw() == nullptr) at = MathPosition(Content, 0);
  SetCursorAndNotify(at);
}

void MathWindowQV::SetCursorAtPoint(const QVPoint& point) {
  MathPosition at;
  Content->PositionAtPoint(at, point);
  if (at.object.Raw() == nullptr) at = MathPosition(Content, 0);
  SetCursorAndNotify(at);
}

void MathWindowQV::PlaceCursorAtStart() { SetCursor(MathPosition(Content, 0)); }

void MathWindowQV::PlaceCursorAtEnd() { SetCursor(MathPosition(Content, Content->Length)); }

void MathWindowQV::MoveCursorToEndAndNotify() { SetCursorAndNotify(MathPosition(Content, Content->Length)); }

void MathWindowQV::HideCursor() {
  if (SelectionShown)
    DrawSelection(false, false);
  else
    HideCaret();
  CaretShown = 0;
  SelectionShown = 0;
}

// Selects from Caret, which stays as the anchor, to end. Bars already on screen aren't taken away
// here, so callers do that first.
void MathWindowQV::ExtendSelectionTo(const MathPosition& end) {
  MathPosition anchor = Caret;
  MathPosition active = end;
  QVPoint a, b;
  anchor.GetCursorPoint(a);
  active.GetCursorPoint(b);
  MathRange range;
  // The range is built with its earlier end first: with the caret at 5 and the new end at 2 it is
  // asked for from 2 to 5.
  if (PointBefore(Content.Get(), b, a))
    Content->SelectRange(active, anchor, range);
  else
    Content->SelectRange(anchor, active, range);
  Selection = range;
  // Back at the anchor the selection is empty, and the window returns to showing a plain caret.
  if (Selection.IsCollapsed()) {
    SelectionShown = 0;
    SetCaretLine();
    CaretShown = 1;
    ShowCaret();
  } else {
    HideCaret();
    DrawSelection(false, true);
    SelectionShown = 1;
  }
  // Keeps the position as it was given and not the edge of the range, so that the next extension
  // goes on from there.
  SelectionEnd = end;
  SetFlag(kMathAllSelected, false);
}

void MathWindowQV::ExtendSelectionToPoint(const QVPoint& point) {
  MathPosition end;
  Content->PositionAtPoint(end, point);
  if (end.object.Raw() == nullptr) return;
  if (SelectionShown) {
    MathRange old = Selection;
    DrawBracket bracket(this);
    DrawSelection(true, false);
    ExtendSelectionTo(end);
    if (Selection == old && SelectionShown) return;
  } else if (!(end == Caret)) {
    HideCaret();
    ExtendSelectionTo(end);
  }
}

bool MathWindowQV::ExtendSelection(int direction) {
  // A Shift extension starts from an empty selection at the caret.
  if (!SelectionShown && Selection.object.Raw() == nullptr) return false;
  MathPosition end = SelectionEnd;
  // The move is tried on a copy, so a refused one leaves the selection as it is.
  if (Content->MoveCursor(end, direction, false) != kMoved) return false;
  {
    DrawBracket bracket(this);
    DrawSelection(true, false);
    ExtendSelectionTo(end);
    // The swap of the old bar and the new one loses the text of the part
    // they share: the content is drawn anew under the new selection.
    if (SelectionShown) Draw();
  }
  NotifySelectionMoved(0);
  return true;
}

void MathWindowQV::SelectAll() {
  if (Content->Length == 0) {
    // Nothing to select: the caret stays, so that no later key (Esc, which
    // takes back a selection) is spent on a selection no one sees.
    DrawBracket bracket(this);
    SetCursor(MathPosition(Content, 0));
    return;
  }
  {
    DrawBracket bracket(this);
    HideCaret();
    if (SelectionShown) DrawSelection(true, false);
    SelectionShown = 0;
    // The anchor has to be at the start before ExtendSelectionTo reads it.
    Caret = MathPosition(Content, 0);
    CaretShown = 1;
    ExtendSelectionTo(MathPosition(Content, Content->Length));
  }
  // Set last, because ExtendSelectionTo clears this flag.
  if (!IsReadOnly()) SetFlag(kMathAllSelected, true);
}

void MathWindowQV::CollapseSelection(uint16_t key) {
  if (!HasFocus()) return;
  // The left key leaves the caret at the start of the selection, any other key at its end. The
  // position is copied out before SetCursor ends the selection.
  const MathPosition at(Selection.object, key == kMathKeyLeft ? Selection.from : Selection.to);
  SetCursor(at);
  SelectionShown = 0;
  SetCurrentMode(new MathSelectModeQV(this, 0));
  NotifyCaretMoved(0);
  Invalidate();
  Draw();
}

// Cuts copies out of the top-level row: with length 7 and a range from 2 to 5 they cover 0 to 2, 2
// to 5 and 5 to 7. A side without content stays an empty reference. Without a selection the range
// is found around the caret; a selection inside a nested object gives false and three empty
// references.
bool MathWindowQV::SplitAtSelection(LMORef& before, LMORef& middle, LMORef& after, bool byLine) {
  before.Release();
  middle.Release();
  after.Release();
  MathRange range;
  if (SelectionShown && Selection.object.Raw() == Content.Raw()) {
    range = Selection;
  } else if (!SelectionShown) {
    ContentRange(Content, range, &Caret, byLine);
  }
  if (range.object.Raw() == nullptr) return false;
  if (range.from != 0) before = Content->CopySpan(MathSpan(0, range.from));
  middle = Content->CopySpan(MathSpan(range.from, range.to));
  if (range.to != Content->Length) after = Content->CopySpan(MathSpan(range.to, Content->Length));
  return true;
}

bool MathWindowQV::IsEverythingSelected() const {
  return SelectionShown && Selection.object.Raw() == Content.Raw() && Selection.from == 0 &&
         Selection.to == Content->Length;
}

// The screen rectangle a caret of the cursor's width covers on `line`.
static void CaretLineRect(const MathWindowQV& w, const QVSegment& line, PegRect& out) {
  const QVPoint top = PointOf(line.start);
  const QVPoint bottom = PointOf(line.end);
  const int32_t width = PegHasTextCursor() ? PegGetTextCursor()->GetWidth() : 2;
  out.left = QVClamp16(top.x + w.client.left);
  // Edges are inclusive: a caret 2 wide at 10 covers columns 10 and 11.
  out.right = QVClamp16(out.left + width - 1);
  out.top = QVClamp16(top.y + w.client.top);
  out.bottom = QVClamp16(bottom.y + w.client.top);
}

void MathWindowQV::GetCaretRect(PegRect& out) const { CaretLineRect(*this, CaretLine, out); }

void MathWindowQV::GetSelectionEndRect(PegRect& out) const {
  QVSegment line;
  SelectionEnd.GetCaretLine(line);
  CaretLineRect(*this, line, out);
}

// Swaps the object and keeps the indexes, so the new object must have the same places at the same
// indexes as the old one.
void MathWindowQV::RetargetPositions(LinearMathObject* oldObject, const LMORef& newObject) {
  if (Caret.object.Raw() == oldObject) Caret.object = newObject;
  if (SelectionEnd.object.Raw() == oldObject) SelectionEnd.object = newObject;
  if (Selection.object.Raw() == oldObject) Selection.object = newObject;
}

// With a selection shown, CaretShown keeps its value, so the caret may return at the next focus;
// HideCursor clears both.
void MathWindowQV::HideCaretAndSelection() {
  if (SelectionShown) {
    DrawSelection(false, false);
    SelectionShown = 0;
  } else {
    HideCaret();
    CaretShown = 0;
  }
}

int32_t MathWindowQV::LeftCaretIndex() {
  if (SelectionShown != 0) return -1;
  if (CaretShown == 0 && FocusCaret != -2) return FocusCaret;
  QVString text;
  GetLinearText(text, false);
  const int32_t caret = CaretTextIndex();
  // A caret after the last byte is reported as -1: in "12+3" index 2 stays 2, but index 4 becomes
  // -1. The end thus remains the end if the text grows.
  return caret < 0 || caret >= static_cast<int32_t>(std::strlen(text.Text())) ? -1 : caret;
}

void MathWindowQV::ShowCaretOnFocus() {
  const int32_t kept = FocusCaret;
  // The kept place serves one focus gain and is then forgotten.
  FocusCaret = -2;
  if (CaretShown) {
    SetCursor(Caret);
    return;
  }
  if (kept != -2 && Content->Length != 0) {
    // The caret the user left (or after the text when the kept place is no
    // longer in it), never before the text by the place the focus fell on.
    QVString text;
    GetLinearText(text, false);
    const auto length = static_cast<int32_t>(std::strlen(text.Text()));
    MathPosition at(Content, Content->Length);
    // The upper bound protects the cast to 16 bits; a larger index falls back to the end of the
    // content.
    if (kept >= 0 && kept < length && kept <= 0x7FFF) PositionOfTextIndex(Content, at, static_cast<int16_t>(kept), true);
    if (at.object.Raw() == nullptr) at = MathPosition(Content, Content->Length);
    SetCursor(at);
    return;
  }
  if (parent == nullptr) return;
  MathPosition at;
  // The parent's client corner in this window's content coordinates. With the parent at 10 and
  // this window scrolled to -40 the x value is 50, so the caret lands near the left edge of what
  // is visible.
  const QVPoint p(QVClamp16(parent->client.left - client.left), QVClamp16(parent->client.top - client.top));
  PositionAtPointRounded(Content, at, p);
  if (at.object.Raw() == nullptr) at = MathPosition(Content, 0);
  SetCursor(at);
}

// ---- drawing -----------------------------------------------------------------------------------

void MathWindowQV::Draw() {
  if (!IsVisible()) return;
  // Skips the drawing when the window lies outside the clip of some ancestor. The climb ends at
  // the first one that owns a viewport, after its clip was tested.
  for (PegThing* up = parent; up != nullptr; up = up->parent) {
    if (!clip.Overlaps(up->clip)) return;
    if (up->status & kStatusViewportOwner) break;
  }
  DrawBracket bracket(this);
  HideCaret();
  DrawFrame(true);
  Content->Draw(this, 0);
  // A line that lost the focus keeps CaretShown for its return, but only
  // the focused window draws the caret: a neighbour redrawn (a layout, a
  // mark cleared) would take the one caret from the line being typed in.
  if (SelectionShown)
    DrawSelection(true, true);
  else if (CaretShown && HasFocus())
    ShowCaret();
}

bool MathWindowQV::MayShow(const QVRect& area) const {
  const PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return true;
  constexpr int32_t kMargin = 16;
  const PegRect& limit = screen->DrawingLimit(this);
  // With client.left 100 and an area reaching to 50, the right side comes to 166 with the margin:
  // a limit starting at 160 still shows it, one starting at 170 doesn't.
  return static_cast<int32_t>(client.left) + area.left - kMargin <= limit.right &&
         static_cast<int32_t>(client.left) + area.right + kMargin >= limit.left &&
         static_cast<int32_t>(client.top) + area.top - kMargin <= limit.bottom &&
         static_cast<int32_t>(client.top) + area.bottom + kMargin >= limit.top;
}

// ---- undo --------------------------------------------------------------------------------------

void MathWindowQV::CaptureState(MathStateQV& s) {
  s.Content = Content;
  s.Content.Detach();
  s.Selection.Clear();
  s.Caret.Clear();
  uint8_t flags = kStateValid;
  bool selectionTranslated = false;
  if (Selection.object.Raw() != nullptr) {
    TranslateRange(Content.Get(), s.Selection, s.Content.Get(), Selection);
    selectionTranslated = s.Selection.object.Raw() != nullptr;
  }
  TranslatePosition(Content.Get(), s.Caret, s.Content.Get(), Caret);
  // A caret that couldn't be translated but shares its object with the selection borrows the
  // selection's translated object and keeps its own index.
  if (s.Caret.object.Raw() == nullptr && Caret.object.Raw() != nullptr &&
      Caret.object.Raw() == Selection.object.Raw() && selectionTranslated)
    s.Caret = MathPosition(s.Selection.object, Caret.index);
  if (CaretShown) flags |= kStateCaretShown;
  if (SelectionShown && selectionTranslated) flags |= kStateSelectionShown;
  s.StateFlags = flags;
  // A shown selection that couldn't be translated is left out of the snapshot, so the mode saved
  // with it must be one that works without a selection.
  if (SelectionShown && !selectionTranslated) {
    s.Mode = TZWModeRef(new MathSelectModeQV(this, 0));
  } else {
    s.Mode = currentMode;
  }
  // The last resort, so that a snapshot always has a caret inside its own tree.
  if (s.Caret.object.Raw() == nullptr) s.Caret = MathPosition(s.Content, 0);
}

// Must run before an edit, since the rollbacks below restore this snapshot too. A window that
// isn't visible still takes it but doesn't offer it to the frame as the undo record.
void MathWindowQV::SaveUndoState() {
  QVMainFrame* frame = GetMainFrame();
  const bool offer = frame != nullptr && IsVisible();
  // The old record goes before the new capture: OnDiscard clears UndoState, and called later it
  // would wipe the fresh snapshot.
  if (offer) frame->SetUndoRecord(nullptr);
  CaptureState(UndoState);
  if (offer) MakeCurrent();
}

void MathWindowQV::RestoreState(const MathStateQV& s, bool restoreMode, bool notify) {
  if (s.IsValid()) {
    if (restoreMode && s.Mode.Get() != nullptr) {
      // Cloned so that the window runs a mode of its own and the one in the snapshot stays
      // unchanged.
      TZWMode* copy = s.Mode->Clone();
      copy->SetWindow(this);
      pendingMode.Release();
      currentMode.Assign(copy);
    }
    Content = s.Content;
    Caret = s.Caret;
    Selection = s.Selection;
    CaretShown = (s.StateFlags & kStateCaretShown) ? 1 : 0;
    SelectionShown = (s.StateFlags & kStateSelectionShown) ? 1 : 0;
    PrepareContent(Content);
    if (!IsMultiLine()) {
      MathPosition caret = Caret;
      LMORef flat = FlattenLineBreaks(Content, &caret);
      if (flat.Raw() != Content.Raw()) {
        Content = flat;
        Caret = caret;
      }
    }
    if (Selection.object.Raw() != nullptr) {
      // The snapshot has no field for the moving end, so it is derived as the end where the caret
      // isn't: for a selection from 2 to 5, a caret at 5 gives 2 and a caret at 2 gives 5. A caret
      // at neither end is moved to the start below, which makes the two span the selection again.
      const uint16_t end = (Caret.object.Raw() == Selection.object.Raw() && Caret.index == Selection.to)
                               ? Selection.from
                               : Selection.to;
      SelectionEnd = MathPosition(Selection.object, end);
      if (SelectionShown && Caret.object.Raw() == Selection.object.Raw() && Caret.index != Selection.from &&
          Caret.index != Selection.to)
        Caret.index = Selection.from;
    } else {
      SelectionEnd = Caret;
    }
  }
  // The window's flags and wrap width aren't part of a snapshot, so the restored tree is fitted to
  // the present settings.
  ApplyBoxMode();
  WrapLines();
  LayoutContent();
  InvalidateClientArea(Content->Box);
  if (notify) {
    SetTextStyle(0);
    AutoSize(true);
    OnContentChanged();
    if (SelectionShown) NotifySelectionMoved(0);
    if (CaretShown) NotifyCaretMoved(0);
  }
}

void MathWindowQV::Undo() {
  if (!UndoState.IsValid()) return;
  DrawBracket bracket(this);
  if (!HasFocus()) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  }
  MathStateQV now;
  HideCaret();
  // The present state is captured before the restore and becomes the new undo state afterwards, so
  // a second undo brings back what the first one took away.
  CaptureState(now);
  MathStateQV restore = UndoState;
  RestoreState(restore, true, true);
  UndoState = now;
  const int32_t kind = currentMode.Get() != nullptr ? currentMode->Kind() : -1;
  // A restored mode may belong to a pointer action that is long over; drop and drag modes are
  // therefore replaced by one that fits what is shown now.
  if (kind == kMathModeWaitForDrop) {
    SetCurrentMode(new MathSelectModeQV(this, 0));
    ShowCaretOnFocus();
  } else if (kind == kMathModeDrag) {
    if (SelectionShown)
      SetCurrentMode(new MathExtendSelectionModeQV(this));
    else
      SetCurrentMode(new MathSelectModeQV(this, 0));
  }
  InvalidateClientArea(Content->Box);
  Invalidate();
  Draw();
}

// ---- limits after an edit ----------------------------------------------------------------------

bool MathWindowQV::RollBackIfOverLimit() {
  if (CheckLimits(Content, 0)) return false;
  DrawBracket bracket(this);
  // The area of the refused content has to be invalidated while that content and its box are still
  // in place.
  InvalidateClientArea(Content->Box);
  RestoreState(UndoState, false, true);
  Invalidate();
  Draw();
  return true;
}

// The same box test as in SetMathObject, made after an edit. Without relayout the box is taken as
// it stands, so the caller must have laid out the content already.
bool MathWindowQV::RollBackIfTooLarge(bool relayout) {
  if (relayout) LayoutContent();
  const QVCompactRect& box = Content->Box;
  if (box.right >= box.left && box.bottom >= box.top &&
      static_cast<int32_t>(box.right) - box.left < kMathBoxLimit &&
      static_cast<int32_t>(box.bottom) - box.top < kMathBoxLimit)
    return false;
  DrawBracket bracket(this);
  InvalidateClientArea(Content->Box);
  RestoreState(UndoState, false, true);
  Invalidate();
  Draw();
  return true;
}

// ---- fonts -------------------------------------------------------------------------------------

const PegFont* MathWindowQV::InsertionFont() {
  const PegFont* font = nullptr;
  if (SelectionShown) {
    GetFontAt(Content.Get(), MathPosition(Selection.object, Selection.from), font);
  } else if (Caret.object.Raw() != nullptr) {
    GetFontAt(Content.Get(), Caret, font);
  }
  // A style chosen for the next insertion overrides the font found in the text. With style 0 and
  // no text at the place the result can be null.
  if (TextStyle() == 1) font = MathFont25();
  if (TextStyle() == 2) font = MathFont26();
  return font;
}

bool MathWindowQV::IsInsertionFont26() {
  const PegFont* font = InsertionFont();
  // With no font at the place, a selection counts as font 26 and a caret doesn't. ToggleFont
  // treats a selection without a font the same way and turns it to font 25.
  if (font == nullptr) return SelectionShown != 0;
  return IsMathFont26(font);
}

void MathWindowQV::SetSelectionFont(const PegFont* font) {
  if (!SelectionShown) return;
  MathRange range = Selection;
  // Noted before the font change, which rewrites the range and would make this comparison
  // meaningless.
  const bool endAtFrom = SelectionEnd.index == Selection.from;
  Content = SetFontInRange(Content, &range, font);
  Selection = range;
  // The new font cuts the text into new runs: both ends of the selection
  // move into them, the caret (the end that stays) and SelectionEnd (the
  // end that moves, where Esc leaves the caret). An end left in the old run
  // would take the keys into text no longer shown.
  Caret = MathPosition(Selection.object, endAtFrom ? Selection.to : Selection.from);
  SelectionEnd = MathPosition(Selection.object, endAtFrom ? Selection.from : Selection.to);
  RelayoutContent();
}

void MathWindowQV::ToggleFont() {
  if (Content.Raw() == nullptr) return;
  if (!SelectionShown && !CaretShown) {
    SetTextStyle(0);
    return;
  }
  if (SelectionShown) {
    if (!ContainsTextPosition(Content.Get(), MathPosition(Selection.object, Selection.from))) return;
    SaveUndoState();
    const PegFont* font = InsertionFont();
    SetSelectionFont(font == nullptr || IsMathFont26(font) ? MathFont25() : MathFont26());
    Invalidate();
    Draw();
    return;
  }
  // At either edge of the content the toggle is allowed without a text position, so the font can
  // be chosen before anything is typed.
  const bool atEdge = Caret.object.Raw() == Content.Raw() && (Caret.index == 0 || Caret.index == Content->Length);
  if (!atEdge && !ContainsTextPosition(Content.Get(), Caret)) return;
  SaveUndoState();
  // Clears the style and looks whether that alone changed the font. In font 25 text with style 0
  // it doesn't, so style 2 is set. On the next toggle the font goes from 26 back to 25 by the
  // clearing itself, and style 0 stays.
  const PegFont* before = InsertionFont();
  SetTextStyle(0);
  const PegFont* now = InsertionFont();
  if (now == before) SetTextStyle(before != nullptr && IsMathFont26(before) ? 1 : 2);
}

// With relayout off the content keeps its old boxes after a change, so the caller has to lay it
// out when the result is true.
bool MathWindowQV::UpdateNumberFields(bool relayout) {
  const bool changed = UpdateNumberFieldTexts(Content.Get());
  if (changed && relayout) RelayoutContent();
  return changed;
}
