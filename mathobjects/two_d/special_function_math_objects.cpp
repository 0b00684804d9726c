/*
 * Draws function symbols from small stroke tables and builds the objects that show such a symbol
 * before a parenthesized argument. ComputeLayoutRect lays out the parenthesized parts and keeps
 * the baseline, PlaceChildren moves them and stores SymbolOrigin, and Draw relies on both having
 * run. HeavisideMathObject asks GetSymbolCode and GetCommandName what to draw and write, while
 * DeltaDerivMathObject fixes both and adds a raised order.
 */
#include "mathobjects/two_d/special_function_math_objects.h"

#include <algorithm>

#include "framework/canvas/tz_window.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/rect_array.h"

namespace {

QVRectWithBaseline BoxOf(const LMORef& o) {
  QVRectWithBaseline r;
  o->GetRectWithBaseline(r);
  return r;
}

QVPoint TopLeft(const QVRect& r) { return QVPoint(r.left, r.top); }

// One stroke of a symbol: the line width it sets first (0 keeps the present
// one; kDot plots the first point alone) and its two ends relative to the
// symbol's corner.
constexpr uint8_t kDot = 3;
struct Stroke {
  uint8_t width;
  int8_t x1, y1, x2, y2;
};

// Table order matters, because a width stays in force until the next non-zero one. Here two
// strokes use the present width, the third sets 2 and the last two return to 1; a width-0 stroke
// placed right after the third would come out thick.
const Stroke kGamma[] = {{0, 0, 0, 12, 0}, {0, 0, 16, 3, 16}, {2, 1, 1, 1, 15}, {1, 11, 0, 11, 1}, {1, 12, 0, 12, 2}};

const Stroke kItalicH[] = {{0, 3, 0, 6, 0},   {0, 11, 0, 14, 0},  {0, 2, 8, 12, 8},   {0, 0, 16, 3, 16},
                           {0, 8, 16, 11, 16}, {2, 4, 1, 5, 3},    {2, 12, 1, 13, 3},  {2, 3, 4, 4, 7},
                           {2, 11, 4, 12, 7},  {2, 2, 9, 3, 12},   {2, 10, 9, 11, 12}, {2, 1, 13, 2, 15},
                           {2, 9, 13, 10, 15}};

const Stroke kDelta[] = {{0, 4, 2, 7, 2},  {0, 3, 3, 4, 3},   {0, 7, 3, 8, 3},   {0, 3, 6, 4, 6},   {0, 3, 7, 6, 7},
                         {0, 2, 8, 3, 8},  {0, 6, 8, 7, 8},   {0, 5, 15, 6, 15}, {0, 1, 15, 2, 15}, {0, 2, 16, 5, 16},
                         {2, 2, 4, 2, 5},  {2, 1, 9, 1, 10},  {2, 7, 9, 7, 12},  {2, 0, 11, 0, 14}, {2, 6, 13, 6, 14}};

// The script F and L of the transforms, and the minus-one mark of the
// inverse transforms (drawn d pixels further right: 0 after F, -3 after L).
const Stroke kScriptF[] = {{0, 3, 0, 13, 0},  {0, 3, 8, 9, 8},    {0, 0, 16, 3, 16}, {2, 4, 1, 4, 3},
                           {2, 3, 4, 3, 7},   {2, 2, 8, 2, 12},   {2, 1, 13, 1, 15}, {1, 8, 9, 8, 10},
                           {1, 9, 6, 9, 7},   {1, 12, 0, 12, 1},  {1, 13, 0, 13, 2}};

const Stroke kScriptL[] = {{0, 7, 0, 10, 0},   {0, 6, 1, 7, 1},   {0, 9, 1, 10, 1},  {0, 2, 14, 4, 14},
                           {0, 1, 15, 6, 15},  {0, 12, 15, 13, 15}, {0, 4, 16, 12, 16}, {0, 0, 16, 1, 16},
                           {2, 5, 2, 5, 4},    {2, 4, 5, 4, 8},   {2, 3, 9, 3, 11},  {2, 2, 12, 2, 13}};

const Stroke kMinusOne[] = {{0, 15, 3, 19, 3}, {0, 15, 4, 19, 4}, {0, 21, 6, 24, 6}, {kDot, 21, 1, 21, 1},
                            {2, 22, 0, 22, 5}};

template <size_t N>
void DrawStrokes(TZWindow* canvas, const Stroke (&strokes)[N], int32_t x, int32_t y) {
  for (const Stroke& s : strokes) {
    if (s.width == kDot) {
      canvas->PlotPoint(QVClamp16(x + s.x1), QVClamp16(y + s.y1));
      continue;
    }
    if (s.width != 0) canvas->LineWidth = s.width;
    canvas->DrawSegment(QVPoint(QVClamp16(x + s.x1), QVClamp16(y + s.y1)), QVPoint(QVClamp16(x + s.x2), QVClamp16(y + s.y2)));
  }
  // The next table may start with width 0. kScriptL ends at 2, so without this reset the minus
  // sign of kMinusOne would be drawn thick after it.
  canvas->LineWidth = 1;
}

constexpr int32_t kSymbolWidth = 13;
constexpr int32_t kSymbolHeight = 17;

}  // namespace

// Codes outside 33 to 39 draw nothing; 34 and 36 draw their letter first and then the mark.
void DrawFunctionSymbol(TZWindow* canvas, int code, int32_t x, int32_t y) {
  if (code == 33 || code == 34) DrawStrokes(canvas, kScriptF, x, y);
  if (code == 35 || code == 36) DrawStrokes(canvas, kScriptL, x, y);
  if (code == 34) DrawStrokes(canvas, kMinusOne, x, y);
  // At the top the L reaches column 10 and the F column 13. Moving the mark from 15 to 12 keeps it
  // 2 columns past the letter in both cases.
  if (code == 36) DrawStrokes(canvas, kMinusOne, x - 3, y);
  if (code == 37) DrawStrokes(canvas, kItalicH, x, y);
  if (code == 38) DrawStrokes(canvas, kGamma, x, y);
  if (code == 39) DrawStrokes(canvas, kDelta, x, y);
}

// ---- Heaviside, gamma and delta ----

HeavisideMathObject::HeavisideMathObject(const LMORef& argument)
    : UnaryMathObject(argument), ParenthesizedArgument(new ParenthesesMathObject(argument)) {}

HeavisideMathObject::~HeavisideMathObject() = default;

// Child can be replaced without the wrapper knowing, so the wrapper is checked at each use and
// made again when it holds another object. A new one still needs its layout.
LMORef& HeavisideMathObject::GetParenthesizedArgument() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedArgument.Object());
  if (shown == nullptr || !shown->HasChild(Child)) ParenthesizedArgument = LMORef(new ParenthesesMathObject(Child));
  return ParenthesizedArgument;
}

// The symbol box and the parenthesized argument side by side on one baseline.
HeavisideMathObject::Geometry HeavisideMathObject::ComputeGeometry() {
  const LMORef& e = GetParenthesizedArgument();
  QVRectWithBaseline symbol = SizedRect(kSymbolWidth, kSymbolHeight, 0), argument = BoxOf(e);
  RectArray row;
  row.Add(&symbol);
  row.Add(&argument);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(QVPoint(Box.left, Box.top));
  // An argument reaching under the row makes the rectangle deeper, and the baseline grows by the
  // same amount so that it stays at its place on screen: bottom 40, baseline 3 and an argument
  // down to 46 give bottom 46 and baseline 9.
  const int32_t below = static_cast<int32_t>(argument.bottom) - g.rect.bottom;
  if (below > 0) {
    g.rect.SetClamped(g.rect.left, g.rect.top, g.rect.right, static_cast<int32_t>(g.rect.bottom) + below);
    g.rect.baseline = QVClamp16(static_cast<int32_t>(g.rect.baseline) + below);
  }
  g.symbol = TopLeft(symbol);
  g.argument = TopLeft(argument);
  return g;
}

void HeavisideMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedArgument()->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

// No extra pixels at the right, unlike the other 2D objects.
void HeavisideMathObject::Layout(MathWindowQV* window) {
  QVRect r;
  ComputeLayoutRect(r, window);
  Box.Set(r.left, r.top, r.right, r.bottom);
}

// The previous object plays no part in the placing; the reference is just set to this one.
void HeavisideMathObject::LayoutAfter(MathWindowQV* window, LMORef& previous) {
  Layout(window);
  previous = LMORef(this);
}

void HeavisideMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  // Places come from Box, not from the parameter, so Box must already hold the new position.
  const Geometry g = ComputeGeometry();
  GetParenthesizedArgument()->MoveTo(g.argument);
  SymbolOrigin = g.symbol;
}

void HeavisideMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  DrawFunctionSymbol(canvas, GetSymbolCode(), static_cast<int32_t>(SymbolOrigin.x) + 1, SymbolOrigin.y);
  GetParenthesizedArgument()->Draw(canvas, 0);
}

// Child is written without its wrapper, because the parentheses are written here.
void HeavisideMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " ");
  Piece(stream, this, 0, GetCommandName());
  Piece(stream, this, 0, "(");
  Child->WriteLinearText(stream, selection);
  Piece(stream, Child.Get(), Child->Length, ")");
}

// ---- the delta derivative ----

DeltaDerivMathObject::DeltaDerivMathObject(const LMORef& argument, const LMORef& order)
    : BinaryMathObject(argument, order),
      ParenthesizedArgument(new ParenthesesMathObject(argument)),
      ParenthesizedOrder(new ParenthesesMathObject(order)) {}

DeltaDerivMathObject::~DeltaDerivMathObject() = default;

// Renewed as in HeavisideMathObject, here for First and in the next method for Second.
LMORef& DeltaDerivMathObject::GetParenthesizedArgument() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedArgument.Object());
  if (shown == nullptr || !shown->HasChild(First)) ParenthesizedArgument = LMORef(new ParenthesesMathObject(First));
  return ParenthesizedArgument;
}

LMORef& DeltaDerivMathObject::GetParenthesizedOrder() {
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedOrder.Object());
  if (shown == nullptr || !shown->HasChild(Second)) ParenthesizedOrder = LMORef(new ParenthesesMathObject(Second));
  return ParenthesizedOrder;
}

// The symbol, the order raised 5 pixels over the baseline, the argument.
DeltaDerivMathObject::Geometry DeltaDerivMathObject::ComputeGeometry() {
  QVRectWithBaseline symbol = SizedRect(kSymbolWidth, kSymbolHeight, 0);
  QVRectWithBaseline order = BoxOf(GetParenthesizedOrder());
  order.baseline = -5;
  QVRectWithBaseline argument = BoxOf(GetParenthesizedArgument());
  RectArray row;
  row.Add(&symbol);
  row.Add(&order);
  row.Add(&argument);
  Geometry g;
  g.rect = row.ArrangeRectsOnBaseline(QVPoint(Box.left, Box.top));
  // Replaces the row's baseline by the distance from the symbol's bottom to the rectangle's
  // bottom: a symbol at 20 ends at 37, so a bottom of 41 gives 4.
  g.rect.baseline = QVClamp16(static_cast<int32_t>(g.rect.bottom) - symbol.top - kSymbolHeight);
  g.symbol = TopLeft(symbol);
  g.order = TopLeft(order);
  g.argument = TopLeft(argument);
  return g;
}

void DeltaDerivMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  GetParenthesizedArgument()->Layout(window);
  GetParenthesizedOrder()->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(g.rect.baseline);
  out = g.rect;
}

void DeltaDerivMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = ComputeGeometry();
  SymbolOrigin = g.symbol;
  GetParenthesizedOrder()->MoveTo(g.order);
  GetParenthesizedArgument()->MoveTo(g.argument);
}

void DeltaDerivMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  DrawFunctionSymbol(canvas, 39, static_cast<int32_t>(SymbolOrigin.x) + 1, SymbolOrigin.y);
  GetParenthesizedArgument()->Draw(canvas, 0);
  GetParenthesizedOrder()->Draw(canvas, 0);
}

void DeltaDerivMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " delta(");
  First->WriteLinearText(stream, selection);
  // An empty order drops its comma as well: argument t gives " delta(t)", and with order 2 "
  // delta(t,2)". The closing parenthesis belongs to the end of Second in both cases.
  if (Second->Length != 0) {
    Piece(stream, First.Get(), First->Length, ",");
    Second->WriteLinearText(stream, selection);
  }
  Piece(stream, Second.Get(), Second->Length, ")");
}

// The constructor wraps the copies in new parentheses, so the two objects share no wrapper.
DeltaDerivMathObject* DeltaDerivMathObject::Clone() const {
  return new DeltaDerivMathObject(LMORef(First->Clone()), LMORef(Second->Clone()));
}

void DeltaDerivMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  // Borders lie halfway between neighbours. With Box.left 10 and the order at 30, a tap left of 20
  // puts the caret before the whole object; with the order ending at 40 and the argument's
  // parentheses starting at 46, taps from 43 on go to the argument.
  if (p.x < (static_cast<int32_t>(Box.left) + Second->Box.left) / 2) {
    out = MathPosition(LMORef(this), 0);
  } else if (p.x < (static_cast<int32_t>(Second->Box.right) + GetParenthesizedArgument()->Box.left) / 2) {
    Second->PositionAtPoint(out, p);
  } else {
    First->PositionAtPoint(out, p);
  }
}
