/*
 * Lays out, draws, edits and navigates the sum, product and integral as single steps with four
 * children. Layout has two passes: ComputeLayoutRect sizes the children and derives the box and
 * baseline, then PlaceChildren computes the same parts again from the current Box, moves the
 * children and stores the origins that Draw uses. Cursor steps, selections and edits are first
 * tried on the operator itself and then handed to the children, whose returned references replace
 * the old ones. The product changes little but the sign, while the integral brings its own
 * geometry, linear text and paths between children.
 */
#include "mathobjects/two_d/big_operator_math_objects.h"

#include <algorithm>
#include <string>

#include "framework/canvas/tz_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/rect_array.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

int32_t W(const LMORef& r) { return r->Width(); }
int32_t H(const LMORef& r) { return r->Height(); }

// A copy of the child's rectangle. The arranging code moves such copies, and the child itself
// stays put until PlaceChildren.
QVRectWithBaseline BoxOf(const LMORef& o) {
  QVRectWithBaseline r;
  o->GetRectWithBaseline(r);
  return r;
}

// Adds in 32 bits and then clamps, so a far-off formula sticks at the limit instead of wrapping:
// left 32760 with dx 11 gives 32767.
QVPoint TopLeftShifted(const QVRect& r, int32_t dx, int32_t dy) {
  return QVPoint(QVClamp16(static_cast<int32_t>(r.left) + dx), QVClamp16(static_cast<int32_t>(r.top) + dy));
}

// A compound rectangle that sits on a baseline of its own in a row.
class BaselinedCompound : public CompoundRectangle {
 public:
  using CompoundRectangle::CompoundRectangle;
  // Read when the compound is arranged in a row, so the field must be set before that.
  int16_t GetBaseline() const override { return baseline; }
  int16_t baseline = 0;
};

// The caret point of pos handed to child's PositionAtPoint.
void EnterAtCaret(MathPosition& pos, const LMORef& child) {
  // The caret point is taken while pos still names the old place; the second call overwrites pos.
  // Going by the point keeps the cursor near where it was on screen.
  QVPoint caret;
  pos.GetCursorPoint(caret);
  child->PositionAtPoint(pos, caret);
}

// Identity, not content: two empty bounds are different children.
bool Is(const LMORef& a, const LMORef& b) { return a.Raw() == b.Raw(); }

}  // namespace

// ---- the shared body of the three operators ----

SumMathObject::SumMathObject(const LMORef& body, const LMORef& variable, const LMORef& lower, const LMORef& upper)
    : Body(body),
      LowerBound(lower),
      UpperBound(upper),
      Variable(variable),
      ParenthesizedBody(new ParenthesesMathObject(body)) {}

SumMathObject::~SumMathObject() = default;

// Direct children only. The parenthesized body is a wrapper for display and does not count as a
// child.
bool SumMathObject::HasChild(const LMORef& ref) {
  return Is(ref, Body) || Is(ref, LowerBound) || Is(ref, UpperBound) || Is(ref, Variable);
}

LMORef& SumMathObject::GetDisplayedBody() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedBody.Object());
  // Edits assign a new object to Body while the wrapper may still hold the old one. Comparing on
  // each access spares the editing methods from having to refresh it.
  if (shown == nullptr || !shown->HasChild(Body)) ParenthesizedBody = LMORef(new ParenthesesMathObject(Body));
  return ParenthesizedBody;
}

// Needs laid-out children and a current Box, and moves nothing itself. The positions it returns
// are absolute, measured from the top left of Box.
SumMathObject::Parts SumMathObject::ComputeSumParts() {
  const LMORef& shown = GetDisplayedBody();
  const QVPoint o(QVClamp16(static_cast<int32_t>(Box.left) + 1), Box.top);
  const MathTextSize eqSize = WordSize("=");
  // "variable = lower" on one baseline.
  QVRectWithBaseline var = BoxOf(Variable), eq = SizedRect(eqSize.width, eqSize.height, 5), lo = BoxOf(LowerBound);
  // The arrays hold pointers to these locals and arranging writes into them, so the locals must
  // live until the parts have been read out below.
  RectArray bottom;
  bottom.Add(&var);
  bottom.Add(&eq);
  bottom.Add(&lo);
  bottom.ArrangeRectsOnBaseline(o);
  CompoundRectangle bottomBox(&bottom);
  // Upper bound, sign and that row stacked and centred.
  QVRectWithBaseline up = BoxOf(UpperBound), sign = SizedRect(13, 20, 0);
  RectArray column;
  column.Add(&up);
  column.Add(&sign);
  column.Add(&bottomBox);
  column.ArrangeRectsInColumn(o, 2, true);
  int32_t widest = 0;
  column.WidestRect(widest);
  // The body's baseline comes onto the sign box's bottom edge: whichever
  // of the two reaches higher moves the other down.
  const int32_t above = H(UpperBound) + 20;
  // With an upper bound 10 high, above is 30. A body ascent of 18 then lowers the body by 12 and
  // leaves the column. An ascent of 40 lowers the column by 15, and the body's 5 cancels the -5 in
  // bodyTop, so the body starts at Box.top.
  const int32_t ascent = H(shown) - shown->GetBaseline();
  int32_t bodyDown = 0, columnDown = 0;
  if (above > ascent) bodyDown = above - ascent;
  if (above < ascent) {
    bodyDown = 5;
    columnDown = ascent - above + 5;
  }
  Parts p;
  p.lower = TopLeftShifted(lo, 0, columnDown - 8);
  p.variable = TopLeftShifted(var, 0, columnDown - 8);
  // Raised by 13 where its neighbours are raised by 8, so the sign ends 5 higher than the row
  // arrangement placed it.
  p.equals = TopLeftShifted(eq, 0, columnDown - 13);
  p.sign = TopLeftShifted(sign, 0, columnDown - 5);
  p.upper = TopLeftShifted(up, 0, columnDown);
  const int32_t bodyLeft = static_cast<int32_t>(o.x) + widest - 2;
  const int32_t bodyTop = static_cast<int32_t>(Box.top) - 5 + bodyDown;
  p.body = QVPoint(QVClamp16(bodyLeft), QVClamp16(bodyTop));
  const int32_t bodyBottom = bodyTop + H(shown);
  // Either side may reach lower, a deep body or a tall lower bound or variable, so the box takes
  // the lowest of the three.
  const int32_t bottomEdge = std::max({bodyBottom, static_cast<int32_t>(p.lower.y) + H(LowerBound),
                                       static_cast<int32_t>(p.variable.y) + H(Variable)});
  p.box.SetClamped(Box.left, Box.top, bodyLeft + W(shown), bottomEdge);
  // Baselines count up from the bottom edge. When the bottom row hangs below the body, the
  // difference is added: body baseline 6, body bottom 40 and bottom edge 52 give 18.
  p.baseline = std::clamp<int32_t>(shown->GetBaseline() + bottomEdge - bodyBottom, -32768, 32767);
  return p;
}

void SumMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  // The children come first because ComputeSumParts reads their widths, heights and baselines.
  // Going through GetDisplayedBody also makes sure that a wrapper renewed after an edit is laid
  // out before it is measured.
  GetDisplayedBody()->Layout(window);
  LowerBound->Layout(window);
  UpperBound->Layout(window);
  Variable->Layout(window);
  const Parts p = ComputeSumParts();
  // Stored as the bit pattern of a signed value. Readers that do arithmetic cast it back to
  // int16_t, so -3 is kept as 65533 and comes back as -3.
  BaselineOffset = static_cast<uint16_t>(static_cast<int16_t>(p.baseline));
  out = p.box;
}

// Ignores its argument and works from Box, which must already stand at the new place. The parts
// are computed anew rather than kept from the layout, so a plain move needs no second layout.
void SumMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Parts p = ComputeSumParts();
  LowerBound->MoveTo(p.lower);
  UpperBound->MoveTo(p.upper);
  GetDisplayedBody()->MoveTo(p.body);
  Variable->MoveTo(p.variable);
  SignOrigin = p.sign;
  EqualsOrigin = p.equals;
}

void SumMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  // The operator is a single step in its row, so drawing from index 1 or later leaves nothing to
  // draw.
  if (fromIndex != 0 || canvas == nullptr) return;
  DrawSign(canvas);
  // Drawn through the wrapper, which brings the parentheses along with the body.
  GetDisplayedBody()->Draw(canvas, 0);
  LowerBound->Draw(canvas, 0);
  UpperBound->Draw(canvas, 0);
  Variable->Draw(canvas, 0);
  Word(canvas, EqualsOrigin.x, EqualsOrigin.y, "=");
}

// Coordinates are relative to SignOrigin, within the 13 by 20 box reserved in ComputeSumParts.
// Each diagonal is two thin strokes side by side, which thickens it without changing the pen; the
// base line alone uses pen width 2.
void SumMathObject::DrawSign(TZWindow* canvas) {
  const int32_t x = SignOrigin.x, y = SignOrigin.y;
  Segment(canvas, x + 13, y + 3, x + 13, y + 1);
  Plot(canvas, x + 12, y + 2);
  Segment(canvas, x + 13, y + 1, x, y + 1);
  Segment(canvas, x, y + 1, x + 9, y + 10);
  Segment(canvas, x + 9, y + 10, x, y + 19);
  Segment(canvas, x, y + 2, x + 8, y + 10);
  Segment(canvas, x + 8, y + 10, x, y + 18);
  canvas->LineWidth = 2;
  Segment(canvas, x, y + 19, x + 13, y + 18);
  // Back to the thin pen for the serif below and for the children drawn after the sign.
  canvas->LineWidth = 1;
  Segment(canvas, x + 13, y + 18, x + 13, y + 16);
  Plot(canvas, x + 12, y + 17);
}

void SumMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  // Styling the wrapper colours the parentheses and passes the style on to the body inside, so
  // Body needs no call of its own.
  GetDisplayedBody()->SetStyle(colour, label, suffixWidth);
  LowerBound->SetStyle(colour, label, suffixWidth);
  UpperBound->SetStyle(colour, label, suffixWidth);
  Variable->SetStyle(colour, label, suffixWidth);
}

// Writes sign(body,variable,lower,upper), which is neither the screen order nor the order of the
// child loops in the editing methods. Each separator is tied to the end of the child before it, so
// a place in the text can be matched to a place in the tree.
void SumMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  const std::string opening = std::string(GetSignText().Text()) + "(";
  Piece(stream, this, 0, opening.c_str());
  // Body itself rather than the wrapper, whose own parentheses would otherwise appear inside those
  // written here.
  Body->WriteLinearText(stream, selection);
  Piece(stream, Body.Get(), Body->Length, ",");
  Variable->WriteLinearText(stream, selection);
  Piece(stream, Variable.Get(), Variable->Length, ",");
  LowerBound->WriteLinearText(stream, selection);
  Piece(stream, LowerBound.Get(), LowerBound->Length, ",");
  UpperBound->WriteLinearText(stream, selection);
  Piece(stream, UpperBound.Get(), UpperBound->Length, ")");
}

// A deep copy. The constructor makes a new wrapper around the cloned body, so the wrapper is not
// cloned.
SumMathObject* SumMathObject::Clone() const {
  return new SumMathObject(LMORef(Body->Clone()), LMORef(Variable->Clone()), LMORef(LowerBound->Clone()),
                           LMORef(UpperBound->Clone()));
}

void SumMathObject::Accept(LMOFunctional& functional) {
  functional.Apply(Body.Get());
  functional.Apply(Variable.Get());
  functional.Apply(LowerBound.Get());
  functional.Apply(UpperBound.Get());
}

void SumMathObject::CountObjects(MathObjectCounts& c) {
  // One for the operator plus whatever its children count; the wrapper is left out, as it exists
  // for display only.
  c.objects += 1;
  Body->CountObjects(c);
  LowerBound->CountObjects(c);
  UpperBound->CountObjects(c);
  Variable->CountObjects(c);
}

int SumMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  // Body is the rightmost child and Variable the leftmost, so they are the two ways in. LeaveChild
  // mirrors this: right out of Body gives index 1, left out of Variable gives index 0.
  return EnterThrough(pos, direction, Body, Variable);
}

// First treats pos as a place beside the operator: jump over it, or enter a child when that is
// allowed. On kNotHere the children are asked in turn. One that moved the cursor ends the search,
// and the first that reports its edge is remembered for LeaveChild, which picks the neighbour.
int SumMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  int r = StepOver(pos, direction, enterChildren);
  if (r == kAtEdge) {
    if (!enterChildren) return kAtEdge;
    r = EnterFromOutside(pos, direction);
  }
  if (r != kNotHere) return r;
  const LMORef* edge = nullptr;
  for (const LMORef* child : {&Body, &LowerBound, &UpperBound, &Variable}) {
    const int c = (*child)->MoveCursor(pos, direction, enterChildren);
    if (c == kMoved) return kMoved;
    if (c == kAtEdge && edge == nullptr) edge = child;
  }
  if (edge == nullptr) return kNotHere;
  const LMORef from = *edge;
  return LeaveChild(pos, direction, from);
}

int SumMathObject::LeaveChild(MathPosition& pos, int direction, const LMORef& from) {
  switch (direction) {
    case kMoveUp:
      // From the body there is nothing above within the operator, so the step goes to the parent.
      if (!Is(from, Variable) && !Is(from, LowerBound)) return kAtEdge;
      EnterAtCaret(pos, UpperBound);
      return kMoved;
    case kMoveDown: {
      if (!Is(from, UpperBound)) return kAtEdge;
      QVPoint caret;
      pos.GetCursorPoint(caret);
      // The halfway line between the variable's right edge and the lower bound's left edge
      // decides: with edges at 20 and 30, a caret at x 25 goes to the lower bound and one at 24 to
      // the variable.
      const bool lower = caret.x >= (static_cast<int32_t>(LowerBound->Box.left) + Variable->Box.right) / 2;
      (lower ? LowerBound : Variable)->PositionAtPoint(pos, caret);
      return kMoved;
    }
    case kMoveLeft:
      // Leftward the path runs from the body to the end of the lower bound, to the end of the
      // variable and then out before the operator. The upper bound is not on this path and leaves
      // directly.
      if (Is(from, Body)) {
        pos = MathPosition(LowerBound, LowerBound->Length);
      } else if (Is(from, LowerBound)) {
        pos = MathPosition(Variable, Variable->Length);
      } else {
        pos = MathPosition(LMORef(this), 0);
      }
      return kMoved;
    case kMoveRight:
      // Both bounds lead into the body, at the height of the caret, so the upper bound skips the
      // bottom row.
      if (Is(from, LowerBound) || Is(from, UpperBound)) {
        EnterAtCaret(pos, Body);
      } else if (Is(from, Variable)) {
        pos = MathPosition(LowerBound, 0);
      } else {
        pos = MathPosition(LMORef(this), 1);
      }
      return kMoved;
    default: return kAtEdge;
  }
}

void SumMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  const int32_t axis = std::clamp<int32_t>(static_cast<int32_t>(Box.bottom) - static_cast<int16_t>(BaselineOffset) - 10,
                                           -32768, 32767);
  // The wrapper's left edge is the border, but Body receives the point, so a tap on the opening
  // parenthesis still puts the cursor in the body.
  if (p.x > GetDisplayedBody()->Box.left) {
    Body->PositionAtPoint(out, p);
  } else if (p.y >= axis) {
    const bool lower = p.x >= (static_cast<int32_t>(Variable->Box.right) + LowerBound->Box.left) / 2;
    (lower ? LowerBound : Variable)->PositionAtPoint(out, p);
  } else {
    UpperBound->PositionAtPoint(out, p);
  }
}

int SumMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  // The results are bit sets with one bit for each end found. If a single child holds both ends
  // its answer of 3 stands; with the ends in different children, say the lower bound and the body,
  // the bits add up to 3 here and WidenSelectionOverSelf settles the range.
  int any = r;
  for (LMORef* child : {&LowerBound, &UpperBound, &Body, &Variable}) {
    const int c = (*child)->SelectRange(anchor, active, out);
    if (c == 3) return 3;
    any |= c;
  }
  return WidenSelectionOverSelf(any, anchor, active, out);
}

LMORef SumMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) {
  // Status 2 means not found yet and 1 means that the target is this operator. The loop stops as
  // soon as a child reports something other than 2, so later children are left alone.
  int s = 2;
  if (target.Raw() == this) {
    s = 1;
  } else {
    for (LMORef* child : {&Body, &LowerBound, &UpperBound, &Variable}) {
      if (s != 2) break;
      *child = (*child)->ResolveSelectionTarget(target, direction, pos, &s);
    }
  }
  if (status != nullptr) *status = s;
  return LMORef(this);
}

LMORef SumMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  // A child may answer with a different object, so the result has to be stored back. When that
  // replaces Body, GetDisplayedBody notices and renews the wrapper.
  for (LMORef* child : {&LowerBound, &UpperBound, &Body, &Variable}) *child = (*child)->DeleteSelection(range, caret);
  return LMORef(this);
}

LMORef SumMathObject::InsertObject(MathPosition& pos, LMORef object) {
  // Beside the operator, the object goes into the surrounding row, so the returned reference may
  // be a different object that the caller must keep.
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  // A big operator or a limit typed into a bound or the variable goes to
  // the start of the body instead.
  const uint8_t kind = object->GetKind();
  // The two kinds differ: a big operator is redirected from either bound and from the variable, a
  // limit only from the variable, so a limit typed into a bound stays there. Only a cursor
  // standing directly in that child counts, not one deeper inside it.
  const bool bigOperator = kind == kLmoKindSum || kind == kLmoKindProduct || kind == kLmoKindIntegral;
  if ((bigOperator && (Is(pos.object, LowerBound) || Is(pos.object, UpperBound) || Is(pos.object, Variable))) ||
      (kind == kLmoKindLimit && Is(pos.object, Variable))) {
    // Changing pos is enough: the loop below offers it to the children, and Body then recognizes
    // it as its own.
    pos = MathPosition(Body, 0);
  }
  for (LMORef* child : {&LowerBound, &UpperBound, &Body, &Variable}) *child = (*child)->InsertObject(pos, object);
  return LMORef(this);
}

LMORef SumMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  // Text has no redirection as objects do; it goes to the child that holds the cursor.
  for (LMORef* child : {&LowerBound, &UpperBound, &Body, &Variable}) *child = (*child)->InsertText(pos, text);
  return LMORef(this);
}

// ---- product ----

ProductMathObject* ProductMathObject::Clone() const {
  // Needed although the members are the same: the inherited Clone would turn a product into a sum.
  return new ProductMathObject(LMORef(Body->Clone()), LMORef(Variable->Clone()), LMORef(LowerBound->Clone()),
                               LMORef(UpperBound->Clone()));
}

void ProductMathObject::DrawSign(TZWindow* canvas) {
  const int32_t x = SignOrigin.x, y = SignOrigin.y;
  Segment(canvas, x, y + 1, x + 14, y + 1);
  // The caller's pen width is saved and put back, since the feet below and the top bar above are
  // drawn with it.
  const uint8_t before = canvas->LineWidth;
  canvas->LineWidth = 2;
  Segment(canvas, x + 2, y + 1, x + 2, y + 19);
  Segment(canvas, x + 11, y + 1, x + 11, y + 19);
  canvas->LineWidth = before;
  Segment(canvas, x, y + 19, x + 4, y + 19);
  Segment(canvas, x + 10, y + 19, x + 14, y + 19);
}

// ---- integral ----

IntegralMathObject::IntegralMathObject(const LMORef& integrand, const LMORef& lower, const LMORef& upper,
                                       const LMORef& variable)
    : SumMathObject(integrand, variable, lower, upper) {
  // The base constructor has just wrapped the integrand. The wrapper is dropped because the
  // integral's GetDisplayedBody returns Body, so shared code never looks at this field.
  ParenthesizedBody = LMORef();
}

// The wider bound reaches further right, towards the integrand, and so serves as the way in from
// the left. Equal widths choose the upper bound.
const LMORef& IntegralMathObject::WiderBound() const { return W(LowerBound) > W(UpperBound) ? LowerBound : UpperBound; }

IntegralMathObject::Parts IntegralMathObject::ComputeIntegralParts() {
  const QVPoint o(QVClamp16(static_cast<int32_t>(Box.left) + 1), Box.top);
  const MathTextSize d = WordSize("d");
  // Upper bound, sign and lower bound stacked and overlapping: the bounds
  // count shorter than they are and the 36-pixel sign counts 26.
  QVRectWithBaseline up = SizedRect(W(UpperBound), H(UpperBound) - 10, 0);
  QVRectWithBaseline sign = SizedRect(11, 26, 0);
  QVRectWithBaseline lo = SizedRect(W(LowerBound), H(LowerBound) - 8, 0);
  RectArray column;
  column.Add(&up);
  column.Add(&sign);
  column.Add(&lo);
  column.ArrangeRectsInColumn(o, 0, true);
  BaselinedCompound columnBox(&column);
  // Chosen so that a "d" on the row's baseline stands level with the middle of the sign. With a
  // "d" 14 high and a lower bound of 18: (26 - 14) / 2 + 10 = 16.
  columnBox.baseline = QVClamp16((26 - d.height) / 2 + (H(LowerBound) - 8));
  QVRectWithBaseline body = BoxOf(Body), dBox = SizedRect(d.width, d.height + 5, 0), var = BoxOf(Variable);
  RectArray row;
  row.Add(&columnBox);
  row.Add(&body);
  row.Add(&dBox);
  row.Add(&var);
  const QVRectWithBaseline r = row.ArrangeRectsOnBaseline(o);
  Parts p;
  // The 11 is the sign's width, by which everything beside the sign moves right. Raising the lower
  // bound by 8 makes up for the 8 cut from its height, so its real bottom edge meets the bottom of
  // the stack.
  p.lower = TopLeftShifted(lo, 11, -8);
  p.upper = TopLeftShifted(up, 11, 0);
  p.body = TopLeftShifted(body, 11, 0);
  p.d = TopLeftShifted(dBox, 11, 0);
  p.variable = TopLeftShifted(var, 11, 0);
  // The sign is drawn 36 rows high, so from here it reaches 4 above its 26-pixel box and 6 below
  // it.
  p.sign = TopLeftShifted(sign, 0, -4);
  // The arranged row knows nothing of the shift by 11, so the box has to add it.
  p.box.SetClamped(Box.left, Box.top, static_cast<int32_t>(r.right) + 11, r.bottom);
  p.baseline = r.baseline;
  return p;
}

void IntegralMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  Body->Layout(window);
  LowerBound->Layout(window);
  UpperBound->Layout(window);
  Variable->Layout(window);
  const Parts p = ComputeIntegralParts();
  BaselineOffset = static_cast<uint16_t>(static_cast<int16_t>(p.baseline));
  out = p.box;
}

void IntegralMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Parts p = ComputeIntegralParts();
  LowerBound->MoveTo(p.lower);
  UpperBound->MoveTo(p.upper);
  Body->MoveTo(p.body);
  Variable->MoveTo(p.variable);
  SignOrigin = p.sign;
  // Takes the place of EqualsOrigin, which the integral neither sets nor reads.
  DOrigin = p.d;
}

void IntegralMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  DrawSign(canvas);
  Body->Draw(canvas, 0);
  LowerBound->Draw(canvas, 0);
  UpperBound->Draw(canvas, 0);
  Variable->Draw(canvas, 0);
  // The box of the "d" was made 5 higher than the letter; starting 5 down sets the letter on the
  // bottom of that box.
  Word(canvas, DOrigin.x, static_cast<int32_t>(DOrigin.y) + 5, "d");
}

void IntegralMathObject::DrawSign(TZWindow* canvas) {
  const int32_t x = SignOrigin.x, y = SignOrigin.y;
  Segment(canvas, x + 7, y, x + 8, y);
  Segment(canvas, x + 8, y, x + 10, y + 1);
  canvas->LineWidth = 2;
  // Four upright pieces, each one pixel further left than the one above, give the stem its slant
  // without a diagonal line.
  Segment(canvas, x + 6, y + 1, x + 6, y + 8);
  Segment(canvas, x + 5, y + 9, x + 5, y + 17);
  Segment(canvas, x + 4, y + 18, x + 4, y + 26);
  Segment(canvas, x + 3, y + 27, x + 3, y + 34);
  canvas->LineWidth = 1;
  Segment(canvas, x, y + 34, x + 1, y + 34);
  Segment(canvas, x + 1, y + 35, x + 3, y + 35);
}

void IntegralMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  for (LMORef* child : {&Body, &LowerBound, &UpperBound, &Variable}) (*child)->SetStyle(colour, label, suffixWidth);
}

// Empty parts are dropped from the end: sign(body), sign(body,variable) or the full form with both
// bounds. If a bound is filled but the variable is empty, the variable still gets its empty slot,
// so the bounds keep their places: sign(body,,lower,upper).
void IntegralMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "\xEE\x53(");
  Body->WriteLinearText(stream, selection);
  // Follows the last child written, so that the closing parenthesis is tied to the place where the
  // text really ends.
  MathPosition end(Body, Body->Length);
  const bool bounds = LowerBound->Length != 0 || UpperBound->Length != 0;
  if (bounds || Variable->Length != 0) {
    Piece(stream, Body.Get(), Body->Length, ",");
    Variable->WriteLinearText(stream, selection);
    end = MathPosition(Variable, Variable->Length);
    if (bounds) {
      Piece(stream, Variable.Get(), Variable->Length, ",");
      LowerBound->WriteLinearText(stream, selection);
      Piece(stream, LowerBound.Get(), LowerBound->Length, ",");
      UpperBound->WriteLinearText(stream, selection);
      end = MathPosition(UpperBound, UpperBound->Length);
    }
  }
  Piece(stream, end.object.Get(), end.index, ")");
}

IntegralMathObject* IntegralMathObject::Clone() const {
  // The argument order differs from the sum's: lower and upper come before the variable. All four
  // have the same type, so the compiler would not notice a swap.
  return new IntegralMathObject(LMORef(Body->Clone()), LMORef(LowerBound->Clone()), LMORef(UpperBound->Clone()),
                                LMORef(Variable->Clone()));
}

int IntegralMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  // The variable stands at the far right here and the bounds at the left, so the ways in differ
  // from those of the sum.
  return EnterThrough(pos, direction, Variable, WiderBound());
}

int IntegralMathObject::LeaveChild(MathPosition& pos, int direction, const LMORef& from) {
  const bool bound = Is(from, LowerBound) || Is(from, UpperBound);
  switch (direction) {
    case kMoveUp:
      // Unlike in the sum, the integrand also leads up and down to the bounds; from the variable
      // such a step goes to the parent.
      if (!Is(from, LowerBound) && !Is(from, Body)) return kAtEdge;
      EnterAtCaret(pos, UpperBound);
      return kMoved;
    case kMoveDown:
      if (!Is(from, UpperBound) && !Is(from, Body)) return kAtEdge;
      EnterAtCaret(pos, LowerBound);
      return kMoved;
    case kMoveLeft:
      // Leftward: variable, integrand, wider bound, then out. From either bound the step leaves at
      // once, since the two stand one above the other.
      if (Is(from, Variable)) {
        EnterAtCaret(pos, Body);
      } else if (Is(from, Body)) {
        const LMORef wider = WiderBound();
        EnterAtCaret(pos, wider);
      } else {
        pos = MathPosition(LMORef(this), 0);
      }
      return kMoved;
    case kMoveRight:
      if (bound) {
        EnterAtCaret(pos, Body);
      } else if (Is(from, Body)) {
        EnterAtCaret(pos, Variable);
      } else {
        pos = MathPosition(LMORef(this), 1);
      }
      return kMoved;
    default: return kAtEdge;
  }
}

void IntegralMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  const int32_t axis = std::clamp<int32_t>(static_cast<int32_t>(Box.bottom) - static_cast<int16_t>(BaselineOffset) - 10,
                                           -32768, 32767);
  // Tested from right to left, since a point right of the variable's edge is also right of the
  // body's. What remains lies over the sign and bounds and is split by height at the axis.
  if (p.x > Variable->Box.left) {
    Variable->PositionAtPoint(out, p);
  } else if (p.x > Body->Box.left) {
    Body->PositionAtPoint(out, p);
  } else if (p.y >= axis) {
    LowerBound->PositionAtPoint(out, p);
  } else {
    UpperBound->PositionAtPoint(out, p);
  }
}
