/*
 * Measures, draws, edits and writes as text the two objects made of three child boxes. The shared
 * body reaches its children through roles, so one cursor walk and one set of editing loops serve
 * both the limit and the angle. An edit stores what a child returns back into its field, because
 * the child may hand back another object. Layout of the children comes first, then placing, then
 * drawing: the geometry reads their sizes, and Draw uses the origins that placing has left.
 */
#include "mathobjects/two_d/limit_angle_math_objects.h"

#include <algorithm>
#include <string>

#include "framework/canvas/tz_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/two_d/unary_math_object.h"
#include "storage/objects/calc_chars.h"

namespace {

int32_t W(const LMORef& r) { return r->Width(); }
int32_t H(const LMORef& r) { return r->Height(); }
// The part of a box above its baseline.
int32_t Ascent(const LMORef& r) { return H(r) - r->GetBaseline(); }

QVPoint At(const QVPoint& origin, int32_t x, int32_t y) {
  return QVPoint(QVClamp16(static_cast<int32_t>(origin.x) + x), QVClamp16(static_cast<int32_t>(origin.y) + y));
}

bool Is(const LMORef& a, const LMORef& b) { return a.Raw() == b.Raw(); }

// The last calculator character of a text, as its code, and its bytes.
uint16_t LastCharacterOf(const char* text, int* bytes) {
  // The text is walked from its start, because reading backwards could not tell the second byte of
  // a two-byte character from a character of one byte. An empty text gives code 0 and 0 bytes.
  uint16_t code = 0;
  *bytes = 0;
  for (const char* p = text; *p != 0;) {
    const int size = PegCharSize(p);
    code = size == 2 ? static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]))
                     : static_cast<uint8_t>(p[0]);
    *bytes = size;
    p += size;
  }
  return code;
}

// The fields are stored as body, variable, point, but the cursor walks variable, point, body, so
// Role(2) gives Fields[0], the body.
constexpr int kLimitRoles[3] = {1, 2, 0};  // A variable, B point, C body
constexpr int kDmsRoles[3] = {0, 1, 2};    // A degrees, B minutes, C seconds

const char kDegreeMark[] = "\xEE\x06";

}  // namespace

int32_t LimitDirectionOfChar(uint16_t character) {
  if (PegIsLeadByte(static_cast<uint8_t>(character >> 8))) {
    if (character == 0xECEA || character == 0xEDFA) return 1;
    if (character == 0xECEB || character == 0xEDFB) return -1;
    return 0;
  }
  const uint8_t c = static_cast<uint8_t>(character);
  return c == '+' ? 1 : c == '-' ? -1 : 0;
}

// ---- the three-child body ----

ThreeChildMathObject::ThreeChildMathObject(const LMORef& first, const LMORef& second, const LMORef& third,
                                           const int (&roles)[3])
    : Fields{first, second, third}, Roles{roles[0], roles[1], roles[2]} {}

void ThreeChildMathObject::InRoleOrder(const char* order, LMORef* out[3]) {
  // The order must hold three letters from A to C. The pointers lead into Fields itself, so
  // assigning through them replaces the child.
  for (int i = 0; i < 3; ++i) out[i] = &Role(order[i] - 'A');
}

bool ThreeChildMathObject::HasChild(const LMORef& ref) {
  return Is(ref, Fields[0]) || Is(ref, Fields[1]) || Is(ref, Fields[2]);
}

int ThreeChildMathObject::EnterFromOutside(MathPosition& pos, int direction) {
  return EnterThrough(pos, direction, Role(2), Role(0));
}

int ThreeChildMathObject::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  int r = StepOver(pos, direction, enterChildren);
  if (r == kAtEdge) {
    if (!enterChildren) return kAtEdge;
    r = EnterFromOutside(pos, direction);
  }
  if (r != kNotHere) return r;
  LMORef* asked[3];
  InRoleOrder("CAB", asked);
  const int rolesAsked[3] = {2, 0, 1};
  // The role whose child has the cursor at its edge; the children are asked in another order, so
  // the loop index would not do. Moving right from the end of the limit's variable (role 0) gives
  // index 0 of the point (role 1), and from the body (role 2) index 1, just after the object. Up
  // and down are left to the holder.
  int edge = -1;
  for (int i = 0; i < 3; ++i) {
    const int c = (*asked[i])->MoveCursor(pos, direction, enterChildren);
    if (c == kMoved) return kMoved;
    if (c == kAtEdge && edge < 0) edge = rolesAsked[i];
  }
  if (edge < 0) return kNotHere;
  if (direction == kMoveLeft) {
    pos = edge == 0 ? MathPosition(LMORef(this), 0) : MathPosition(Role(edge - 1), Role(edge - 1)->Length);
    return kMoved;
  }
  if (direction == kMoveRight) {
    pos = edge == 2 ? MathPosition(LMORef(this), 1) : MathPosition(Role(edge + 1), 0);
    return kMoved;
  }
  return kAtEdge;
}

int ThreeChildMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  // A result of 1 means the anchor was found, 2 the active end, and 3 from a child that it has
  // filled in the range itself. Ends in two different children add up to 1 | 2 = 3 in "any", and
  // then the range still has to be made here.
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  int any = r;
  LMORef* order[3];
  InRoleOrder("ABC", order);
  for (LMORef* child : order) {
    const int c = (*child)->SelectRange(anchor, active, out);
    if (c == 3) return 3;
    any |= c;
  }
  return WidenSelectionOverSelf(any, anchor, active, out);
}

LMORef ThreeChildMathObject::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos,
                                                    int* status) {
  // Status 2 means that the target was not met, 1 that it is this very object. The first child to
  // report something other than 2 ends the search.
  int s = 2;
  if (target.Raw() == this) {
    s = 1;
  } else {
    LMORef* order[3];
    InRoleOrder("CAB", order);
    for (LMORef* child : order) {
      if (s != 2) break;
      *child = (*child)->ResolveSelectionTarget(target, direction, pos, &s);
    }
  }
  if (status != nullptr) *status = s;
  return LMORef(this);
}

LMORef ThreeChildMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  // A range on this object itself goes to the base class. Otherwise the children's results must be
  // stored: a grid, for one, answers a deletion with a new grid.
  if (range.object.Raw() == this) return LinearMathObject::DeleteSelection(range, caret);
  LMORef* order[3];
  InRoleOrder("ABC", order);
  for (LMORef* child : order) *child = (*child)->DeleteSelection(range, caret);
  return LMORef(this);
}

LMORef ThreeChildMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  LMORef* order[3];
  InRoleOrder("ABC", order);
  for (LMORef* child : order) *child = (*child)->InsertObject(pos, object);
  return LMORef(this);
}

LMORef ThreeChildMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return InsertTextAt(text, pos.index, pos);
  LMORef* order[3];
  InRoleOrder("ABC", order);
  for (LMORef* child : order) *child = (*child)->InsertText(pos, text);
  return LMORef(this);
}

void ThreeChildMathObject::Accept(LMOFunctional& functional) {
  for (LMORef& child : Fields) functional.Apply(child.Get());
}

void ThreeChildMathObject::CountObjects(MathObjectCounts& c) {
  c.objects += 1;
  for (LMORef& child : Fields) child->CountObjects(c);
}

// ---- the limit ----

LimitMathObject::LimitMathObject(const LMORef& body, const LMORef& variable, const LMORef& point)
    : ThreeChildMathObject(body, variable, point, kLimitRoles), ParenthesizedBody(new ParenthesesMathObject(body)) {}

LMORef& LimitMathObject::GetParenthesizedBody() {
  // The parentheses refer to the same object as field 0, but an edit may put another object there,
  // so this is checked at each use. Newly made parentheses have no layout yet.
  auto* shown = static_cast<ParenthesesMathObject*>(ParenthesizedBody.Object());
  if (shown == nullptr || !shown->HasChild(Body())) ParenthesizedBody = LMORef(new ParenthesesMathObject(Body()));
  return ParenthesizedBody;
}

void LimitMathObject::GetArrowSize(int32_t& width, int32_t& height) {
  const MathTextSize d = WordSize("d");
  width = 3 * d.width / 2;
  height = 2 * d.height / 3;
}

LimitMathObject::Geometry LimitMathObject::ComputeGeometry() {
  const LMORef& e = GetParenthesizedBody();
  const MathTextSize word = WordSize("lim");
  const int32_t wL = word.width, hL = word.height;
  int32_t aw = 0, ah = 0;
  GetArrowSize(aw, ah);
  const int32_t aV = Ascent(Variable()), aP = Ascent(Point());
  // The box with the smaller ascent is lowered to share the other's baseline: ascents of 8 and 12
  // give dV = 4 and dP = 0.
  const int32_t dV = aP > aV ? aP - aV : 0, dP = aV > aP ? aV - aP : 0;
  int32_t vx = 4, vy = dV - 6, px = W(Variable()) + aw, py = dP - 6;
  // The arrow's middle lies half the word's height above the row's common baseline.
  int32_t rx = W(Variable()), ry = dV + aV - ah / 2 - hL / 2 - 6;
  const int32_t rowW = W(Variable()) + aw + W(Point());
  int32_t sx = 0, lx = 0, blockW = 0;
  // The narrower of word and row is centred on the wider: a word of 20 over a row of 30 moves
  // right by 5.
  if (wL > rowW) {
    sx = (wL - rowW) / 2;
    blockW = wL;
  } else {
    lx = (rowW - wL) / 2;
    blockW = rowW;
  }
  vx += sx, px += sx, rx += sx;
  vy += hL + 2, py += hL + 2, ry += hL + 2;
  int32_t labelX = lx + 4, labelY = 0;
  // Brings the body's baseline level with the bottom of the word's box by lowering whichever part
  // stands too high. With a word 12 high, t is 7: a body ascent of 10 moves word and row down by
  // 3, an ascent of 4 moves the body down by 3.
  const int32_t t = hL - 5, aE = Ascent(e);
  int32_t s = 0, bodyTop = 0;
  if (aE > t) {
    s = aE - t;
  } else {
    bodyTop = t - aE;
  }
  const int32_t ex = blockW + 4, ey = bodyTop + 5;
  vy += s, py += s, labelY += s, ry += s;
  const QVPoint o(QVClamp16(static_cast<int32_t>(Box.left) + 1), Box.top);
  Geometry g;
  g.variable = At(o, vx, vy);
  g.point = At(o, px, py);
  g.arrow = At(o, rx, ry);
  g.label = At(o, labelX, labelY);
  g.body = At(o, ex, ey);
  const int32_t bottom = std::max({static_cast<int32_t>(g.variable.y) + H(Variable()),
                                   static_cast<int32_t>(g.point.y) + H(Point()), static_cast<int32_t>(g.body.y) + H(e)});
  g.rect.SetClamped(Box.left, Box.top, static_cast<int32_t>(g.body.x) + W(e), bottom);
  // Baselines count up from a box's bottom, so the body's value grows by the distance to the
  // lowest bottom: a body at 5, 20 high with baseline 6, in a box ending at 31 gives 6 + 31 - 20 -
  // 5 = 12.
  g.baseline = std::clamp<int32_t>(e->GetBaseline() + bottom - H(e) - g.body.y, -32768, 32767);
  return g;
}

void LimitMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  // The children go first, as the geometry is made of their sizes; the body is laid out through
  // its parentheses.
  GetParenthesizedBody()->Layout(window);
  Variable()->Layout(window);
  Point()->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(static_cast<int16_t>(g.baseline));
  out = g.rect;
}

void LimitMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  // The geometry starts at Box and not at the argument, so Box must already stand at its new
  // place. Word and arrow are no child objects, hence the origins kept for Draw.
  const Geometry g = ComputeGeometry();
  Variable()->MoveTo(g.variable);
  Point()->MoveTo(g.point);
  GetParenthesizedBody()->MoveTo(g.body);
  LabelOrigin = g.label;
  ArrowOrigin = g.arrow;
}

void LimitMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  Word(canvas, LabelOrigin.x, LabelOrigin.y, "lim");
  GetParenthesizedBody()->Draw(canvas, 0);
  Variable()->Draw(canvas, 0);
  Point()->Draw(canvas, 0);
  int32_t aw = 0, ah = 0;
  GetArrowSize(aw, ah);
  const int32_t x = ArrowOrigin.x, y = ArrowOrigin.y, half = ah / 2;
  const int32_t tip = x + aw - 1, mid = y + half - 1, low = y + 2 * half - 1;
  const uint8_t before = canvas->LineWidth;
  // The wider line is for the shaft alone, so the canvas gets its old width back before the four
  // lines of the head, two for each side.
  canvas->LineWidth = 2;
  Segment(canvas, x + 5, mid, tip, mid);
  canvas->LineWidth = before;
  Segment(canvas, tip, mid + 1, tip - half, y);
  Segment(canvas, tip, mid, tip - half, low);
  Segment(canvas, tip, mid + 1, tip - half + 1, low);
  Segment(canvas, tip, mid, tip - half + 1, y);
}

void LimitMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  GetParenthesizedBody()->SetStyle(colour, label, suffixWidth);
  Variable()->SetStyle(colour, label, suffixWidth);
  Point()->SetStyle(colour, label, suffixWidth);
}

void LimitMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " lim(");
  Body()->WriteLinearText(stream, selection);
  Piece(stream, Body().Get(), Body()->Length, ",");
  Variable()->WriteLinearText(stream, selection);
  Piece(stream, Variable().Get(), Variable()->Length, ",");
  // The point's text is fetched separately to learn its last character. A sign there is taken back
  // out of the stream and becomes a fourth argument: body 1/x, variable x and point "0-" give "
  // lim(1/x,x,0,-1)". An empty point leaves d at 0.
  QVString point;
  Point()->GetLinearText(point);
  int bytes = 0;
  const uint16_t last = point.Text()[0] != 0 ? LastCharacterOf(point.Text(), &bytes) : 0;
  const int32_t d = last != 0 ? LimitDirectionOfChar(last) : 0;
  Point()->WriteLinearText(stream, selection);
  if (d != 0) {
    const std::string text(point.Text());
    stream.Unwrite(text.substr(text.size() - static_cast<size_t>(bytes)).c_str());
    Piece(stream, Point().Get(), Point()->Length, d > 0 ? ",+1" : ",-1");
  }
  Piece(stream, Point().Get(), Point()->Length, ")");
}

LimitMathObject* LimitMathObject::Clone() const {
  return new LimitMathObject(LMORef(Fields[0]->Clone()), LMORef(Fields[1]->Clone()), LMORef(Fields[2]->Clone()));
}

void LimitMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  int32_t aw = 0, ah = 0;
  GetArrowSize(aw, ah);
  // The middle of the arrow divides variable from point: with the point at 40 and an arrow 10
  // wide, x = 36 goes to the point and x = 35 to the variable. Asking Body() skips the parentheses
  // around it.
  if (p.x > GetParenthesizedBody()->Box.left) {
    Body()->PositionAtPoint(out, p);
  } else if (p.x > static_cast<int32_t>(Point()->Box.left) - aw / 2) {
    Point()->PositionAtPoint(out, p);
  } else {
    Variable()->PositionAtPoint(out, p);
  }
}

LMORef LimitMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() == this) return InsertObjectAt(object, pos.index, pos);
  // A big operator or a limit typed into the variable goes to the start of the body.
  const uint8_t kind = object->GetKind();
  if ((kind == kLmoKindSum || kind == kLmoKindProduct || kind == kLmoKindIntegral || kind == kLmoKindLimit) &&
      Is(pos.object, Variable())) {
    // This comes before the loop, so the object lands in the body, and the caller's position is
    // moved there with it.
    pos = MathPosition(Body(), 0);
  }
  for (LMORef* child : {&Variable(), &Point(), &Body()}) *child = (*child)->InsertObject(pos, object);
  return LMORef(this);
}

// ---- the angle ----

DMSMathObject::DMSMathObject(const LMORef& degrees, const LMORef& minutes, const LMORef& seconds)
    : ThreeChildMathObject(degrees, minutes, seconds, kDmsRoles) {}

DMSMathObject::Geometry DMSMathObject::ComputeGeometry() {
  const MathTextSize degree = WordSize(kDegreeMark), minute = WordSize("'");
  const int32_t aD = Ascent(Degrees()), aM = Ascent(Minutes()), aS = Ascent(Seconds());
  // Lining the fields up on the largest ascent gives them one baseline: with ascents of 10, 8 and
  // 8, minutes and seconds start 2 lower.
  const int32_t top = std::max({aD, aM, aS});
  const QVPoint o(QVClamp16(static_cast<int32_t>(Box.left) + 1), Box.top);
  Geometry g;
  g.degrees = At(o, 3, top - aD);
  g.minutes = At(o, W(Degrees()) + degree.width + 5, top - aM);
  g.seconds = At(o, W(Degrees()) + degree.width + W(Minutes()) + minute.width + 7, top - aS);
  g.marks = At(o, 3, top - degree.height);
  // The field reaching lowest gives the baseline (the first on a tie).
  int32_t bottom = static_cast<int32_t>(g.degrees.y) + H(Degrees());
  // Since the fields share a baseline, the lowest field's own value is also the distance from the
  // bottom of the whole box.
  g.baseline = Degrees()->GetBaseline();
  const int32_t minutesBottom = static_cast<int32_t>(g.minutes.y) + H(Minutes());
  if (minutesBottom > bottom) bottom = minutesBottom, g.baseline = Minutes()->GetBaseline();
  const int32_t secondsBottom = static_cast<int32_t>(g.seconds.y) + H(Seconds());
  if (secondsBottom > bottom) bottom = secondsBottom, g.baseline = Seconds()->GetBaseline();
  const int32_t right = static_cast<int32_t>(g.seconds.x) + W(Seconds()) + WordSize("\"").width + 2;
  g.rect.SetClamped(Box.left, Box.top, right + 3, bottom);
  return g;
}

void DMSMathObject::ComputeLayoutRect(QVRect& out, MathWindowQV* window) {
  for (LMORef& field : Fields) field->Layout(window);
  const Geometry g = ComputeGeometry();
  Baseline = static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int32_t>(g.baseline, -32768, 32767)));
  out = g.rect;
}

void DMSMathObject::PlaceChildren(const QVPoint& /*topLeft*/) {
  const Geometry g = ComputeGeometry();
  Degrees()->MoveTo(g.degrees);
  Minutes()->MoveTo(g.minutes);
  Seconds()->MoveTo(g.seconds);
  MarkOrigin = g.marks;
}

void DMSMathObject::Draw(TZWindow* canvas, uint16_t fromIndex) {
  if (fromIndex != 0 || canvas == nullptr) return;
  Word(canvas, static_cast<int32_t>(Degrees()->Box.right) + 2, MarkOrigin.y, kDegreeMark);
  Word(canvas, static_cast<int32_t>(Minutes()->Box.right) + 2, MarkOrigin.y, "'");
  Word(canvas, static_cast<int32_t>(Seconds()->Box.right) + 2, MarkOrigin.y, "\"");
  for (LMORef& field : Fields) field->Draw(canvas, 0);
}

void DMSMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  LinearMathObject::SetStyle(colour, label, suffixWidth);
  for (LMORef& field : Fields) field->SetStyle(colour, label, suffixWidth);
}

void DMSMathObject::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  if (WriteSelectionOnly(stream, selection)) return;
  Piece(stream, this, 0, " ");
  // The place that the added characters stand for: the end of the last non-empty field so far, or
  // the object's start. With empty minutes, 30 and 15 give " dms(30,0,15)", and the middle 0
  // belongs to the end of the degrees.
  LinearMathObject* at = this;
  uint16_t index = 0;
  Piece(stream, at, index, "dms(");
  for (int i = 0; i < 3; ++i) {
    if (Fields[i]->Length == 0) {
      Piece(stream, at, index, "0");
    } else {
      Fields[i]->WriteLinearText(stream, selection);
      at = Fields[i].Get();
      index = Fields[i]->Length;
    }
    if (i < 2) Piece(stream, at, index, ",");
  }
  Piece(stream, at, index, ")");
}

DMSMathObject* DMSMathObject::Clone() const {
  return new DMSMathObject(LMORef(Fields[0]->Clone()), LMORef(Fields[1]->Clone()), LMORef(Fields[2]->Clone()));
}

void DMSMathObject::PositionAtPointIn(MathPosition& out, const QVPoint& p) {
  // The next field's left edge is the border, so a point on a mark goes to the field before that
  // mark.
  if (p.x > Seconds()->Box.left) {
    Seconds()->PositionAtPoint(out, p);
  } else if (p.x > Minutes()->Box.left) {
    Minutes()->PositionAtPoint(out, p);
  } else {
    Degrees()->PositionAtPoint(out, p);
  }
}
