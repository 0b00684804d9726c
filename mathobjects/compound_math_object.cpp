/*
 * A row strings its elements together into one index space: each element takes up as many indices
 * as its Length. Locate turns a row index into an element and a local index, and OffsetOf and
 * MapUp lead back. Edits are handed to the element concerned, whose returned reference replaces it
 * in the array, and Normalize then flattens, merges and recounts. Because Normalize may return a
 * run or a single element in place of the row, callers must go on with the returned object. Layout
 * works bottom-up: elements are measured first, then MoveTo lines them up on a common baseline.
 */
#include "mathobjects/compound_math_object.h"

#include <algorithm>
#include <cstring>

#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/string_math_object.h"

namespace {

// The baseline is measured up from the bottom edge, so the rest of the height lies above it:
// height 20 with baseline 6 gives 14.
int32_t Ascent(LinearMathObject* e) { return static_cast<int32_t>(e->Height()) - e->GetBaseline(); }

bool IsRun(LinearMathObject* e) { return e->GetKind() == kLmoKindString; }

LMORef EmptyRun() { return LMORef(new StringMathObject(QVString())); }

}  // namespace

// A caret on a or b becomes a row index before nested rows are spliced, while both are still
// direct elements that MapUp can find.
VectoredCompoundLinearMathObject::VectoredCompoundLinearMathObject(const LMORef& a, const LMORef& b,
                                                                   MathPosition* caret) {
  Elements.push_back(a);
  Elements.push_back(b);
  RecountLength();
  if (caret != nullptr) MapUp(*caret);
  SpliceNested(caret);
}

// The copy shares the element objects with the original. Clone replaces them afterwards; code that
// edits elements in place needs that deeper copy.
VectoredCompoundLinearMathObject::VectoredCompoundLinearMathObject(const VectoredCompoundLinearMathObject& other)
    : MultiLine(other.MultiLine), Elements(other.Elements) {
  RecountLength();
}

// Elements past kMaxElements are dropped. Nested rows are not spliced here, so CopySpan calls
// Normalize on the result.
VectoredCompoundLinearMathObject::VectoredCompoundLinearMathObject(std::vector<LMORef> elements)
    : Elements(std::move(elements)) {
  if (Count() > kMaxElements) Elements.resize(kMaxElements);
  RecountLength();
}

// ---- the element array ----

void VectoredCompoundLinearMathObject::RecountLength() {
  // The sum stops at 32767 because row indices are also passed on as int16_t, as in SelectRange.
  int32_t sum = 0;
  for (const LMORef& e : Elements) sum = std::min<int32_t>(sum + e->Length, 32767);
  Length = static_cast<uint16_t>(sum);
}

// A full row refuses the element, and a position out of range is clamped to the nearest end.
// Length is not updated; the caller has to recount.
bool VectoredCompoundLinearMathObject::InsertElement(int32_t at, const LMORef& element) {
  if (Count() >= kMaxElements) return false;
  at = std::clamp<int32_t>(at, 0, Count());
  Elements.insert(Elements.begin() + at, element);
  return true;
}

// Length stays stale until RecountLength runs. Locate and OffsetOf read the element lengths
// directly and are right at once.
void VectoredCompoundLinearMathObject::RemoveElement(int32_t at) {
  if (at < 0 || at >= Count()) return;
  Elements.erase(Elements.begin() + at);
}

// An index on the border of two elements belongs to the start of the later one, or to the end of
// the earlier one with preferEarlier. With lengths 3 and 2, index 3 gives element 1 at 0, or
// element 0 at 3. An index past the end is clamped to the end of the last element, so 9 gives
// element 1 at 2. Only an empty row returns false.
bool VectoredCompoundLinearMathObject::Locate(uint16_t index, bool preferEarlier, int32_t& element,
                                              uint16_t& local) const {
  int32_t r = index;
  for (int32_t i = 0; i < Count(); ++i) {
    const int32_t L = Elements[static_cast<size_t>(i)]->Length;
    const bool last = i == Count() - 1;
    if (r <= L - 1 || ((preferEarlier || last) && r <= L) || (last && r > L)) {
      element = i;
      local = static_cast<uint16_t>(std::min(r, L));
      return true;
    }
    r -= L;
  }
  return false;
}

// An element number past the end gives the whole length, held to 32767.
uint16_t VectoredCompoundLinearMathObject::OffsetOf(int32_t element) const {
  int32_t sum = 0;
  for (int32_t i = 0; i < element && i < Count(); ++i) sum += Elements[static_cast<size_t>(i)]->Length;
  return static_cast<uint16_t>(std::min(sum, 32767));
}

// Compares identity, not content, and looks at direct elements only.
int32_t VectoredCompoundLinearMathObject::ElementIndexOf(const LinearMathObject* obj) const {
  if (obj == nullptr) return -1;
  for (int32_t i = 0; i < Count(); ++i)
    if (Elements[static_cast<size_t>(i)].Raw() == obj) return i;
  return -1;
}

// Only a position on a direct element is lifted; one deeper inside, or already on this row, stays
// as it is, so repeated calls do no harm. With lengths 3 and 4, index 2 on the second element
// becomes row index 5.
void VectoredCompoundLinearMathObject::MapUp(MathPosition& pos) const {
  const int32_t i = ElementIndexOf(pos.object.Object());
  if (i < 0) return;
  const int32_t index = std::min<int32_t>(OffsetOf(i) + pos.index, 32767);
  pos = MathPosition(LMORef(const_cast<VectoredCompoundLinearMathObject*>(this)), static_cast<uint16_t>(index));
}

void VectoredCompoundLinearMathObject::SpliceNested(MathPosition* caret) {
  for (int32_t i = 0; i < Count();) {
    LMORef e = Elements[static_cast<size_t>(i)];
    const uint8_t k = e->GetKind();
    // A nested multi-line object is always dissolved, a plain row only when this object is a plain
    // row itself: in a multi-line object the rows are the lines and must stay separate.
    if (!(k == kLmoKindMultiLine || (k == kLmoKindRow && MultiLine == 0))) {
      ++i;
      continue;
    }
    auto* nested = static_cast<VectoredCompoundLinearMathObject*>(e.Get());
    if (caret != nullptr && caret->object.Raw() == nested) {
      // On the nested row: the same place expressed in this row.
      caret->object = LMORef(this);
      // The offset has to be taken before the splice, while slot i still marks where the nested
      // row begins.
      caret->index = static_cast<uint16_t>(std::min<int32_t>(OffsetOf(i) + caret->index, 32767));
    }
    // The list is copied because the nested row may be shared and must keep its own elements. The
    // reference e keeps it alive once its slot is erased.
    const std::vector<LMORef> inner = nested->Elements;
    if (Count() - 1 + static_cast<int32_t>(inner.size()) > kMaxElements) {
      ++i;  // a full row keeps the nested row whole
      continue;
    }
    Elements.erase(Elements.begin() + i);
    Elements.insert(Elements.begin() + i, inner.begin(), inner.end());
    // A caret on one of the moved elements can be lifted only now that the element is a direct
    // one. i is not advanced, so the moved elements are examined too and deeper nesting is
    // dissolved in the same loop.
    if (caret != nullptr) MapUp(*caret);
  }
  RecountLength();
}

// Returns the row itself, its only element or a new empty run. self keeps the row alive while the
// caret, which may hold a reference to it, is moved to another object.
LMORef VectoredCompoundLinearMathObject::Normalize(MathPosition* caret) {
  LMORef self(this);
  RecountLength();
  if (caret != nullptr) MapUp(*caret);
  SpliceNested(caret);
  // Positions are row indices from here on: removing empty runs and merging
  // runs keeps every index in place.
  for (int32_t i = 0; i < Count();) {
    LinearMathObject* e = Elements[static_cast<size_t>(i)].Get();
    // An empty run takes up no index, so its removal shifts nothing. Empty objects of other kinds
    // stay; DeleteSelection removes those itself.
    if (IsTextLikeKind(e->GetKind()) && e->Length == 0) {
      RemoveElement(i);
      continue;
    }
    // Neighbouring runs merge only when they use the same font setting, since a run has a single
    // one.
    if (i > 0 && IsRun(e)) {
      LMORef& before = Elements[static_cast<size_t>(i - 1)];
      if (IsRun(before.Get()) &&
          static_cast<StringMathObject*>(before.Get())->UseFont26 == static_cast<StringMathObject*>(e)->UseFont26) {
        if (before->RefCount > 1) before.Detach();  // copy before write
        MathPosition ignored;
        // The position from the insertion can be ignored: a caret on either run was already turned
        // into a row index above, and that index is the same after the merge.
        LMORef merged = before->InsertObjectAt(Elements[static_cast<size_t>(i)], before->Length, ignored);
        before = merged;
        // The next element slides into slot i, so the loop looks at i again and a chain of runs
        // collapses into one.
        RemoveElement(i);
        continue;
      }
    }
    ++i;
  }
  RecountLength();
  // A multi-line object stays as it is even with one line or none; only a plain row may be
  // replaced by its content.
  if (MultiLine != 0) return self;
  if (Count() == 0) {
    LMORef run = EmptyRun();
    if (caret != nullptr && caret->object.Raw() == this) *caret = MathPosition(run, 0);
    return run;
  }
  if (Count() == 1) {
    LMORef only = Elements[0];
    // The only element starts at offset 0, so the row index is valid on it unchanged.
    if (caret != nullptr && caret->object.Raw() == this) *caret = MathPosition(only, caret->index);
    return only;
  }
  return self;
}

// The result need not be a row. Joining the runs "12" and "3" in the same font gives one run
// "123", and a caret at 1 on the second run ends at 2 + 1 = 3 on it.
LMORef JoinMathObjects(const LMORef& a, const LMORef& b, MathPosition* caret) {
  LMORef row(new VectoredCompoundLinearMathObject(a, b, caret));
  return static_cast<VectoredCompoundLinearMathObject*>(row.Get())->Normalize(caret);
}

// The side is chosen by where the caret is drawn, so the object must have been laid out and
// placed. In both cases the caret ends just after the new text. With a box from 10 to 30 the
// middle is 20: a caret at x 25 puts "ab" behind an object of length 1 and ends at 3, while one at
// x 20 puts it in front and ends at 2.
LMORef InsertTextBesideObject(const LMORef& object, MathPosition& caret, const char* text, const PegFont* font) {
  QVPoint p;
  caret.GetCursorPoint(p);
  LMORef run(new StringMathObject(QVString(text)));
  if (font != nullptr) static_cast<StringMathObject*>(run.Get())->SetFont(font);
  const uint16_t textLength = run->Length;
  const int32_t middle = (static_cast<int32_t>(object->Box.left) + object->Box.right) / 2;
  if (p.x > middle) {
    const uint16_t at = static_cast<uint16_t>(object->Length + textLength);
    // The old caret is not handed to the constructor, because the position c computed here
    // replaces it.
    LMORef row(new VectoredCompoundLinearMathObject(object, run, nullptr));
    MathPosition c(row, at);
    LMORef result = static_cast<VectoredCompoundLinearMathObject*>(row.Get())->Normalize(&c);
    caret = c;
    return result;
  }
  LMORef row(new VectoredCompoundLinearMathObject(run, object, nullptr));
  MathPosition c(row, textLength);
  LMORef result = static_cast<VectoredCompoundLinearMathObject*>(row.Get())->Normalize(&c);
  caret = c;
  return result;
}

// ---- layout and drawing ----

uint16_t VectoredCompoundLinearMathObject::GetBaseline() const {
  // The deepest element sets the baseline, the same value LayoutAfter uses as the descent. An
  // empty row has 0.
  uint16_t b = 0;
  for (const LMORef& e : Elements) b = std::max(b, e->GetBaseline());
  return b;
}

// Starts with no previous object; LayoutAfter then passes the same reference through all elements
// from left to right.
void VectoredCompoundLinearMathObject::Layout(MathWindowQV* window) {
  LMORef previous;
  LayoutAfter(window, previous);
}

// Ascent and descent are maximised separately, so the row can be taller than any element. Heights
// 20 and 30 with baselines 6 and 18 give ascent 14 and descent 18, a height of 32.
void VectoredCompoundLinearMathObject::LayoutAfter(MathWindowQV* window, LMORef& previous) {
  int32_t width = 0, ascent = 0, descent = 0;
  for (LMORef& e : Elements) {
    e->LayoutAfter(window, previous);
    width += e->Width();
    ascent = std::max(ascent, Ascent(e.Get()));
    descent = std::max<int32_t>(descent, e->GetBaseline());
  }
  SetBoxSize(Box, width, ascent + descent);
  // Elements can be placed only now, since their vertical shift depends on the greatest ascent of
  // the row.
  MoveTo(QVPoint(Box.left, Box.top));
}

void VectoredCompoundLinearMathObject::MoveTo(const QVPoint& topLeft) {
  LinearMathObject::MoveTo(topLeft);
  int32_t ascent = 0;
  for (const LMORef& e : Elements) ascent = std::max(ascent, Ascent(e.Get()));
  int32_t x = Box.left;
  for (LMORef& e : Elements) {
    // Each element drops by the ascent it lacks: with ascents 14 and 12 the second sits 2 lower,
    // and the baselines meet. x is summed in 32 bits and clamped only here, so a very wide row
    // does not wrap around.
    e->MoveTo(QVPoint(QVClamp16(x), QVClamp16(static_cast<int32_t>(Box.top) + ascent - Ascent(e.Get()))));
    x += e->Width();
  }
}

void VectoredCompoundLinearMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  int32_t first = 0;
  uint16_t local = 0;
  if (!Locate(fromIndex, false, first, local)) return;
  // Only the first element drawn starts part of the way in; those after it are drawn from their
  // beginning.
  for (int32_t i = first; i < Count(); ++i) Elements[static_cast<size_t>(i)]->Draw(canvas, i == first ? local : 0);
}

void VectoredCompoundLinearMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  for (LMORef& e : Elements) e->SetStyle(colour, label, suffixWidth);
}

// ---- linear text ----

void VectoredCompoundLinearMathObject::WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to) {
  int32_t offset = 0;
  for (LMORef& e : Elements) {
    const int32_t L = e->Length;
    // The range is cut down to this element and made local. For lengths 3 and 4, the range 2 to 5
    // writes 2 to 3 of the first and 0 to 2 of the second.
    const int32_t a = std::max<int32_t>(from - offset, 0);
    const int32_t b = std::min<int32_t>(to - offset, L);
    // An element of length 0 never overlaps a range, so it is written when its offset lies inside,
    // with the end excluded. Otherwise its text would be lost.
    if (a < b || (a == b && L == 0 && from <= offset && offset < to)) {
      e->WriteLinearTextRange(stream, static_cast<uint16_t>(a), static_cast<uint16_t>(b));
    }
    offset += L;
  }
}

void VectoredCompoundLinearMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  // A selection on this row is written from its row indices; any other is passed down, as it may
  // belong to an object inside an element.
  if (selection != nullptr && selection->object.Raw() == this) {
    WriteSelectedText(this, stream, static_cast<int16_t>(selection->from), static_cast<int16_t>(selection->to));
    return;
  }
  for (LMORef& e : Elements) e->WriteLinearText(stream, selection);
}

void VectoredCompoundLinearMathObject::GetLinearText(QVString& out) {
  out.Assign("");
  for (LMORef& e : Elements) {
    // Each element gets its own string, because a nested row clears the string it is given before
    // it fills it.
    QVString piece;
    e->GetLinearText(piece);
    out.Append(piece);
  }
}

// ---- caret and hit testing ----

void VectoredCompoundLinearMathObject::GetCaretLine(QVSegment& out, uint16_t index) {
  int32_t i = 0;
  uint16_t local = 0;
  // Only an empty row takes this branch and shows the caret at the left edge of its box. On a
  // border the caret takes its size from the element that follows.
  if (!Locate(index, false, i, local)) {
    out = QVSegment(PegPackPoint(Box.left, Box.top), PegPackPoint(Box.left, Box.bottom));
    return;
  }
  Elements[static_cast<size_t>(i)]->GetCaretLine(out, local);
}

void VectoredCompoundLinearMathObject::GetCursorPoint(QVPoint& out, uint16_t index) {
  int32_t i = 0;
  uint16_t local = 0;
  if (!Locate(index, false, i, local)) {
    out = QVPoint(Box.left, static_cast<int16_t>((Box.top + Box.bottom) / 2));
    return;
  }
  Elements[static_cast<size_t>(i)]->GetCursorPoint(out, local);
}

void VectoredCompoundLinearMathObject::GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) {
  out = QVRect();
  bool any = false;
  int32_t offset = 0;
  for (LMORef& e : Elements) {
    const int32_t L = e->Length;
    const int32_t a = std::max<int32_t>(from - offset, 0);
    const int32_t b = std::min<int32_t>(to - offset, L);
    offset += L;
    // Elements outside the range are skipped, and so are those it merely touches, unless the range
    // is a bare position, which has to give a rectangle too.
    if (a > b || (a == b && !(from == to))) continue;
    QVRect piece;
    e->GetSelectionRect(piece, static_cast<uint16_t>(a), static_cast<uint16_t>(b));
    if (!any) {
      out = piece;
      any = true;
    } else {
      out.UnionWith(piece);
    }
    // A bare position on a border touches both neighbours. Stopping here keeps the rectangle of
    // the earlier one instead of joining the two.
    if (from == to) break;
  }
}

// Binary search for the first element whose right edge is not left of x, which needs elements
// placed from left to right. With right edges 10, 25 and 40, x 25 gives element 1 and x 26 element
// 2. A point past the end gives the last element, and an empty row -1.
int32_t VectoredCompoundLinearMathObject::ElementAtX(int16_t x) const {
  if (Elements.empty()) return -1;
  int32_t lo = 0, hi = Count() - 1;
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (Elements[static_cast<size_t>(mid)]->Box.right < x) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

int16_t VectoredCompoundLinearMathObject::IndexNearestPoint(const QVPoint& p) {
  const int32_t i = ElementAtX(p.x);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexNearestPoint(p);
  // A negative answer means no index and is passed on as it is; adding the offset would turn it
  // into a false position.
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

int16_t VectoredCompoundLinearMathObject::IndexOfCharAtPoint(const QVPoint& p) {
  const int32_t i = ElementAtX(p.x);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexOfCharAtPoint(p);
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

int16_t VectoredCompoundLinearMathObject::IndexAfterCharAtPoint(const QVPoint& p) {
  const int32_t i = ElementAtX(p.x);
  if (i < 0) return -1;
  const int16_t r = Elements[static_cast<size_t>(i)]->IndexAfterCharAtPoint(p);
  return r < 0 ? r : QVClamp16(OffsetOf(i) + r);
}

void VectoredCompoundLinearMathObject::PositionAtPoint(MathPosition& out, const QVPoint& p) {
  const int32_t i = ElementAtX(p.x);
  if (i < 0) {
    out = MathPosition(LMORef(this), 0);
    return;
  }
  Elements[static_cast<size_t>(i)]->PositionAtPoint(out, p);
  // If the element answered with a position deeper inside itself, MapUp leaves it there; only one
  // on the element becomes a row index.
  MapUp(out);
}

VectoredCompoundLinearMathObject* VectoredCompoundLinearMathObject::Clone() const {
  auto* copy = new VectoredCompoundLinearMathObject(*this);
  // The copy constructor shared the elements; after this loop edits to the copy do not reach the
  // original.
  for (LMORef& e : copy->Elements) e = LMORef(e->Clone());
  return copy;
}

// ---- cursor ----

int VectoredCompoundLinearMathObject::StepThroughElement(MathPosition& pos, int direction, bool preferEarlier) {
  int32_t i = 0;
  uint16_t local = 0;
  if (!Locate(pos.index, preferEarlier, i, local)) return kAtEdge;
  // The step is tried on a local position, so pos is unchanged when the element cannot make the
  // move.
  MathPosition p(Elements[static_cast<size_t>(i)], local);
  const int status = Elements[static_cast<size_t>(i)]->MoveCursor(p, direction, true);
  if (status != kMoved) return kAtEdge;
  MapUp(p);
  pos = p;
  return kMoved;
}

// On a border, going right enters the element after the caret and going left the one before it,
// hence the different preferEarlier values.
int VectoredCompoundLinearMathObject::EnterForward(MathPosition& pos) { return StepThroughElement(pos, kMoveRight, false); }

int VectoredCompoundLinearMathObject::EnterBackward(MathPosition& pos) { return StepThroughElement(pos, kMoveLeft, true); }

// A caret below this row is first offered to the elements. When MapUp brings it onto the row, the
// move continues from there; otherwise kNotHere says that no element knows it, and kAtEdge leaves
// the move to the enclosing object.
int VectoredCompoundLinearMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  if (pos.object.Raw() != this) {
    bool atEdge = false;
    for (LMORef& e : Elements) {
      const int status = e->MoveCursor(pos, direction, enterChildren);
      MapUp(pos);
      if (status == kMoved) return kMoved;
      if (status == kAtEdge) {
        atEdge = true;
        break;
      }
    }
    if (!atEdge && pos.object.Raw() != this) return kNotHere;
    if (pos.object.Raw() != this) return kAtEdge;  // still deeper: the enclosing object decides
  }
  // With enterChildren the caret goes into the element beside it; without it, a step passes one
  // index of the row.
  if (enterChildren) {
    switch (direction) {
      case kMoveRight: return EnterForward(pos);
      case kMoveLeft: return EnterBackward(pos);
      case kMoveUp: return EnterLineAbove(pos);
      default: return EnterLineBelow(pos);
    }
  }
  switch (direction) {
    case kMoveRight:
      if (pos.index >= Length) return kAtEdge;
      ++pos.index;
      return kMoved;
    case kMoveLeft:
      if (pos.index == 0) return kAtEdge;
      --pos.index;
      return kMoved;
    case kMoveUp: return LineAbove(pos);
    default: return LineBelow(pos);
  }
}

// The result has bit 1 for an anchor on this row and bit 2 for the active end; 3 means out is
// complete. Ends found in different elements are lifted to the row and meet here: anchor 1 in the
// first element and active 2 in the second, which starts at 3, give the range 1 to 5. The ends are
// not sorted, so from may be the larger one.
int VectoredCompoundLinearMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  for (LMORef& e : Elements) {
    const int r = e->SelectRange(anchor, active, out);
    MapUp(anchor);
    MapUp(active);
    if (r == 3) return 3;
  }
  const bool a = anchor.object.Raw() == this;
  const bool b = active.object.Raw() == this;
  if (a && b) {
    out = MathRange(LMORef(this), static_cast<int16_t>(anchor.index), static_cast<int16_t>(active.index));
    return 3;
  }
  return (a ? 1 : 0) | (b ? 2 : 0);
}

// ---- copying and editing ----

LMORef VectoredCompoundLinearMathObject::CopySpan(uint32_t span) {
  const int32_t from = SpanFrom(span);
  const int32_t to = std::min<int32_t>(SpanTo(span), Length);
  // An empty or reversed span still yields an object, an empty run, so callers need no null test.
  if (from >= to) {
    LMORef run = EmptyRun();
    run->Layout(nullptr);
    return run;
  }
  std::vector<LMORef> pieces;
  int32_t offset = 0;
  for (LMORef& e : Elements) {
    const int32_t L = e->Length;
    const int32_t a = std::max(from - offset, 0);
    const int32_t b = std::min(to - offset, L);
    offset += L;
    if (a >= b) continue;
    // Elements wholly inside the span are cloned and those at its ends copied in part. With
    // lengths 3 and 4, the span 0 to 4 takes all of the first and 0 to 1 of the second.
    pieces.push_back(a == 0 && b == L ? LMORef(e->Clone()) : e->CopySpan(MathSpan(static_cast<uint16_t>(a), static_cast<uint16_t>(b))));
  }
  if (pieces.size() == 1) return pieces[0];
  LMORef row(new VectoredCompoundLinearMathObject(std::move(pieces)));
  return static_cast<VectoredCompoundLinearMathObject*>(row.Get())->Normalize(nullptr);
}

LMORef VectoredCompoundLinearMathObject::DeleteSpan(uint32_t span) {
  LMORef self(this);
  const int32_t from = SpanFrom(span);
  const int32_t to = std::min<int32_t>(SpanTo(span), Length);
  if (from >= to) return self;
  int32_t offset = 0;
  for (int32_t i = 0; i < Count();) {
    LMORef& e = Elements[static_cast<size_t>(i)];
    const int32_t L = e->Length;
    const int32_t a = std::max(from - offset, 0);
    const int32_t b = std::min(to - offset, L);
    // offset counts the lengths from before the deletion, so it still matches the span after
    // elements have been removed or shortened.
    offset += L;
    if (a < b && a == 0 && b == L) {
      RemoveElement(i);
      continue;
    }
    // The element may return a different object for what is left of it, so the slot takes the
    // returned reference.
    if (a < b) e = e->DeleteSpan(MathSpan(static_cast<uint16_t>(a), static_cast<uint16_t>(b)));
    ++i;
  }
  return Normalize(nullptr);
}

// A range on the row itself is left to the base class. Otherwise the object that holds it lies in
// an element, and this method clears up when that element becomes empty.
LMORef VectoredCompoundLinearMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  LMORef self(this);
  for (int32_t i = 0; i < Count(); ++i) {
    LMORef& e = Elements[static_cast<size_t>(i)];
    // Elements that were empty before are passed over, or they would be taken for the one this
    // deletion emptied.
    if (e->Length == 0) continue;
    e = e->DeleteSelection(range, caret);
    if (e->Length != 0) continue;
    if (Count() == 1) {
      LMORef run = EmptyRun();
      caret = MathPosition(run, 0);
      return run;
    }
    if (Count() == 2) {
      LMORef other = Elements[static_cast<size_t>(1 - i)];
      // The caret goes to the side of the survivor where the removed element stood: its end if the
      // second was removed, its start if the first was.
      caret = MathPosition(other, i == 1 ? other->Length : 0);
      return other;
    }
    // The caret takes the row index where the element began. The element is removed here because
    // Normalize only drops empty text-like ones.
    caret = MathPosition(self, OffsetOf(i));
    RemoveElement(i);
    break;
  }
  MapUp(caret);
  return Normalize(&caret);
}

LMORef VectoredCompoundLinearMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  // The object that holds pos may lie at any depth, so the insertion is passed to the elements,
  // and each slot takes the reference that comes back.
  for (LMORef& e : Elements) e = e->InsertObject(pos, object);
  MapUp(pos);
  return Normalize(&pos);
}

LMORef VectoredCompoundLinearMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  const bool lineBreak = text != nullptr && std::strchr(text, 13) != nullptr;
  for (LMORef& e : Elements) {
    LinearMathObject* o = e.Get();
    const uint8_t k = o->GetKind();
    // True for an element that is neither text nor row and has the caret on or inside it. Text and
    // rows take the line break through their own InsertText.
    const bool inside2D = !IsTextLikeKind(k) && !IsRowLikeKind(k) &&
                          (pos.object.Raw() == o || (pos.object.IsSet() && Contains(o, pos.object.Get())));
    if (lineBreak && inside2D) {
      // A line break cannot stand inside a 2D object: it goes beside it.
      e = InsertTextBesideObject(e, pos, text, nullptr);
    } else {
      e = e->InsertText(pos, text);
    }
  }
  MapUp(pos);
  return Normalize(&pos);
}

LMORef VectoredCompoundLinearMathObject::InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) {
  int32_t i = 0;
  uint16_t local = 0;
  // An empty row has no element to insert into, so the object itself takes the place of the row,
  // with the caret behind it.
  if (!Locate(index, false, i, local)) {
    pos = MathPosition(object, object->Length);
    return object;
  }
  LMORef& e = Elements[static_cast<size_t>(i)];
  // On a border Locate picks the later element, so the object goes in at its start and not at the
  // end of the earlier one.
  e = e->InsertObjectAt(object, local, pos);
  MapUp(pos);
  return Normalize(&pos);
}

LMORef VectoredCompoundLinearMathObject::InsertTextAt(const char* text, uint16_t index, MathPosition& pos) {
  int32_t i = 0;
  uint16_t local = 0;
  // As in InsertObjectAt, an empty row is replaced by what is inserted, here a new run.
  if (!Locate(index, false, i, local)) {
    LMORef run(new StringMathObject(QVString(text)));
    pos = MathPosition(run, run->Length);
    return run;
  }
  LMORef& e = Elements[static_cast<size_t>(i)];
  e = e->InsertTextAt(text, local, pos);
  MapUp(pos);
  return Normalize(&pos);
}

LMORef VectoredCompoundLinearMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos,
                                                                int* status) {
  if (target.Raw() == this) return LinearMathObject::ResolveSelectionTarget(target, direction, pos, status);
  // Status 2 stands for a target not found yet. The loop ends at the first element that reports
  // anything else, and if none does, the row is returned without being normalized.
  int s = 2;
  for (LMORef& e : Elements) {
    e = e->ResolveSelectionTarget(target, direction, pos, &s);
    if (s != 2) break;
  }
  if (status != nullptr) *status = s;
  if (s == 2) return LMORef(this);
  if (pos != nullptr) MapUp(*pos);
  return Normalize(pos);
}

bool VectoredCompoundLinearMathObject::IsTextSpan(uint16_t from, uint16_t to) {
  int32_t i = 0, j = 0;
  uint16_t a = 0, b = 0;
  // The end prefers the earlier element, so a span up to a border stays in one element: with
  // lengths 3 and 2, the span 0 to 3 lies wholly in the first. The empty span 3 to 3 then starts
  // in element 1 and ends in element 0, the case settled below in favour of the earlier one.
  if (!Locate(from, false, i, a) || !Locate(to, true, j, b)) return false;
  if (i != j) {
    // A span that ends at the start of the following element lies in one.
    if (!(j == i - 1 && b == Elements[static_cast<size_t>(j)]->Length && from == to)) return false;
    i = j;
    a = b;
  }
  return Elements[static_cast<size_t>(i)]->IsTextSpan(a, b);
}

void VectoredCompoundLinearMathObject::Accept(LMOFunctional& functional) {
  // Only direct elements are visited; going deeper is up to the functional.
  for (size_t i = 0; i < Elements.size(); ++i) functional.Apply(Elements[i].Get());
}

void VectoredCompoundLinearMathObject::CountObjects(MathObjectCounts& c) {
  // The row counts itself once and the elements add to the same totals, so the caller must supply
  // counts with their starting values.
  c.objects += 1;
  for (LMORef& e : Elements) e->CountObjects(c);
}

LMORef VectoredCompoundLinearMathObject::NormalizeLineBreaks(MathPosition* caret, uint32_t flags) {
  // A caret on the row is carried in the element that holds it.
  if (caret != nullptr && caret->object.Raw() == this) {
    int32_t i = 0;
    uint16_t local = 0;
    // The runs below may change length, which would make a row index stale. In the element the run
    // can adjust the caret itself, and Normalize turns it back into a row index at the end.
    if (Locate(caret->index, false, i, local)) *caret = MathPosition(Elements[static_cast<size_t>(i)], local);
  }
  for (int32_t i = 0; i < Count(); ++i) {
    LMORef& e = Elements[static_cast<size_t>(i)];
    if (e->GetKind() != kLmoKindString) continue;
    // Bit 1 applies to the start of the row and bit 2 to its end, so inner runs get neither. With
    // flags 3 and three runs the values are 1, 0 and 2; a single run gets 3.
    const uint32_t f = (i == 0 ? (flags & 1) : 0) | (i == Count() - 1 ? (flags & 2) : 0);
    static_cast<StringMathObject*>(e.Get())->NormalizeLineBreaks(caret, f);
  }
  return Normalize(caret);
}

LMORef VectoredCompoundLinearMathObject::FlattenLineBreaks(MathPosition* caret) {
  // HiddenLast is cleared on the runs first, so that the normalization with both end flags already
  // sees them without it.
  for (LMORef& e : Elements)
    if (e->GetKind() == kLmoKindString) static_cast<StringMathObject*>(e.Get())->HiddenLast = 0;
  return NormalizeLineBreaks(caret, 3);
}

// Gives the index just after the first run that ends in character 13. If runs of lengths 4 and 3
// follow each other and the first ends that way, the result is 4; without such a run it is the
// whole length.
uint16_t VectoredCompoundLinearMathObject::FirstParagraphEnd() const {
  for (int32_t i = 0; i < Count(); ++i) {
    LinearMathObject* e = Elements[static_cast<size_t>(i)].Get();
    if (e->GetKind() == kLmoKindString && static_cast<StringMathObject*>(e)->LastCharacter() == 13)
      return static_cast<uint16_t>(std::min<int32_t>(OffsetOf(i) + e->Length, 32767));
  }
  return Length;
}
