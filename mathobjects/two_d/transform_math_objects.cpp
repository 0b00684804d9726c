#include "mathobjects/two_d/transform_math_objects.h"

#include "framework/canvas/tz_window.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/rect_array.h"
#include "mathobjects/two_d/special_function_math_objects.h"

namespace {

constexpr int kTransformRoles[3] = {1, 0, 2};  // A variable, B expression, C result variable

QVRectWithBaseline BoxOf(const LMORef& o) {
  QVRectWithBaseline r;
  o->GetRectWithBaseline(r);
  return r;
}

int32_t LetterWidth(int code) {
  switch (code) {
    case 33: return 16;
    case 34: return 20;
    case 35:
    case 36: return 17;
    default: return 0;
  }
}

}  // namespace

FourierMathObject::FourierMathObject(const LMORef& expression, const LMORef& variable, const LMORef& resultVariable)
    : ThreeChildMathObject(expression, variable, resultVariable, kTransformRoles),
      ParenthesizedExpression(new ParenthesesMathObject(expression)),
      BracketedResultVariable(new MatrixMathObject(resultVariable)) {}

LMORef& FourierMathObject::GetParenthesizedExpression() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedExpression.Object());
  if (shown == nullptr || !shown->HasChild(Expression())) ParenthesizedExpression = LMORef(new ParenthesesMathObject(Expression()));
  return ParenthesizedExpression;
}

LMORef& FourierMathObject::GetBracketedResultVariable() {
  auto* shown = static_cast<MatrixMathObject*>(BracketedResultVariable.Object());
  if (shown == nullptr || !shown->HasChild(ResultVariable())) BracketedResultVariable = LMORef(new MatrixMathObject(ResultVariable()));
  return BracketedResultVariable;
}

// The letter, the variable (its top 13 pixels over the baseline), the
// parenthesized expression and the bracketed result variable in one row.
FourierMathObject::Geometry FourierMathObject::ComputeGeometry() {
  QVRectWithBaseline letter = SizedRect(LetterWidth(GetSymbolCode()), 18, 0);
  QVRectWithBaseline variable = BoxOf(Variable());
  variable.baseline = QVClamp16(static_cast<int32_t>(variable.bottom) - variable.top - 13);
  QVRectWithBaseline expression = BoxOf(GetParenthesizedExpression());
  QVRectWithBaseline result = BoxOf(GetBracketedResultVariable());
  RectArray row;
  row.Add(&letter);
  row.Add(&variable);
  row.Add(&expression);
  row.Add(&result);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(QVPoint(Box.left, Box.top));
  g.rect.baseline = QVClamp16(static_cast<int32_t>(g.rect.bottom) - (static_cast<int32_t>(letter.top) + 18));
  g.glyph = QVPoint(letter.left, letter.top);
  g.variable = QVPoint(QVClamp16(static_cast<int32_t>(variable.left) - 1), QVClamp16(static_cast<int32_t>(letter.top) + 5));
  g.expression = QVPoint(expression.left, expression.top);
  g.result = QVPoint(result.left, result.top);
  return g;
}

void FourierMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedExpression()->Layout(window);
  GetBracketedResultVariable()->Layout(window);
  Variable()->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

void FourierMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = ComputeGeometry();
  Variable()->MoveTo(g.variable);
  GetBracketedResultVariable()->MoveTo(g.result);
  GetParenthesizedExpression()->MoveTo(g.expression);
  GlyphOrigin = g.glyph;
}

void FourierMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  DrawFunctionSymbol(canvas, GetSymbolCode(), static_cast<int32_t>(GlyphOrigin.x) + 1, GlyphOrigin.y);
  GetParenthesizedExpression()->Draw(canvas, 0);
  Variable()->Draw(canvas, 0);
  GetBracketedResultVariable()->Draw(canvas, 0);
}

void FourierMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  LinearMathObject* expression = Expression().Get();
  Piece(stream, expression, expression->Length, " ");
  Piece(stream, this, 0, GetCommandName());
  Piece(stream, expression, expression->Length, "(");
  Expression()->WriteLinearText(stream, selection);
  Piece(stream, expression, expression->Length, ",");
  Variable()->WriteLinearText(stream, selection);
  Piece(stream, Variable().Get(), Variable()->Length, ",");
  ResultVariable()->WriteLinearText(stream, selection);
  Piece(stream, Variable().Get(), Variable()->Length, ")");
}

void FourierMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  if (p.x > GetBracketedResultVariable()->Box.left) {
    ResultVariable()->PositionAtPoint(out, p);
  } else if (p.x > GetParenthesizedExpression()->Box.left) {
    Expression()->PositionAtPoint(out, p);
  } else {
    Variable()->PositionAtPoint(out, p);
  }
}

FourierMathObject::Clones FourierMathObject::CloneChildren() const {
  Clones c;
  c.result = LMORef(Fields[2]->Clone());
  c.variable = LMORef(Fields[1]->Clone());
  c.expression = LMORef(Fields[0]->Clone());
  return c;
}

FourierMathObject* FourierMathObject::Clone() const {
  const Clones c = CloneChildren();
  return new FourierMathObject(c.expression, c.variable, c.result);
}

InvFourierMathObject* InvFourierMathObject::Clone() const {
  const Clones c = CloneChildren();
  return new InvFourierMathObject(c.expression, c.variable, c.result);
}

LaplaceMathObject* LaplaceMathObject::Clone() const {
  const Clones c = CloneChildren();
  return new LaplaceMathObject(c.expression, c.variable, c.result);
}

InvLaplaceMathObject* InvLaplaceMathObject::Clone() const {
  const Clones c = CloneChildren();
  return new InvLaplaceMathObject(c.expression, c.variable, c.result);
}
