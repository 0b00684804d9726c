/*
 * Merges the styles of many objects into one set of dialog values and writes confirmed values back
 * to single objects. Both directions pass through TakesNoPart and PartsOf, so an object is given
 * only the kinds of value it could also contribute. Merging starts from unseen, and the marks for
 * unseen and mixed are skipped on the way back, which leaves differing values as they were. The
 * polygonFill flag travels inside the collection and shuts off the shapes' fills in both
 * directions.
 */
#include "apps/geometry/window/dialogs/geometry_style_collection.h"

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"

namespace geomapp {
namespace {

// What an object's kind takes of the dialog's values.
struct StyleParts {
  bool colour = false;
  bool line = false;
  bool fill = false;
};

bool IsTextType(uint32_t t) {
  return t == gtype::kExpression || t == gtype::kMeasurement || t == gtype::kAnnotation || t == gtype::kAnnotation2D;
}

bool TakesNoPart(const gobject* o) {
  const uint32_t t = o->GetTypeCode();
  return o->IsEdge() || !o->IsShown() || t == gtype::kCongruence3 || t == gtype::kCongruence4;
}

StyleParts PartsOf(const gobject* o) {
  StyleParts p;
  const uint32_t t = o->GetTypeCode();
  // The types without a colour form one run of codes, kFunction to kParametricCurve, and this test
  // relies on that order.
  p.colour = t < gtype::kFunction || t > gtype::kParametricCurve;
  // Measurements are settled first, because IsTextType covers them too and would deny an angle
  // symbol its line.
  if (t == gtype::kMeasurement) {
    const auto* m = dynamic_cast<const gmeasurement*>(o);
    p.line = m != nullptr && m->attachmentKind == gmeasurement::kAngleSymbol;
    return p;
  }
  if (t == gtype::kPoint || IsTextType(t)) return p;
  p.line = true;
  const auto* conic = t == gtype::kCentralConic ? dynamic_cast<const gcentral_conic*>(o) : nullptr;
  p.fill = t == gtype::kArc || t == gtype::kCircle || (conic != nullptr && conic->kind == 0);
  return p;
}

// Mixed is final: the colours 5, 5, 7 give 5, 5, 252, and a further 7 differs from 252 and leaves
// it there.
void Merge(uint16_t& into, uint16_t value, uint16_t mixed) {
  if (into == kStyleUnseen) into = value;
  else if (into != value) into = mixed;
}

bool Given(uint16_t value) { return value != kStyleUnseen && value != kStyleMixed; }

// Lines and curves are drawn solid: the line style the dialog shows for
// them. Their second colour word is the colour they are drawn in, not a
// line style.
constexpr uint16_t kDrawnLineStyle = 0;

uint16_t Thickness(const gobject* o) {
  return static_cast<uint16_t>((o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift);
}

}  // namespace

StyleCollection CollectStyle(const std::vector<gobject*>& objects, uint16_t defaultFillLevel, bool polygonFill) {
  StyleCollection c;
  c.polygonFill = polygonFill;
  for (gobject* o : objects) {
    if (TakesNoPart(o)) continue;
    ++c.counted;
    const uint32_t t = o->GetTypeCode();
    if (t != gtype::kPoint || (o->displayFlags & gdisplay::kLabel) != 0 || IsTextType(t)) c.text = true;
    const StyleParts parts = PartsOf(o);
    if (parts.colour) Merge(c.colour, o->attrA, kStyleMixed);
    if (parts.line) {
      Merge(c.lineStyle, kDrawnLineStyle, kStyleMixed);
      Merge(c.thickness, Thickness(o), kStyleMixedThickness);
      // The level only rises: a graph lifts 1 to 2, a coloured line lifts it to 3, and a later
      // graph cannot lower it.
      if (c.level < (parts.colour ? 3u : 2u)) c.level = parts.colour ? 3 : 2;
    }
    if (parts.fill && !polygonFill) {
      // A filled circle of colour 7 beside an unfilled one merges 7 with 254 and ends as 252.
      const bool filled = (o->optionFlags & GeometryDocument::kFilledBit) != 0 && o->attrC != kStyleNoFill;
      Merge(c.fill, filled ? o->attrC : kStyleNoFill, kStyleMixed);
      Merge(c.fillLevel, filled ? o->attrD : defaultFillLevel, kStyleMixedFillLevel);
      c.level = 5;
    }
    if (c.level == 5 && c.colour == kStyleMixed && c.thickness == kStyleMixedThickness &&
        c.lineStyle == kStyleMixed && c.fill == kStyleMixed && c.fillLevel == kStyleMixedFillLevel)
      break;
  }
  return c;
}

bool ApplyCollectedStyle(gobject* o, const StyleCollection& v) {
  if (TakesNoPart(o)) return false;
  const StyleParts parts = PartsOf(o);
  // The colour goes to both colour words: the name and texts are drawn in
  // the first, the point's dot, the line or curve in the second.
  if (parts.colour && Given(v.colour)) {
    o->attrA = v.colour;
    o->attrB = v.colour;
  }
  if (parts.line && v.thickness != kStyleUnseen && v.thickness != kStyleMixedThickness)
    o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~gdisplay::kPenMask) |
                                            ((v.thickness << gdisplay::kPenShift) & gdisplay::kPenMask));
  // No fill (254) counts as given and clears the filled bit; a mixed fill skips the whole block,
  // the fill level with it.
  if (parts.fill && !v.polygonFill && Given(v.fill)) {
    o->attrC = v.fill;
    if (v.fill == kStyleNoFill) {
      o->optionFlags &= static_cast<uint16_t>(~GeometryDocument::kFilledBit);
    } else {
      o->optionFlags |= GeometryDocument::kFilledBit;
      if (v.fillLevel != kStyleUnseen && v.fillLevel != kStyleMixedFillLevel) o->attrD = v.fillLevel;
    }
  }
  // True means that the kind takes some value, even if all were mixed and nothing was written.
  return parts.colour || parts.line || parts.fill;
}

}  // namespace geomapp
