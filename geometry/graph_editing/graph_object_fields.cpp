// The function graphs over a field as rows of texts.
#include "geometry/graph_editing/graph_object_fields.h"

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/error_text.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/peg_rect.h"
#include "matheditor/rows/equation_line_control.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kFunction = gtype::kFunction;
constexpr uint32_t kPolar = gtype::kPolarFunction;
constexpr uint32_t kParametric = gtype::kParametricCurve;
// The values of CasGetAngleUnit that are told apart here; any other is treated as radians.
constexpr int32_t kDegrees = 0;
constexpr int32_t kGradians = 2;
constexpr int32_t kRangeDigits = 12;

bool IsFinite(const OBCD& v) { return ObcdKindClass(v) == kBcdClassFinite; }

// The position in the array is the index into GraphObjectTexts, while the first member is the
// field's id in the row, -1 for a text the type does not use. A polar graph thus shows texts 0, 2
// and 3 in fields 0, 1 and 2, since it has no second expression.
const std::array<GraphObjectSlot, 4> kFunctionSlots = {{{0, 0, "y"}, {-1, 0, ""}, {-1, 0, ""}, {-1, 0, ""}}};
const std::array<GraphObjectSlot, 4> kPolarSlots = {{{0, 0, "r"}, {-1, 0, ""}, {1, 1729, ""}, {2, 1730, ""}}};
const std::array<GraphObjectSlot, 4> kParametricSlots = {{{0, 0, "xt"}, {1, 0, "yt"}, {2, 1725, ""}, {3, 1726, ""}}};

OBCD UndefinedValue() {
  OBCD v{};
  BcdSetUndefined(&v);
  return v;
}

// Half a turn in the current angle unit.
OBCD HalfTurn() {
  switch (CasGetAngleUnit()) {
    case kDegrees: return ObcdFromInt(180);
    case kGradians: return ObcdFromInt(200);
    default: return ObcdPiValue();
  }
}

// With degrees set, pi becomes pi * 180 / pi = 180, and ToRadians turns 180 back into pi. In
// radians both leave the value as it was, apart from rounding.
OBCD FromRadians(const OBCD& v) { return ObcdDivide(ObcdMultiply(v, HalfTurn()), ObcdPiValue()); }
OBCD ToRadians(const OBCD& v) { return ObcdDivide(ObcdMultiply(v, ObcdPiValue()), HalfTurn()); }

// The display text of a range end (12 digits, so that a full turn read
// back from radians shows as it was typed); empty when not finite.
std::string RangeText(const OBCD& v) {
  if (!IsFinite(v)) return std::string();
  char text[kObcdTextSize] = {};
  ObcdFormatRounded(v, text, kRangeDigits);
  return text;
}

// A range text evaluated; the undefined number for an empty text.
OBCD RangeValue(const std::string& text) {
  // The counterpart of RangeText, which writes an end that is not finite as an empty text: an open
  // end stays open when an object goes through its texts and back.
  if (text.empty()) return UndefinedValue();
  return QVExpression(text.c_str(), 0).GetObcd();
}

}  // namespace

const std::array<GraphObjectSlot, 4>& GraphObjectSlots(uint32_t type) {
  return type == kPolar ? kPolarSlots : type == kParametric ? kParametricSlots : kFunctionSlots;
}

// The same messages as the entries of the dialog's type box; 0 means that the type has no title.
int32_t GraphObjectTitleMessage(uint32_t type) {
  switch (type) {
    case kFunction: return 1647;
    case kPolar: return 1648;
    case kParametric: return 1649;
    default: return 0;
  }
}

std::string GraphObjectSlotLabel(const GraphObjectSlot& slot) {
  return slot.message != 0 ? shell::MessageTextOr(slot.message, slot.label) : slot.label;
}

// Answers 0 for null and for objects that are not graphs, which lets GetGraphObjectTexts cast
// without further checks and return empty texts for the rest.
uint32_t GraphObjectType(const gobject* object) {
  const uint32_t type = object != nullptr ? object->GetTypeCode() : 0;
  return type == kFunction || type == kPolar || type == kParametric ? type : 0;
}

GraphObjectTexts GetGraphObjectTexts(const gobject* object) {
  GraphObjectTexts texts;
  switch (GraphObjectType(object)) {
    case kFunction:
      texts[0] = static_cast<const gfunction*>(object)->GetExpressionText().Text();
      break;
    case kPolar: {
      const auto* p = static_cast<const gpolar_function*>(object);
      texts[0] = p->GetExpressionText().Text();
      // Polar ends are stored in radians and shown in the current angle unit. The conversion is
      // skipped for an end that is not finite, which stays empty.
      texts[2] = IsFinite(p->thetaLow) ? RangeText(FromRadians(p->thetaLow)) : "";
      texts[3] = IsFinite(p->thetaHigh) ? RangeText(FromRadians(p->thetaHigh)) : "";
      break;
    }
    case kParametric: {
      const auto* c = static_cast<const gparametric_curve*>(object);
      texts[0] = c->GetXText().Text();
      texts[1] = c->GetYText().Text();
      // The parameter is no angle, so its ends are not converted.
      texts[2] = RangeText(c->tLow);
      texts[3] = RangeText(c->tHigh);
      break;
    }
    default: break;
  }
  return texts;
}

// The caller owns the result, which is null for a type that is not a graph. The range texts are
// evaluated for each type, but a function makes no use of them.
gobject* BuildGraphObject(uint32_t type, const GraphObjectTexts& texts) {
  const OBCD low = RangeValue(texts[2]);
  const OBCD high = RangeValue(texts[3]);
  switch (type) {
    case kFunction: return new gfunction(texts[0].c_str());
    case kPolar:
      // The texts are read in the angle unit current at this moment, so it must be the one they
      // were written in.
      return new gpolar_function(texts[0].c_str(), ToRadians(low), IsFinite(high) ? ToRadians(high) : high);
    case kParametric: {
      auto* curve = new gparametric_curve(texts[0].c_str(), texts[1].c_str(), low, high);
      // A curve whose other text is not yet an expression keeps the texts
      // and the range it was given (it draws nothing until both parse).
      if (curve->graph == nullptr) {
        curve->xFormula = PrivateGraphExpression(texts[0].c_str());
        curve->yFormula = PrivateGraphExpression(texts[1].c_str());
        curve->tLow = low;
        curve->tHigh = high;
      }
      return curve;
    }
    default: return nullptr;
  }
}

void FillGraphObjectRow(rows::QVEquationLineControl& control, uint32_t type, const GraphObjectTexts& texts,
                        bool drawn) {
  const std::array<GraphObjectSlot, 4>& slots = GraphObjectSlots(type);
  for (size_t k = 0; k < slots.size(); ++k) {
    if (slots[k].id < 0) continue;
    control.SetField(slots[k].id, GraphObjectSlotLabel(slots[k]).c_str(), "", texts[k].c_str(), true, false);
  }
  // The last child goes to the front of the children again.
  PegThing* last = control.first_child;
  while (last != nullptr && last->next != nullptr) last = last->next;
  if (last != nullptr) control.AddChild(last, false);
  control.SetChecked(drawn);
}

rows::QVEquationLineControl* CreateGraphObjectRowControl(const gobject* object, const PegRect& parent, uint16_t rowId) {
  // Null and objects of other types get an empty function row.
  const uint32_t type = object != nullptr && GraphObjectType(object) != 0 ? GraphObjectType(object) : kFunction;
  auto* control = new rows::QVEquationLineControl(parent, rowId);
  FillGraphObjectRow(*control, type, GetGraphObjectTexts(object),
                     object != nullptr && (object->displayFlags & kGraphObjectDrawn) != 0);
  return control;
}

// Null tells the caller to keep the object it has; otherwise it receives a new one and still owns
// the old. The expressions carry over by position, so a function's text becomes r or xt. The
// second text of a parametric curve is lost on the way to another type, and coming back leaves yt
// empty.
gobject* ConvertGraphObject(const gobject* object, uint32_t type) {
  if (object == nullptr || type == object->GetTypeCode()) return nullptr;
  GraphObjectTexts texts = GetGraphObjectTexts(object);
  // The old range is never carried over: each type starts again at 0, with a full turn in the
  // current unit for polar graphs and 1 for parametric curves.
  texts[2] = "0";
  if (type == kPolar) {
    const int32_t unit = CasGetAngleUnit();
    texts[3] = unit == kDegrees ? "360" : unit == kGradians ? "400" : "6.2831852";
  } else if (type == kParametric) {
    texts[3] = "1";
  }
  return BuildGraphObject(type, texts);
}

// The given object is left alone and a new one is built from its texts with one replaced. An id
// that no slot has, such as 1 for a function, gives a copy with the same texts. The other range
// ends pass through their 12-digit texts as well.
gobject* SetGraphObjectField(const gobject* object, const char* text, int32_t fieldId) {
  if (fieldId < 0 || object == nullptr) return nullptr;
  const uint32_t type = object->GetTypeCode();
  GraphObjectTexts texts = GetGraphObjectTexts(object);
  const std::array<GraphObjectSlot, 4>& slots = GraphObjectSlots(type);
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k].id == fieldId) texts[k] = text != nullptr ? text : "";
  return BuildGraphObject(type, texts);
}

// The copy is made from the texts, so it carries the expressions and the range to 12 digits but
// not other state such as displayFlags. Null gives an empty function.
gobject* CloneGraphObject(const gobject* object) {
  if (object == nullptr) return BuildGraphObject(kFunction, GraphObjectTexts());
  return BuildGraphObject(object->GetTypeCode(), GetGraphObjectTexts(object));
}
