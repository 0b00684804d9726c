/*
 * Builds one line of text for a drawing object: ObjectLine writes a head of name, type code and
 * mark letters, then adds the values that suit the object's kind. ListedObjects decides which
 * objects count by leaving out edges, and the search for the points on a free line goes through
 * the same list. Coordinates and radii pass through NumberText, so they look alike in every line.
 */
#include "apps/geometry/window/geometry_object_lines.h"

#include "apps/geometry/document/geometry_document.h"
#include "geometry/math/obcd_line.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/gannotation2d.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

std::string PointText(const OBCDPoint& p) { return NumberText(p.x) + " " + NumberText(p.y); }

std::string Utf8(const char* calcText) { return Utf8FromCalcText(calcText); }

// The points a free line goes through: the first two points of the drawing
// held on it.
std::vector<gobject*> PointsOnLine(GeometryDocument& d, gobject* line) {
  // The scan runs in the drawing's order and takes no third point, so the result holds zero, one
  // or two points.
  std::vector<gobject*> out;
  for (gobject* o : ListedObjects(d))
    if (out.size() < 2 && o->GetTypeCode() == gtype::kPoint && o->HasRelationWith(line, gtype::kIncidence))
      out.push_back(o);
  return out;
}

}  // namespace

std::string NumberText(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

std::vector<gobject*> ListedObjects(GeometryDocument& d) {
  std::vector<gobject*> out;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    if (!o->IsEdge()) out.push_back(o);
  return out;
}

std::string ObjectLine(GeometryDocument& d, gobject* o) {
  std::string marks;
  if (o->IsMarked()) marks += "s";
  if (!o->IsShown()) marks += "h";
  if (!o->IsDefined()) marks += "u";
  if ((o->optionFlags & goption::kPinned) != 0) marks += "f";
  // A missing name or an empty set of marks becomes "-", so the fields after it keep their places.
  const std::string name = o->name[0] != 0 ? Utf8(o->name) : "-";
  std::string line = "object " + name + " " + std::to_string(o->GetTypeCode()) + " " + (marks.empty() ? "-" : marks);
  const uint32_t t = o->GetTypeCode();
  // Tested by class before the type codes; a segment lacking an end point falls through to the
  // tests below.
  if (auto* s = dynamic_cast<gsegment*>(o); s != nullptr && s->StartPoint() != nullptr && s->EndPoint() != nullptr) {
    line += " " + PointText(s->StartPoint()->GetPoint()) + " " + PointText(s->EndPoint()->GetPoint());
  } else if (t == gtype::kPoint) {
    line += " " + PointText(o->GetPoint());
  } else if (t == gtype::kLine) {
    // A line held on one point (a tangent) shows that point and the point
    // one unit along the line from it.
    const std::vector<gobject*> on = PointsOnLine(d, o);
    for (gobject* p : on) line += " " + PointText(p->GetPoint());
    if (on.size() == 1) {
      // Normalizing makes (-b, a) a step of length one: a = 0.6, b = 0.8 puts the second point at
      // (-0.8, 0.6) from the first.
      OBCDLine l = o->GetLine();
      l.Normalize();
      line += " " + PointText(on[0]->GetPoint() + OBCDPoint{ObcdNegate(l.b), l.a});
    }
  } else if (t == gtype::kArc || t == gtype::kCircle || t == gtype::kBasicCircle) {
    const OBCDCircle c = o->GetCircle();
    line += " " + PointText(c.centre) + " " + NumberText(c.radius);
  } else if (auto* text = dynamic_cast<gannotation2D*>(o)) {
    line += " " + Utf8(text->GetFormulaText().Text());
  } else if (auto* a = dynamic_cast<gannotation*>(o)) {
    // An expression's text is refreshed before it is read below.
    if (auto* e = dynamic_cast<gexpression*>(o)) e->RefreshText();
    line += " " + Utf8(a->GetDisplayText().Text());
  }
  return line;
}

}  // namespace geomapp
