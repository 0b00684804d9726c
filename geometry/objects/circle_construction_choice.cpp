// The construction choice that points and circles share, by rank and by the
// curve classes of the first active relations. The row of a point on a line
// and a function graph gets the root search along the graph.
#include "geometry/constraints/circle_constructions.h"
#include "geometry/constraints/conic_constructions.h"
#include "geometry/constraints/construction.h"
#include "geometry/constraints/function_constructions.h"
#include "geometry/constraints/ngon_constructions.h"
#include "geometry/constraints/point_constructions.h"
#include "geometry/constraints/transform_constructions.h"
#include "geometry/objects/active_relations.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"

namespace {

// Class numbers compared with ActiveRelations::Class below; ganimation, for one, returns 31 from
// GetCEType, the value of kClassAnimation.
constexpr uint32_t kClassConcentric = 18;
constexpr uint32_t kClassEllipseCenter = 19;
constexpr uint32_t kClassEllipseAxisPoint = 20;
constexpr uint32_t kClassDependency = 24;
constexpr uint32_t kClassConicFocus = 35;
constexpr uint32_t kClassImage = 25;
constexpr uint32_t kClassTransformDefinition = 26;
constexpr uint32_t kClassDistance = 21;
constexpr uint32_t kClassRadius = 27;
constexpr uint32_t kClassDefinition = 28;
constexpr uint32_t kClassVectorDifference = 29;
constexpr uint32_t kClassOnCurve = 30;
constexpr uint32_t kClassAnimation = 31;
constexpr uint32_t kCongruenceCEType = 1;

// Gives e->b only when e->a is the object itself, so the result is null for a relation whose other
// end is empty. An o that is neither end gets e->a, so callers pass an object the relation really
// binds.
gobject* OtherOf(const edge* e, const gobject* o) { return e->a != o ? e->a : e->b; }

// Whether two distance conditions may place the object: not when their
// objects are concentric circles, nor, with a congruence mark among them,
// when the two are related at all.
bool TwoDistancesHold(const gobject* self, const edge* e1, const edge* e2) {
  // For self joined to P by e1 and to Q by e2, a is P and b is Q; the test is about how P and Q
  // relate to each other, not about self.
  gobject* a = OtherOf(e1, self);
  gobject* b = OtherOf(e2, self);
  if (a == nullptr || b == nullptr) return true;
  // One congruence mark among the two is enough to skip this branch and reach the stricter test
  // below, where a relation of whatever kind between the two objects refuses the pair.
  if (a->GetCEType() != kCongruenceCEType && b->GetCEType() != kCongruenceCEType)
    return !a->HasRelationWith(b, gtype::kConcentric);
  return !a->IsRelatedTo(b);
}

bool IsPoint(const gobject* o) { return o->GetTypeCode() == gtype::kPoint; }

// A point on a line and a conic: e1 an incidence to the line, e2 on the
// conic (a plain or three-point ellipse or a conic by foci), the line not
// the conic's own directrix.
bool OnLineAndConic(const gobject* self, const edge* e1, const edge* e2) {
  // The order of the pair matters: the incidence must be e1. The caller passes r.e[0] and r.e[1]
  // as they stand and does not try them swapped.
  if (e1->GetTypeCode() != gtype::kIncidence) return false;
  gobject* line = OtherOf(e1, self);
  gobject* curve = OtherOf(e2, self);
  if (line == nullptr || curve == nullptr || line->HasRelationWith(curve, gtype::kParabolaDirectrix)) return false;
  const uint32_t code = curve->GetTypeCode();
  return code == gtype::kEllipse || code == gtype::kEllipse3Points || code == gtype::kCentralConic;
}

// A point on a line and a function graph: e1 an incidence to the line, e2
// on the graph (a function, polar, parametric or point-plot graph).
bool OnLineAndGraph(const gobject* self, const edge* e1, const edge* e2) {
  if (e1->GetTypeCode() != gtype::kIncidence) return false;
  const gobject* curve = OtherOf(e2, self);
  if (OtherOf(e1, self) == nullptr || curve == nullptr) return false;
  const uint32_t code = curve->GetTypeCode();
  // A range test, so it relies on the graph type codes lying together between kFunction and
  // kParametricCurve. A new type code placed inside that range would be accepted here as a graph.
  return code >= gtype::kFunction && code <= gtype::kParametricCurve;
}

// The first relation's class picks the row, and the row then tests what else is active. The tests
// stand before GiveConstruction in each && chain, so a row that does not match returns false
// without calling it. Most rows demand e2 == nullptr, meaning that one relation alone settles the
// object and a second one refuses the choice.
bool ChooseAtRank2(gobject* o, const ActiveRelations& r, construction** out, bool make) {
  edge* e1 = r.e[0];
  edge* e2 = r.e[1];
  switch (r.Class(0)) {
    case kClassConcentric:
      return e2 == nullptr && GiveConstruction<construct_c_concentric>(out, make, o, e1);
    case kClassEllipseCenter:
      // The last argument separates the two uses of this construction: 1 for a centre, 0 for an
      // axis point.
      return e2 == nullptr && GiveConstruction<construct_c_ellipse_special_point>(out, make, o, e1, uint8_t{1});
    case kClassEllipseAxisPoint:
      return r.Class(1) == kClassDistance &&
             GiveConstruction<construct_c_ellipse_special_point>(out, make, o, e1, uint8_t{0});
    case kClassConicFocus:
      // No test of e2 here: the focus relation decides by itself, whatever follows it.
      return GiveConstruction<construct_c_conic_focus>(out, make, o, e1);
    // The object must be the b end of the relation; as the a end it gets no construction from this
    // row.
    case kClassDependency:
      // The tie that owns the dependency computes the object.
      return e2 == nullptr && e1->b == o && GiveConstruction<null_construction>(out, make, o);
    case kClassDistance:
      // When TwoDistancesHold refuses the pair, control falls through the tests below. They need a
      // radius or an on-curve relation in second place, so two refused distances end at return
      // false.
      if (r.Class(1) == kClassDistance && TwoDistancesHold(o, e1, e2)) {
        // The fixed-radius flag splits the case: without it the construction takes just the two
        // distances, with it construct_c_d_d also receives the third relation.
        if (!(o->displayFlags & gdisplay::kRadiusFixed)) return GiveConstruction<construct_c_d_d_free_radius>(out, make, o, e1, e2);
        return GiveConstruction<construct_c_d_d>(out, make, o, e1, e2, r.e[2]);
      }
      if (r.Class(1) == kClassRadius) return GiveConstruction<construct_c_d_radius>(out, make, o, e1, e2);
      if (r.Class(1) == kClassOnCurve && OnLineAndConic(o, e1, e2))
        return GiveConstruction<construct_p_on_line_on_conic>(out, make, o, e1, e2);
      if (r.Class(1) == kClassOnCurve && OnLineAndGraph(o, e1, e2))
        return GiveConstruction<construct_p_on_line_on_function>(out, make, o, e1, e2);
      return false;
    case kClassImage:
      // The object is not passed on; the image construction is chosen from the relation alone.
      return e2 == nullptr && ChooseImageConstruction(e1, out, make);
    case kClassDefinition:
      return e2 == nullptr && GiveConstruction<construct_ob_definition>(out, make, e1, o);
    case kClassVectorDifference:
      return e2 == nullptr && GiveConstruction<construct_p_vector_difference>(out, make, o, e1);
    case kClassOnCurve:
      // The animation, not the plain on-curve relation, is handed over. It is a gon_curve itself,
      // so it knows both point and curve as well as the position on the run.
      return r.Class(1) == kClassAnimation && IsPoint(o) && GiveConstruction<construct_p_animation>(out, make, o, e2);
    case kClassTransformDefinition:
      // Built from both ends of the relation rather than from o, so it does not matter here which
      // end o is.
      return e2 == nullptr && GiveConstruction<construct_p_central_transform>(out, make, e1->a, e1->b);
    case kNgonCenterClass:
      return e2 == nullptr && GiveConstruction<null_construction>(out, make, o);
    case kNgonPointClass:
      return e2 == nullptr && GiveConstruction<construct_c_ngon_special_point>(out, make, o, e1, uint8_t{0});
    default:
      return false;
  }
}

// The relations are matched in the order they arrive and nothing here sorts them. Distance,
// distance, radius (21, 21, 27) finds a construction, while 21, 27, 21 finds none.
bool ChooseAtRank3(gobject* o, const ActiveRelations& r, construction** out, bool make) {
  edge* e1 = r.e[0];
  edge* e2 = r.e[1];
  if (r.Class(0) == kClassConcentric) {
    if (r.Class(1) == kClassRadius) return GiveConstruction<construct_c_concentric_radius>(out, make, o, e1, e2);
    // The distance must lead to another object than the concentric relation does; a distance to
    // the very circle that shares the centre is refused.
    if (r.Class(1) == kClassDistance && OtherOf(e2, o) != OtherOf(e1, o)) return GiveConstruction<construct_c_concentric_d>(out, make, o, e1, e2);
    return false;
  }
  if (r.Class(0) == kClassDistance && r.Class(1) == kClassDistance &&
      (r.Class(2) == kClassDistance || r.Class(2) == kClassRadius))
    return GiveConstruction<construct_c_d_d_d>(out, make, o, e1, e2, r.e[2]);
  if (r.Class(0) == kClassDefinition && e2 == nullptr) return GiveConstruction<construct_ob_definition>(out, make, e1, o);
  return false;
}

}  // namespace

bool ChooseCircleConstruction(gobject* object, construction** out, bool make) {
  const bool pinned = (object->optionFlags & (goption::kPinned | goption::kPinnedTentatively)) != 0;
  // Decided before the relations are looked at: an object of rank 0, or a pinned one of rank 2,
  // gets the null construction even if active relations exist.
  if (object->rank == 0 || (object->rank == 2 && pinned)) return GiveConstruction<null_construction>(out, make, object);
  const ActiveRelations r = FirstActiveRelations(object);
  switch (object->rank) {
    // At rank 1 the first relation alone decides, and later ones are not examined.
    case 1:
      if (r.Class(0) == kClassEllipseAxisPoint)
        return GiveConstruction<construct_c_ellipse_special_point>(out, make, object, r.e[0], uint8_t{0});
      if (r.Class(0) == kClassDistance) return GiveConstruction<construct_c_d>(out, make, object, r.e[0]);
      if (r.Class(0) == kClassRadius) return GiveConstruction<construct_c_radius>(out, make, object, r.e[0]);
      if (r.Class(0) == kClassOnCurve) return GiveConstruction<construct_p_on_curve>(out, make, object, r.e[0]);
      if (r.Class(0) == kClassAnimation)
        return IsPoint(object) && GiveConstruction<construct_p_animation>(out, make, object, r.e[0]);
      return false;
    case 2:
      return ChooseAtRank2(object, r, out, make);
    case 3:
      // Rank 3 has no null construction to fall back on: a pinned object or one with a fixed
      // radius gets none at all.
      if (pinned || (object->displayFlags & gdisplay::kRadiusFixed)) return false;
      return ChooseAtRank3(object, r, out, make);
    default:
      return false;
  }
}
