/*
 * Measures, draws and edits formula objects that wrap one child between margins. Layout runs from
 * the child outwards: the child is laid out first, GetMargins then gives the space around it, and
 * the box, the child's place and the baseline follow from the two. Cursor moves, selection and
 * edits are tried on the object's own positions 0 and 1 and otherwise handed to the child. The
 * subclasses supply margins, decoration and an opening text. Child is used without a null test, so
 * it must always be set.
 */
#include "mathobjects/two_d/unary_math_object.h"

#include "framework/canvas/tz_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/string_math_object.h"

// ---- the shared unary body ----

uint16_t UnaryMathObject::GetBaseline() const {
  int16_t l, r, t, b;
  GetMargins(l, r, t, b);
  // The baseline counts up from the bottom edge, so only the bottom margin is added: a child
  // baseline of 4 inside absolute value bars (b = 1) gives 5. The sum is formed in 32 bits and
  // held to 0..32767.
  const int32_t v = static_cast<int32_t>(Child->GetBaseline()) + b;
  return static_cast<uint16_t>(v > 32767 ? 32767 : (v < 0 ? 0 : v));
}

void UnaryMathObject::PlaceChildren(const QVPoint& topLeft) {
  int16_t l, r, t, b;
  GetMargins(l, r, t, b);
  Child->MoveTo(QVPoint(QVClamp16(static_cast<int32_t>(topLeft.x) + l), QVClamp16(static_cast<int32_t>(topLeft.y) + t)));
}

// Reads the child's present size, so the child must have been laid out, fully or quickly, before
// this call. Under absolute value bars a child 20 wide and 16 high gives a box 30 wide and 18
// high.
void UnaryMathObject::RectAroundChild(QVRect& out, bool quick) const {
  int16_t l, r, t, b;
  GetMargins(l, r, t, b);
  int32_t h = Child->Height();
  // A child lower than 6 pixels gets the height of the letter d plus 5 instead, so the box does
  // not collapse around it.
  if (h < 6) h = WordSize("d").height + 5;
  int32_t w = Child->Width();
  if (!quick && w == 10) w += 1;
  out.SetClamped(Box.left, Box.top, static_cast<int32_t>(Box.left) + w + l + r, static_cast<int32_t>(Box.top) + h + t + b);
}

void UnaryMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  Child->Layout(window);
  RectAroundChild(out, false);
}

void UnaryMathObject::ComputeQuickRect(QVRect& out, MathWindowQV* window) {
  Child->LayoutQuick(window);
  RectAroundChild(out, true);
}

void UnaryMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex == 0) Child->Draw(canvas, 0);
}

void UnaryMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  Child->SetStyle(colour, label, suffixWidth);
}

void UnaryMathObject::Accept(LMOFunctional& functional) {
  LinearMathObject::Accept(functional);
  functional.Apply(Child.Get());
}

void UnaryMathObject::CountObjects(MathObjectCounts& c) {
  c.objects += 1;
  Child->CountObjects(c);
}

// The only child is both the first and the last, so entry from either side leads into it.
int UnaryMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  return EnterThrough(pos, direction, Child, Child);
}

void UnaryMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  int16_t l, r, t, b;
  GetMargins(l, r, t, b);
  const QVRect d = GetDrawRect();
  // The outer half of each margin belongs to this object, the inner half to the child. With the
  // 10-pixel margins of parentheses, a point less than 5 pixels from the left edge gives position
  // 0. A margin of 0 or 1 halves to 0, leaving only points beyond the box on that side.
  if (p.x < d.left + l / 2) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x > d.right - r / 2) {
    out = MathPosition(LMORef(this), Length);
  } else {
    Child->PositionAtPoint(out, p);
  }
}

int UnaryMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  int r = StepOver(pos, direction, enterChildren);
  // At its own edge the cursor may go into the child, but only when enterChildren allows it. Only
  // kNotHere goes on to the child below; other results are final.
  if (r == kAtEdge) {
    if (!enterChildren) return kAtEdge;
    r = EnterFromOutside(pos, direction);
  }
  if (r != kNotHere) return r;
  const int c = Child->MoveCursor(pos, direction, enterChildren);
  if (c == kMoved) return kMoved;
  if (c == kAtEdge) {
    // Leaving the child sideways lands just outside it in this object: 0 on the left, 1 on the
    // right, which is also its Length.
    if (direction == kMoveLeft || direction == kMoveRight) {
      pos = MathPosition(LMORef(this), direction == kMoveLeft ? 0 : 1);
      return kMoved;
    }
    return kAtEdge;  // up and down from the child: the enclosing object decides
  }
  return kNotHere;
}

int UnaryMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  const int c = Child->SelectRange(anchor, active, out);
  if (c == 3) return 3;
  // Neither level settled the range alone. The partial results are merged by OR, so 1 from here
  // and 2 from the child arrive as 3.
  return WidenSelectionOverSelf(r | c, anchor, active, out);
}

LMORef UnaryMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) {
  if (target.Raw() == this) {
    if (status != nullptr) *status = 1;
    return LMORef(this);
  }
  // The result must be stored back, because the call may return another object in place of the
  // child. The edits below follow the same pattern, while this object stays in its own place.
  Child = Child->ResolveSelectionTarget(target, direction, pos, status);
  return LMORef(this);
}

LMORef UnaryMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  Child = Child->DeleteSelection(range, caret);
  return LMORef(this);
}

LMORef UnaryMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  Child = Child->InsertObject(pos, object);
  return LMORef(this);
}

LMORef UnaryMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  Child = Child->InsertText(pos, text);
  return LMORef(this);
}

void UnaryMathObject::WriteAround(MathTextStream& stream, const MathRange* selection, const char* opening) {
  // When the selection lies on this object, WriteSelectionOnly has done the writing, and neither
  // the opening nor the child may follow.
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, opening);
  Child->WriteLinearText(stream, selection);
  Piece(stream, Child.Get(), Child->Length, ")");
}

// ---- absolute value ----

void AbsMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  const QVRect d = GetDrawRect();
  // The bars stand 2 pixels inside the box, within the 5-pixel margins, so they do not touch the
  // child.
  for (const int32_t x : {static_cast<int32_t>(d.left) + 2, static_cast<int32_t>(d.right) - 2})
    Segment(canvas, x, d.top + 5, x, d.bottom - 6);
  Child->Draw(canvas, 0);
}

void AbsMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  WriteAround(stream, selection, " abs(");
}

// ---- square root ----

void SquareRootMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  const QVRect d = GetDrawRect();
  // A root wholly outside what the canvas shows draws nothing, its radicand
  // (inside its box) included: the roots of a deep nest mostly lie far to
  // the right of the window. The pen width is left as the sign leaves it.
  if (!canvas->MayShow(d)) {
    canvas->LineWidth = 1;
    return;
  }
  DrawRadicalSign(canvas, d.left, static_cast<int32_t>(d.top) + 5, d.right, static_cast<int32_t>(d.bottom) - 6);
  Child->Draw(canvas, 0);
}

void SquareRootMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  WriteAround(stream, selection, "\xEE\x50(");
}

// ---- parentheses ----

void ParenthesesMathObject::DrawBracket(TZWindow* canvas, QVPoint top, QVPoint bottom, int32_t width,
                                        int32_t side) const {
  int32_t px = top.x, py = top.y, qx = bottom.x, qy = bottom.y;
  const int32_t h = qy - py + 1;
  int32_t k = 0;
  // Starts near the inner side of the bracket, and each step moves outwards by side. For width 10
  // an opening bracket starts 7 right of top.x and plots columns 6, 5 and 4.
  const int32_t shift = side < 0 ? width - 3 : 3 - width;
  px += shift;
  qx += shift;
  for (int32_t i = width - 2; i >= width / 2 + 1; --i) {
    px += side;
    qx += side;
    // k is how many rows a column takes at each end, growing towards the middle: 2, 3 and 4 for h
    // = 50. In wider brackets the later columns keep the last k.
    if (i == width - 2) k = h / 50 + 1;
    if (i == width - 3) k = h / 25 + 1;
    if (i == width - 4) k = h / 20 + 2;
    for (int32_t n = 0; n < k; ++n) {
      ++py;
      --qy;
      Plot(canvas, px, py);
      Plot(canvas, qx, qy);
      Plot(canvas, px + 1, py);
      Plot(canvas, qx + 1, qy);
    }
  }
  const uint8_t before = canvas->LineWidth;
  canvas->LineWidth = 2;
  // Joins the two arcs one column further out: for h = 50 and width 10, rows 10 to 39 at column 3.
  // The pen is 2 wide to match the doubled pixels of the arcs, then restored for later drawing.
  Segment(canvas, px + side, py + 1, qx + side, qy - 1);
  canvas->LineWidth = before;
}

void ParenthesesMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  int16_t l, r, t, b;
  GetMargins(l, r, t, b);
  const QVRect d = GetDrawRect();
  const int16_t top = QVClamp16(static_cast<int32_t>(d.top) + 5);
  const int16_t bottom = QVClamp16(static_cast<int32_t>(d.bottom) - 6);
  // The margins double as bracket widths, so changing them in GetMargins also reshapes the
  // brackets.
  DrawBracket(canvas, QVPoint(d.left, top), QVPoint(d.left, bottom), l, -1);
  const int16_t right = QVClamp16(static_cast<int32_t>(d.right) - 1);
  DrawBracket(canvas, QVPoint(right, top), QVPoint(right, bottom), r, +1);
  Child->Draw(canvas, 0);
}

void ParenthesesMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  WriteAround(stream, selection, "(");
}

// ---- power ----

void PowerMathObject::GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const {
  // Without a base, 8 pixels stay free on the left for the placeholder that Draw puts there.
  l = HasBase ? 0 : 8;
  r = 0;
  t = 0;
  // Negative for a Raise of 1 to 5; ComputeLayoutRect makes up for it by adding the baseline.
  b = static_cast<int16_t>(Raise > 0 ? Raise - 6 : 3);
}

void PowerMathObject::Layout(MathWindowQV* window) {
  // Both fields are reset before the layout because GetMargins reads them; a power that has lost
  // its base would otherwise keep the old margins.
  Raise = 0;
  HasBase = false;
  TwoDMathObject::Layout(window);
}

void PowerMathObject::LayoutAfter(MathWindowQV* window, LMORef& previous) {
  HasBase = previous.IsSet();
  // The base must already be laid out. One 30 high with baseline 10 gives Raise 7, hence a bottom
  // margin of 1.
  Raise = HasBase ? static_cast<int16_t>(previous->Height() - previous->GetBaseline() - 13) : 0;
  TwoDMathObject::Layout(window);
}

void PowerMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  UnaryMathObject::ComputeLayoutRect(out, window);
  // Lengthens the box below the exponent by the baseline. With Raise 2 the margin of -4 and the
  // baseline of 5 leave 1 pixel under the child.
  out.SetBottom(static_cast<int32_t>(out.bottom) + GetBaseline());
}

void PowerMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  Child->Draw(canvas, 0);
  if (HasBase) return;
  LMORef mark(new StringMathObject(QVString()));
  // The mark exists only for this draw, so it must be laid out here before its height and baseline
  // are read.
  mark->Layout(nullptr);
  // Puts the mark's baseline on that of the power: a box 30 high with baseline 4 and a mark 16
  // high with baseline 4 give Box.top + 14.
  const int32_t top = static_cast<int32_t>(Box.top) + (Height() - GetBaseline()) - (mark->Height() - mark->GetBaseline());
  mark->MoveTo(QVPoint(Box.left, QVClamp16(top)));
  if (Styled != 0) {
    mark->StyleColor = StyleColor;
    mark->Styled = 1;
  }
  mark->Draw(canvas, 0);
}

void PowerMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  WriteAround(stream, selection, "^(");
}
