/*
 * Lays out, draws, writes and edits a derivative whose order shows twice on screen but is normally
 * one object. ComputeGeometry derives the places from the present boxes and is called afresh by
 * layout, placing and drawing, so the children need their layout first. The editing methods store
 * the references their children return, which can leave LowerOrder or the parentheses holding a
 * former object; Draw renews the first and GetParenthesizedExpression the second.
 */
#include "mathobjects/two_d/nth_derivative_math_object.h"

#include <algorithm>

#include "framework/canvas/tz_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/rect_array.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

QVRectWithBaseline BoxOf(const LMORef& o) {
  QVRectWithBaseline r;
  o->GetRectWithBaseline(r);
  return r;
}

int32_t H(const QVRect& r) { return static_cast<int32_t>(r.bottom) - r.top; }
int32_t W(const QVRect& r) { return static_cast<int32_t>(r.right) - r.left; }

bool Is(const LMORef& a, const LMORef& b) { return a.Raw() == b.Raw(); }

}  // namespace

NthDerivativeMathObject::NthDerivativeMathObject(const LMORef& expression, const LMORef& variable,
                                                 const LMORef& order)
    : Expression(expression),
      Variable(variable),
      Order(order),
      LowerOrder(order),
      ParenthesizedExpression(new ParenthesesMathObject(expression)) {}

NthDerivativeMathObject::~NthDerivativeMathObject() = default;

// The cached wrapper is kept while it still holds the present Expression. A new wrapper has no
// layout yet, which is why ComputeLayoutRect calls this and lays out the result before any box is
// read.
LMORef& NthDerivativeMathObject::GetParenthesizedExpression() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedExpression.Object());
  if (shown == nullptr || !shown->HasChild(Expression)) ParenthesizedExpression = LMORef(new ParenthesesMathObject(Expression));
  return ParenthesizedExpression;
}

bool NthDerivativeMathObject::HasChild(const LMORef& ref) {
  return Is(ref, Expression) || Is(ref, Variable) || Is(ref, Order) || Is(ref, LowerOrder);
}

// Baselines count upwards from a rectangle's bottom, so a negative one lifts the rectangle above
// the shared line. The two rows are arranged first, then stacked with the bar, and the fraction is
// set beside the expression. RectArray moves the rectangles it was given by pointer, so later
// steps read shifted values.
NthDerivativeMathObject::Geometry NthDerivativeMathObject::ComputeGeometry() {
  const MathTextSize d = WordSize("d");
  const QVPoint o(Box.left, Box.top);
  // The lower row: "d", the variable and the order raised 4 over the baseline.
  QVRectWithBaseline d2 = SizedRect(d.width, d.height + 5, 5), variable = BoxOf(Variable), n2 = BoxOf(Order);
  n2.baseline = -4;
  RectArray lowerRow;
  lowerRow.Add(&d2);
  lowerRow.Add(&variable);
  lowerRow.Add(&n2);
  QVRectWithBaseline lower = lowerRow.ArrangeRectsOnBaseline(o);
  lower.SetBottom(static_cast<int32_t>(lower.bottom) - 5);
  // The upper row: "d" and the raised order.
  QVRectWithBaseline d1 = SizedRect(d.width, d.height + 5, 0), n1 = BoxOf(Order);
  n1.baseline = -4;
  RectArray upperRow;
  upperRow.Add(&d1);
  upperRow.Add(&n1);
  QVRectWithBaseline upper = upperRow.ArrangeRectsOnBaseline(o);
  upper.SetBottom(static_cast<int32_t>(upper.bottom) - 5);
  // The fraction: the rows over and under a bar, centred.
  QVRectWithBaseline bar = SizedRect(W(lower) + 4, 1, 0);
  RectArray column;
  column.Add(&upper);
  column.Add(&bar);
  column.Add(&lower);
  const QVRect columnBox = column.ArrangeRectsInColumn(o, 2, true);
  QVRectWithBaseline fraction;
  fraction.SetClamped(columnBox.left, columnBox.top, columnBox.right, columnBox.bottom);
  // Sets the expression's baseline half a "d" below the top of the lower row: a lower row 20 high
  // and a "d" 10 high give 15 above the fraction's bottom.
  fraction.baseline = QVClamp16(H(lower) - d.height / 2);
  QVRectWithBaseline expression = BoxOf(GetParenthesizedExpression());
  RectArray row;
  row.Add(&fraction);
  row.Add(&expression);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(o);
  // Arranging the last row can move the fraction down beside a taller expression, so heights are
  // counted again from its final top.
  const int32_t top = fraction.top, lowerTop = top + H(upper);
  g.upperD = QVPoint(upper.left, QVClamp16(top + 4));
  g.upperOrder = QVPoint(QVClamp16(static_cast<int32_t>(upper.left) + d.width), QVClamp16(top));
  g.lowerD = QVPoint(d2.left, QVClamp16(lowerTop + 4));
  g.variable = QVPoint(variable.left, QVClamp16(lowerTop + 4));
  g.lowerOrder = QVPoint(n2.left, QVClamp16(lowerTop));
  g.expression = QVPoint(expression.left, expression.top);
  return g;
}

void NthDerivativeMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedExpression()->Layout(window);
  Order->Layout(window);
  LowerOrder->Layout(window);
  Variable->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

void NthDerivativeMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = ComputeGeometry();
  // While both references name one object, the later move wins. LowerOrder therefore goes first,
  // and the order comes to rest at the upper place.
  LowerOrder->MoveTo(g.lowerOrder);
  Order->MoveTo(g.upperOrder);
  Variable->MoveTo(g.variable);
  GetParenthesizedExpression()->MoveTo(g.expression);
}

void NthDerivativeMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  const Geometry g = ComputeGeometry();
  GetParenthesizedExpression()->Draw(canvas, 0);
  Order->Draw(canvas, 0);
  // The same order object drawn once more at the lower place.
  Order->MoveTo(g.lowerOrder);
  // An edit may have replaced Order while LowerOrder still names the former object; this joins
  // them again.
  LowerOrder = Order;
  Order->Draw(canvas, 0);
  // Without this move the caret and taps would find the order at the lower place after drawing.
  Order->MoveTo(g.upperOrder);
  Variable->Draw(canvas, 0);
  Word(canvas, g.upperD.x, static_cast<int32_t>(g.upperD.y) + 5, "d");
  Word(canvas, g.lowerD.x, static_cast<int32_t>(g.lowerD.y) + 5, "d");
  const int32_t y = std::max(static_cast<int32_t>(g.upperD.y) + WordSize("d").height,
                             static_cast<int32_t>(g.upperOrder.y) + Order->Height());
  Segment(canvas, static_cast<int32_t>(Box.left) + 2, y, static_cast<int32_t>(g.expression.x) - 2, y);
}

void NthDerivativeMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  GetParenthesizedExpression()->SetStyle(colour, label, suffixWidth);
  Order->SetStyle(colour, label, suffixWidth);
  Variable->SetStyle(colour, label, suffixWidth);
}

// Writes Expression itself, not its parenthesized wrapper, so no second pair of parentheses
// appears: y, x and 2 give diff(y,x,2).
void NthDerivativeMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, "diff(");
  Expression->WriteLinearText(stream, selection);
  Piece(stream, Expression.Get(), Expression->Length, ",");
  Variable->WriteLinearText(stream, selection);
  Piece(stream, Variable.Get(), Variable->Length, ",");
  // An empty order is written as a first derivative: y and x give diff(y,x,1).
  if (Order->Length == 0) {
    Piece(stream, this, 0, "1");
  } else {
    Order->WriteLinearText(stream, selection);
  }
  Piece(stream, Order.Get(), Order->Length, ")");
}

NthDerivativeMathObject* NthDerivativeMathObject::Clone() const {
  return new NthDerivativeMathObject(LMORef(Expression->Clone()), LMORef(Variable->Clone()), LMORef(Order->Clone()));
}

int NthDerivativeMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  return EnterThrough(pos, direction, Expression, Variable);
}

// A child answering kMoved ends the search; kAtEdge means the caret is in that child but cannot go
// further in this direction. Positions 0 and 1 of this object lie before and after it.
int NthDerivativeMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  int r = StepOver(pos, direction, enterChildren);
  if (r == kAtEdge) {
    if (!enterChildren) return kAtEdge;
    r = EnterFromOutside(pos, direction);
  }
  if (r != kNotHere) return r;
  int s[4];
  LMORef* children[4] = {&Expression, &Variable, &Order, &LowerOrder};
  for (int i = 0; i < 4; ++i) {
    s[i] = (*children[i])->MoveCursor(pos, direction, enterChildren);
    if (s[i] == kMoved) return kMoved;
  }
  const bool expression = s[0] == kAtEdge, variable = s[1] == kAtEdge, order = s[2] == kAtEdge, lower = s[3] == kAtEdge;
  switch (direction) {
    case kMoveUp:
      if (variable) {
        pos = MathPosition(Order, Order->Length);
        return kMoved;
      }
      break;
    case kMoveDown:
      if (order) {
        pos = MathPosition(Variable, Variable->Length);
        return kMoved;
      }
      break;
    case kMoveLeft:
      // The way left is expression, end of the order, end of the variable, then before the object.
      // A shared order sets both order and lower, but both branches lead to the variable, so it
      // does not matter which is tested first.
      if (expression) {
        pos = MathPosition(LowerOrder, LowerOrder->Length);
      } else if (order) {
        pos = MathPosition(Variable, Variable->Length);
      } else if (variable) {
        pos = MathPosition(LMORef(this), 0);
      } else if (lower) {
        pos = MathPosition(Variable, Variable->Length);
      } else {
        break;
      }
      return kMoved;
    case kMoveRight:
      if (variable) {
        pos = MathPosition(LowerOrder, 0);
      } else if (order) {
        pos = MathPosition(Expression, 0);
      } else if (expression) {
        pos = MathPosition(LMORef(this), 1);
      } else if (lower) {
        pos = MathPosition(Expression, 0);
      } else {
        break;
      }
      return kMoved;
    default: break;
  }
  return expression || variable || order ? kAtEdge : kNotHere;
}

void NthDerivativeMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  if (p.x > Expression->Box.left) {
    Expression->PositionAtPoint(out, p);
  } else if (p.x > Order->Box.left && p.y <= Order->Box.bottom) {
    Order->PositionAtPoint(out, p);
  } else if (p.x > Variable->Box.right && p.y > Order->Box.bottom) {
    // A tap on the lower order lands in the order object at its upper place.
    const Geometry g = ComputeGeometry();
    // Only x is shifted: with the upper order at 20 and the lower one at 30, a tap at 33 becomes
    // 23.
    const QVPoint shifted(QVClamp16(static_cast<int32_t>(p.x) + g.upperOrder.x - g.lowerOrder.x), p.y);
    Order->PositionAtPoint(out, shifted);
  } else {
    Variable->PositionAtPoint(out, p);
  }
}

// Results are joined as bits, so 1 from one child and 2 from another make 3 in any. A child that
// answers 3 by itself ends the search at once, while a 3 put together here still goes to
// WidenSelectionOverSelf.
int NthDerivativeMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  int any = r;
  for (LMORef* child : {&Variable, &Order, &LowerOrder, &Expression}) {
    const int c = (*child)->SelectRange(anchor, active, out);
    if (c == 3) return 3;
    any |= c;
  }
  return WidenSelectionOverSelf(any, anchor, active, out);
}

// Status 2 means not found yet, and 1 that the target is this object. Children are asked until one
// changes the status, and each one asked may hand back a replacement. If Order is replaced,
// LowerOrder keeps the former object until the next Draw.
LMORef NthDerivativeMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos,
                                                       int* status) {
  int s = 2;
  if (target.Raw() == this) {
    s = 1;
  } else {
    for (LMORef* child : {&Expression, &Variable, &Order, &LowerOrder}) {
      if (s != 2) break;
      *child = (*child)->ResolveSelectionTarget(target, direction, pos, &s);
    }
  }
  if (status != nullptr) *status = s;
  return LMORef(this);
}

// LowerOrder is left out so that a shared order is not edited twice. Children that do not hold the
// range are expected to leave it alone.
LMORef NthDerivativeMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  for (LMORef* child : {&Variable, &Order, &Expression}) *child = (*child)->DeleteSelection(range, caret);
  return LMORef(this);
}

LMORef NthDerivativeMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  for (LMORef* child : {&Variable, &Order, &Expression}) *child = (*child)->InsertText(pos, text);
  return LMORef(this);
}

// A 2D object typed into the variable or the order goes to the start of the expression.
LMORef NthDerivativeMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  if (Is(pos.object, Variable) || Is(pos.object, Order)) {
    // A plain string may stay in the variable or the order. For other kinds pos now lies outside
    // both, so the next two calls should change nothing and the last one inserts.
    if (object->GetKind() != kLmoKindString) pos = MathPosition(Expression, 0);
    Variable = Variable->InsertObject(pos, object);
    Order = Order->InsertObject(pos, object);
  }
  Expression = Expression->InsertObject(pos, object);
  return LMORef(this);
}

// While Order and LowerOrder name one object, the functional is applied to it twice.
void NthDerivativeMathObject::Accept(LMOFunctional& functional) {
  for (LMORef* child : {&Expression, &Variable, &Order, &LowerOrder}) functional.Apply(child->Get());
}

void NthDerivativeMathObject::CountObjects(MathObjectCounts& c) {
  c.objects += 1;
  for (LMORef* child : {&Expression, &Variable, &Order, &LowerOrder}) (*child)->CountObjects(c);
}
