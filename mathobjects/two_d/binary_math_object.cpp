/*
 * Lays out, draws, edits and writes as text the formula objects that hold two child boxes. The
 * shared body hands requests to First and Second, stores the object a child returns in that
 * child's place, and leaves it to the subclass where the cursor goes at a child's edge. Layout has
 * a fixed order: ComputeLayoutRect lays out the children and sizes the object, PlaceChildren moves
 * them, and Draw and PositionAtPointIn then rely on the placed boxes. The derivative and the
 * logarithm also keep parentheses around First, which are rebuilt once First is another object.
 */
#include "mathobjects/two_d/binary_math_object.h"

#include <algorithm>

#include "framework/canvas/tz_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/rect_array.h"
#include "mathobjects/string_math_object.h"

namespace {

// Sizes are carried as int32_t, so that sums and differences are worked out in 32 bits before they
// are clamped to 16.
int32_t W(const LMORef& r) { return r->Width(); }
int32_t H(const LMORef& r) { return r->Height(); }

QVPoint TopLeft(const QVRect& r) { return QVPoint(r.left, r.top); }

// The object's box as a rectangle with its baseline.
QVRectWithBaseline BoxOf(LinearMathObject* o) {
  QVRectWithBaseline r;
  o->GetRectWithBaseline(r);
  return r;
}

// The cached parentheses around child, made again when child was replaced.
LMORef& ParenthesesAround(LMORef& cache, const LMORef& child) {
  // The cache must already hold a ParenthesesMathObject, which the constructors see to. Asking for
  // the child catches an edit that stored a new object in First. New parentheses are not laid out
  // here, so Layout has to run on them before their size is used.
  if (!static_cast<ParenthesesMathObject*>(cache.Get())->HasChild(child)) cache = LMORef(new ParenthesesMathObject(child));
  return cache;
}

}  // namespace

// ---- the shared binary body ----

BinaryMathObject::~BinaryMathObject() = default;  // Second is released before First

// Only the two real children are visited. The parentheses that the derivative and the logarithm
// keep around First are a drawing aid and are not passed on.
void BinaryMathObject::Accept(LMOFunctional& functional) {
  functional.Apply(First.Get());
  functional.Apply(Second.Get());
}

void BinaryMathObject::CountObjects(MathObjectCounts& c) {
  c.objects += 1;
  First->CountObjects(c);
  Second->CountObjects(c);
}

// Tries the object's own positions first, then First, then Second. A child answers kNotHere when
// the cursor is not in it, so at most the child that holds it decides the outcome.
int BinaryMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  int r = StepOver(pos, direction, enterChildren);
  if (r == kAtEdge) {
    if (!enterChildren) return kAtEdge;
    // The step would cross this object, so it goes inside instead; without enterChildren the
    // caller gets kAtEdge back.
    r = EnterFromOutside(pos, direction);
  }
  if (r != kNotHere) return r;
  const int s1 = First->MoveCursor(pos, direction, enterChildren);
  if (s1 == kMoved) return kMoved;
  const int s2 = Second->MoveCursor(pos, direction, enterChildren);
  if (s2 == kMoved) return kMoved;
  // A child that holds the cursor but cannot move it further reports kAtEdge. Both statuses are
  // passed on because the subclass needs to know which child is being left.
  if (s1 == kAtEdge || s2 == kAtEdge) return LeaveChild(pos, direction, s1, s2);
  return kNotHere;
}

// A result of 3 means the range is settled and ends the search at once. Lesser results are joined
// bit by bit, so a 1 from First and a 2 from Second make 3, and WidenSelectionOverSelf gets the
// sum of what this object and both children found.
int BinaryMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  const int c1 = First->SelectRange(anchor, active, out);
  if (c1 == 3) return 3;
  const int c2 = Second->SelectRange(anchor, active, out);
  if (c2 == 3) return 3;
  const int any = r | c1 | c2;
  return WidenSelectionOverSelf(any, anchor, active, out);
}

// Status 2 means the target was not found below here, and 1 that it is this object itself. Second
// is searched only while First leaves the status at 2, so a hit in First is not overwritten. The
// caller must store the returned reference, as a subclass may return another object in its place.
LMORef BinaryMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) {
  int s = 2;
  if (target.Raw() == this) {
    s = 1;
  } else {
    First = First->ResolveSelectionTarget(target, direction, pos, &s);
    if (s == 2) Second = Second->ResolveSelectionTarget(target, direction, pos, &s);
  }
  if (status != nullptr) *status = s;
  return LMORef(this);
}

// Unless the range lies in this object itself, both children are asked and their results stored,
// since a child may hand back a replacement for itself.
LMORef BinaryMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  First = First->DeleteSelection(range, caret);
  Second = Second->DeleteSelection(range, caret);
  return LMORef(this);
}

// The position is matched by object identity: here the insertion is done at pos.index, otherwise
// it is passed down. InsertObjectAt's result goes to the caller, which has to store it in place of
// this object.
LMORef BinaryMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  First = First->InsertObject(pos, object);
  Second = Second->InsertObject(pos, object);
  return LMORef(this);
}

LMORef BinaryMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  First = First->InsertText(pos, text);
  Second = Second->InsertText(pos, text);
  return LMORef(this);
}

// The two receivers are parameters rather than First and Second, because the derivative and the
// logarithm pass their parentheses in place of First.
void BinaryMathObject::StyleChildren(uint16_t colour, const QVString& label, uint32_t suffixWidth,
                                     LinearMathObject* first, LinearMathObject* second) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  first->SetStyle(colour, label, suffixWidth);
  second->SetStyle(colour, label, suffixWidth);
}

// Second stands left of First. Going left out of First therefore lands at the end of Second, and
// going left out of Second lands at index 0, in front of the object. Going right mirrors this,
// ending at index 1 behind it. Up and down are left to the parent.
int BinaryMathObject::LeaveSideBySide(MathPosition& pos, int direction, int firstStatus, int secondStatus) {
  if (direction == kMoveLeft) {
    pos = firstStatus == kAtEdge ? MathPosition(Second, Second->Length) : MathPosition(LMORef(this), 0);
    return kMoved;
  }
  if (direction == kMoveRight) {
    pos = secondStatus == kAtEdge ? MathPosition(First, 0) : MathPosition(LMORef(this), 1);
    return kMoved;
  }
  return kAtEdge;
}

int BinaryMathObject::EnterSideBySide(MathPosition& pos, int direction) {
  // The right-hand box is passed before the left-hand one. An object with First on the left has to
  // swap them, as SimEqMathObject does.
  return EnterThrough(pos, direction, First, Second);
}

// ---- fraction ----

void DivideMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  First->Layout(window);
  Second->Layout(window);
  // Two columns are left free on each side of the wider child, and the child boxes overlap by 6
  // rows. Widths 30 and 18 with heights 20 and 20 give a box 34 wide and 34 high.
  out.SetClamped(Box.left, Box.top, static_cast<int32_t>(Box.left) + std::max(W(First), W(Second)) + 4,
                 static_cast<int32_t>(Box.top) + H(First) + H(Second) - 6);
}

// Centres the narrower child over or under the wider one. With widths 30 and 18 the numerator gets
// no shift and the denominator (30 - 18) / 2 = 6, so they start at x + 2 and x + 8. The 6 taken
// off the height must match the 6 in ComputeLayoutRect, or the denominator leaves the box.
void DivideMathObject::PlaceChildren(const QVPoint& p) {
  const int32_t wn = W(First), wd = W(Second);
  const int32_t shiftN = wd > wn ? (wd - wn) / 2 : 0;
  const int32_t shiftD = wd > wn ? 0 : (wn - wd) / 2;
  First->MoveTo(QVPoint(QVClamp16(p.x + shiftN + 2), p.y));
  Second->MoveTo(QVPoint(QVClamp16(p.x + shiftD + 2), QVClamp16(p.y + H(First) - 6)));
}

uint16_t DivideMathObject::GetBaseline() const {
  // Baselines count upwards from the bottom of the box. This one lies about half a letter below
  // the bar, so that the bar runs through the middle of neighbouring text: a denominator 20 high
  // and a letter 10 high give 20 - 5 - 3 = 12.
  const int32_t v = H(Second) - WordSize("d").height / 2 - 3;
  return static_cast<uint16_t>(std::clamp<int32_t>(v, 0, 32767));
}

void DivideMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  First->Draw(canvas, 0);
  Second->Draw(canvas, 0);
  const QVRect d = GetDrawRect();
  // The bar lies in the 6 rows where the child boxes overlap: for a numerator 20 high the
  // denominator starts at row 14 and the bar is at row 16.
  const int32_t y = static_cast<int32_t>(d.top) + H(First) - 4;
  Segment(canvas, d.left + 1, y, d.right - 1, y);
}

void DivideMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleChildren(colour, label, suffixWidth, First.Get(), Second.Get());
}

// Each part gets its own parentheses and the quotient an outer pair, so a+b over c becomes
// ((a+b)/(c)) and stays one operand in a larger formula. Every piece names an object and an index
// in it, here the start or end of the part it borders.
void DivideMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "((");
  First->WriteLinearText(stream, selection);
  Piece(stream, First.Get(), First->Length, ")/");
  Piece(stream, Second.Get(), 0, "(");
  Second->WriteLinearText(stream, selection);
  Piece(stream, Second.Get(), Second->Length, "))");
}

DivideMathObject* DivideMathObject::Clone() const {
  LMORef second(Second->Clone());
  return new DivideMathObject(LMORef(First->Clone()), second);
}

void DivideMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  // The rows shared by both boxes count as the numerator, since the split is at the numerator's
  // full height.
  if (p.y < std::min<int32_t>(static_cast<int32_t>(GetDrawRect().top) + H(First), 32767)) {
    First->PositionAtPoint(out, p);
  } else {
    Second->PositionAtPoint(out, p);
  }
}

int DivideMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  // The wider child reaches the sides of the fraction, so the cursor enters through it from either
  // side. At equal widths this is the numerator.
  const LMORef& wider = W(Second) > W(First) ? Second : First;
  return EnterThrough(pos, direction, wider, wider);
}

int DivideMathObject::LeaveChild(MathPosition& pos, int direction, int firstStatus, int secondStatus) {
  QVPoint caret;
  switch (direction) {
    case kMoveUp:
      if (secondStatus != kAtEdge) return kAtEdge;
      // The caret's point must be read before PositionAtPoint overwrites pos; it carries the x
      // over to the other part.
      pos.GetCursorPoint(caret);
      First->PositionAtPoint(pos, caret);
      return kMoved;
    case kMoveDown:
      if (firstStatus != kAtEdge) return kAtEdge;
      pos.GetCursorPoint(caret);
      Second->PositionAtPoint(pos, caret);
      return kMoved;
    case kMoveLeft: pos = MathPosition(LMORef(this), 0); return kMoved;
    case kMoveRight: pos = MathPosition(LMORef(this), 1); return kMoved;
    default: return kAtEdge;
  }
}

// Handles the case where the target is the whole numerator or denominator; anything else goes to
// the shared search. If the other part is empty, the fraction itself becomes the target with
// status 1. Otherwise the fraction dissolves: the other part is returned to take its place, with
// status 0 and the cursor at its end for a move to the left, else at its start.
LMORef DivideMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) {
  const bool numerator = target.Raw() == First.Raw();
  if (target.Raw() == this || (!numerator && target.Raw() != Second.Raw())) {
    return BinaryMathObject::ResolveSelectionTarget(target, direction, pos, status);
  }
  const LMORef other = numerator ? Second : First;
  if (other->Length == 0) {
    if (status != nullptr) *status = 1;
    return LMORef(this);
  }
  if (status != nullptr) *status = 0;
  if (pos != nullptr) *pos = MathPosition(other, direction == static_cast<uint32_t>(kMoveLeft) ? other->Length : 0);
  return other;
}

// ---- n-th root ----

RootMathObject::Geometry RootMathObject::Measure() const {
  const int32_t wi = W(Second), hi = H(Second), wr = W(First), hr = H(First);
  const int32_t ox = static_cast<int32_t>(Box.left) + 1, oy = Box.top;
  int32_t ax = ox + wi + 11, ay = oy + 3;
  int32_t height = hr + 3;
  // The taller of the two parts sets the height. A radicand 20 high with an index 10 high compares
  // 23 with 16 and stays 3 below the top. With an index 30 high it is 23 against 36: the radicand
  // moves down by 13 / 2 = 6, less 1, to row 8, and the box ends at row 36 + 5 = 41.
  if (!(hr + 3 > hi + 6)) {
    height = hi + 6;
    ay += (hi + 6 - (hr + 3)) / 2;
    if (hi + 6 != hr + 3) ay -= 1;
  }
  Geometry g;
  g.radicand = QVPoint(QVClamp16(ax), QVClamp16(ay));
  g.index = QVPoint(QVClamp16(ox), QVClamp16(oy));
  g.rect.SetClamped(Box.left, Box.top, ax + wr + 1, static_cast<int32_t>(Box.top) + height + 5);
  return g;
}

void RootMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  First->Layout(window);
  Second->Layout(window);
  out = Measure().rect;
}

void RootMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = Measure();
  First->MoveTo(g.radicand);
  Second->MoveTo(g.index);
}

uint16_t RootMathObject::GetBaseline() const {
  const Geometry g = Measure();
  // Adds the space below the radicand to its own baseline. In the box 41 high, with a radicand 20
  // high at row 8, that is 41 - 20 - 8 = 13.
  const int32_t v = static_cast<int32_t>(First->GetBaseline()) + (g.rect.bottom - H(First) - g.radicand.y);
  return static_cast<uint16_t>(QVClamp16(v));
}

void RootMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  // The split is halfway between the index and the radicand, so the radical sign's area is shared
  // between them.
  const int32_t split = (static_cast<int32_t>(Second->Box.right) + First->Box.left) / 2;
  if (p.x < split) {
    Second->PositionAtPoint(out, p);
  } else {
    First->PositionAtPoint(out, p);
  }
}

void RootMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  First->Draw(canvas, 0);
  Second->Draw(canvas, 0);
  // The sign starts where the index ends and uses the 12 columns that Measure leaves before the
  // radicand.
  DrawRadicalSign(canvas, static_cast<int32_t>(Box.left) + W(Second), static_cast<int32_t>(Box.top) + 5,
                  static_cast<int32_t>(Box.right) - 1, static_cast<int32_t>(Box.bottom) - 6);
}

void RootMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleChildren(colour, label, suffixWidth, First.Get(), Second.Get());
}

void RootMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "((");
  First->WriteLinearText(stream, selection);
  // An empty index stands for a square root and gives ((x)^(1/2)); an index of 3 gives
  // ((x)^(1/(3))).
  if (Second->Length == 0) {
    Piece(stream, First.Get(), First->Length, ")^(1/2))");
    return;
  }
  Piece(stream, First.Get(), First->Length, ")^(1/");
  Piece(stream, Second.Get(), 0, "(");
  Second->WriteLinearText(stream, selection);
  Piece(stream, Second.Get(), Second->Length, ")))");
}

RootMathObject* RootMathObject::Clone() const {
  LMORef second(Second->Clone());
  return new RootMathObject(LMORef(First->Clone()), second);
}

// ---- derivative ----

DerivativeMathObject::DerivativeMathObject(const LMORef& expression, const LMORef& variable)
    : BinaryMathObject(expression, variable), ParenthesizedExpression(new ParenthesesMathObject(expression)) {}

DerivativeMathObject::~DerivativeMathObject() = default;

LMORef& DerivativeMathObject::GetParenthesizedExpression() { return ParenthesesAround(ParenthesizedExpression, First); }

// Builds d over d-variable from rectangles, then sets the parenthesized expression beside it on a
// common baseline. It reads the sizes of both children, so ComputeLayoutRect lays them out before
// calling it.
DerivativeMathObject::Geometry DerivativeMathObject::Measure() {
  const MathTextSize d = WordSize("d");
  const LMORef& e = GetParenthesizedExpression();
  QVRectWithBaseline d1 = SizedRect(d.width, d.height + 5, 5);
  QVRectWithBaseline d2 = d1;
  QVRectWithBaseline v = BoxOf(Second.Get());
  const QVPoint origin(Box.left, Box.top);
  RectArray lower;
  lower.Add(&d2);
  lower.Add(&v);
  const QVRectWithBaseline u = lower.ArrangeRectsOnBaseline(origin);
  // Groups the lower d and the variable, so that the column moves them as one part.
  CompoundRectangle uParts(&lower);
  QVRect bar = SizedRect(static_cast<int32_t>(u.right) - u.left + 4, 1, 0);
  RectArray column;
  column.Add(&d1);
  column.Add(&bar);
  column.Add(&uParts);
  const QVRect f = column.ArrangeRectsInColumn(origin, 2, true);
  QVRectWithBaseline fraction;
  fraction.Set4(f.left, f.top, f.right, f.bottom);
  // Puts the baseline half a letter below the top of the lower row: a row 24 high and a letter 10
  // high give 24 - 5 = 19.
  fraction.baseline = QVClamp16(std::min<int32_t>(static_cast<int32_t>(u.bottom) - u.top - d.height / 2, 32767));
  QVRectWithBaseline expression = BoxOf(e.Get());
  RectArray row;
  row.Add(&fraction);
  row.Add(&expression);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(origin);
  // Everything inside the fraction block moves with it.
  CompoundRectangle block(&column);
  // Arranging the row moved only the copy in fraction, so the same offset is applied to the parts.
  // This has to come before their corners are read below.
  block.Offset(PegPackPoint(QVClamp16(static_cast<int32_t>(fraction.left) - f.left),
                            QVClamp16(static_cast<int32_t>(fraction.top) - f.top)));
  g.expression = TopLeft(expression);
  g.variable = TopLeft(v);
  g.upperD = TopLeft(d1);
  // Draw adds 5 to both letters. Taking 5 off here puts the lower d at the very top of its box,
  // while the upper one sits 5 rows down, directly above the bar.
  g.lowerD = QVPoint(d2.left, QVClamp16(static_cast<int32_t>(d2.top) - 5));
  return g;
}

void DerivativeMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedExpression()->Layout(window);
  Second->Layout(window);
  const Geometry g = Measure();
  // Kept because GetBaseline is const and Measure is not. It is valid from this layout until the
  // next.
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

void DerivativeMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  // The argument is not needed, as Measure starts from Box, which must already hold the final
  // position.
  const Geometry g = Measure();
  GetParenthesizedExpression()->MoveTo(g.expression);
  Second->MoveTo(g.variable);
}

void DerivativeMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  GetParenthesizedExpression()->Draw(canvas, 0);
  Second->Draw(canvas, 0);
  const Geometry g = Measure();
  Word(canvas, g.upperD.x, g.upperD.y + 5, "d");
  Word(canvas, g.lowerD.x, g.lowerD.y + 5, "d");
  const int32_t y = g.upperD.y + WordSize("d").height + 5;
  const int32_t x = static_cast<int32_t>(Box.left) + 2;
  Segment(canvas, x, y, x + WordSize("d").width + W(Second), y);
}

void DerivativeMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleChildren(colour, label, suffixWidth, GetParenthesizedExpression().Get(), Second.Get());
}

// Writes First itself, not its parentheses, so f and x give " diff(f,x)". Without a variable the
// comma is dropped as well: " diff(f)".
void DerivativeMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " diff(");
  if (!(First->Length == 0 && Second->Length == 0)) {
    First->WriteLinearText(stream, selection);
    if (Second->Length != 0) {
      Piece(stream, First.Get(), First->Length, ",");
      Second->WriteLinearText(stream, selection);
    }
  }
  Piece(stream, Second.Get(), Second->Length, ")");
}

DerivativeMathObject* DerivativeMathObject::Clone() const {
  // The parentheses are not copied; the constructor makes new ones around the cloned expression.
  LMORef second(Second->Clone());
  return new DerivativeMathObject(LMORef(First->Clone()), second);
}

void DerivativeMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  // Everything left of the parentheses, both letters and the bar included, leads to the variable.
  // The position is taken in First rather than in the parentheses, because the cursor methods walk
  // First.
  if (p.x < GetParenthesizedExpression()->Box.left) {
    Second->PositionAtPoint(out, p);
  } else {
    First->PositionAtPoint(out, p);
  }
}

// ---- logarithm ----

LogMathObject::LogMathObject(const LMORef& argument, const LMORef& base)
    : BinaryMathObject(argument, base), ParenthesizedArgument(new ParenthesesMathObject(argument)) {}

LogMathObject::~LogMathObject() = default;

LMORef& LogMathObject::GetParenthesizedArgument() { return ParenthesesAround(ParenthesizedArgument, First); }

LogMathObject::Geometry LogMathObject::Measure() {
  const MathTextSize size = WordSize("log");
  QVRectWithBaseline word = SizedRect(size.width, size.height, 0);
  QVRectWithBaseline base = BoxOf(Second.Get());
  // Hangs the base low: its top stays 11 rows above the common baseline whatever its height. A
  // base 16 high reaches 5 rows below the baseline, one 24 high 13 rows.
  base.baseline = QVClamp16(static_cast<int32_t>(H(Second)) - 11);
  QVRectWithBaseline argument = BoxOf(GetParenthesizedArgument().Get());
  argument.SetLeft(static_cast<int32_t>(argument.left) - 1);
  RectArray row;
  row.Add(&word);
  row.Add(&base);
  row.Add(&argument);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(QVPoint(Box.left, Box.top));
  g.word = TopLeft(word);
  g.argument = TopLeft(argument);
  // Only x comes from the row; y is fixed at 4 below the top of the word. The arranged base still
  // counts towards the height of the whole rectangle.
  g.base = QVPoint(QVClamp16(static_cast<int32_t>(base.left) + 1), QVClamp16(static_cast<int32_t>(word.top) + 4));
  return g;
}

void LogMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedArgument()->Layout(window);
  Second->Layout(window);
  const Geometry g = Measure();
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

void LogMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = Measure();
  // Draw uses this stored point instead of measuring again, so PlaceChildren must have run before
  // it.
  LogTextOrigin = g.word;
  GetParenthesizedArgument()->MoveTo(g.argument);
  Second->MoveTo(g.base);
}

void LogMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  Word(canvas, static_cast<int32_t>(LogTextOrigin.x) + 1, LogTextOrigin.y, "log");
  GetParenthesizedArgument()->Draw(canvas, 0);
  Second->Draw(canvas, 0);
}

void LogMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleChildren(colour, label, suffixWidth, GetParenthesizedArgument().Get(), Second.Get());
}

// The base is written first although it is the second child: base 2 of x gives " log(2,x)".
void LogMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " log(");
  Second->WriteLinearText(stream, selection);
  Piece(stream, Second.Get(), Second->Length, ",");
  First->WriteLinearText(stream, selection);
  Piece(stream, First.Get(), First->Length, ")");
}

LogMathObject* LogMathObject::Clone() const {
  LMORef second(Second->Clone());
  return new LogMathObject(LMORef(First->Clone()), second);
}

// Three zones split at midpoints. With the object at 0, the base from 30 to 40 and the argument
// from 44, x below 15 is in front of the object, 15 to 41 is the base, and 42 onwards the
// argument.
void LogMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  const LMORef& argument = GetParenthesizedArgument();
  if (p.x < (static_cast<int32_t>(Box.left) + Second->Box.left) / 2) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x < (static_cast<int32_t>(Second->Box.right) + argument->Box.left) / 2) {
    Second->PositionAtPoint(out, p);
  } else {
    First->PositionAtPoint(out, p);
  }
}
