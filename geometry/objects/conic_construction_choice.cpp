// The construction choice of the conics, by rank and by the classes of the
// first three active relations.
#include "geometry/constraints/conic_constructions.h"
#include "geometry/constraints/transform_constructions.h"
#include "geometry/objects/active_relations.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"

namespace {

// Where the names match, these repeat the values in circle_construction_choice.cpp, whose unnamed
// namespace hides them from here, so a changed number must be changed in both.
constexpr uint32_t kClassEllipseCenter = 19;
constexpr uint32_t kClassEllipseAxisPoint = 20;
constexpr uint32_t kClassDependency = 24;
constexpr uint32_t kClassImage = 25;
constexpr uint32_t kClassOnCurve = 30;
constexpr uint32_t kClassConicFocus = 35;
constexpr uint32_t kClassParabolaDirectrix = 36;

// Whether the point of the on-curve relation is also a focus of the conic.
bool PointIsFocus(const gellipse* conic, const edge* onCurve) {
  // Used to refuse constructions that would take one point both as a focus and as a point on the
  // curve. Every relation of the conic is searched, not just the first active ones.
  const gobject* point = onCurve->OtherEnd(conic);
  if (conic->relations == nullptr || point == nullptr) return false;
  gob_iterator it;
  for (gobject* x = conic->relations->First(it); x != nullptr; x = conic->relations->Next(it)) {
    const auto* e = static_cast<const edge*>(x);
    // The type is tested first, so OtherEnd is asked only of focus relations.
    if (x->GetTypeCode() == gtype::kConicFocus && e->OtherEnd(conic) == point) return true;
  }
  return false;
}

}  // namespace

// Pinning is accepted at rank 2, where it gives the null construction; at ranks 1, 3, 4 and 5 a
// pinned conic gets false. Otherwise the classes must match in the order they arrive.
bool ChooseConicConstruction(gellipse* conic, construction** out, bool make) {
  if (conic->rank == 0) return GiveConstruction<null_construction>(out, make, conic);
  const bool pinned = (conic->optionFlags & (goption::kPinned | goption::kPinnedTentatively)) != 0;
  const ActiveRelations r = FirstActiveRelations(conic);
  // The kind of conic, compared with kConicParabola below and handed to the central conic
  // constructions.
  const uint32_t k = conic->conic.flag;
  switch (conic->rank) {
    case 1:
      if (pinned) return false;
      switch (r.Class(0)) {
        case kClassEllipseAxisPoint: return GiveConstruction<construct_ellipse_ax>(out, make, conic, r.e[0]);
        case kClassOnCurve: return GiveConstruction<construct_central_conic_oncurve>(out, make, conic, r.e[0], k);
        case kClassParabolaDirectrix:
          return GiveConstruction<construct_parabola_directrix>(out, make, conic, r.e[0]);
        default: return false;
      }
    case 2:
      // Tested before the relations, so pinning overrides whatever they would have chosen.
      if (pinned) return GiveConstruction<null_construction>(out, make, conic);
      switch (r.Class(0)) {
        case kClassEllipseCenter: return GiveConstruction<construct_ellipse_c>(out, make, conic, r.e[0]);
        case kClassEllipseAxisPoint:
          // Needs two axis points; a single one is served at rank 1.
          return r.Class(1) == kClassEllipseAxisPoint &&
                 GiveConstruction<construct_ellipse_ax_ax>(out, make, conic, r.e[0], r.e[1]);
        case kClassDependency:
          return r.e[1] == nullptr && r.e[0]->b == conic && GiveConstruction<null_construction>(out, make, conic);
        case kClassImage:
          return r.e[1] == nullptr && ChooseImageConstruction(r.e[0], out, make);
        case kClassConicFocus:
          return GiveConstruction<construct_central_conic_focus>(out, make, conic, r.e[0], k);
        default: return false;
      }
    case 3:
      if (pinned) return false;
      if (r.Class(0) == kClassEllipseCenter && r.Class(1) == kClassEllipseAxisPoint)
        return GiveConstruction<construct_ellipse_c_ax>(out, make, conic, r.e[0], r.e[1]);
      // A parabola never takes this row. With on-curve and focus relations (30, 35) it also misses
      // the next one, which wants 35 then 36, and so ends with false.
      if (r.Class(0) == kClassOnCurve && r.Class(1) == kClassConicFocus && k != kConicParabola &&
          !PointIsFocus(conic, r.e[0]))
        return GiveConstruction<construct_central_conic_oncurve_focus>(out, make, conic, r.e[0], r.e[1], k);
      if (r.Class(0) == kClassConicFocus && r.Class(1) == kClassParabolaDirectrix)
        return GiveConstruction<construct_parabola_focus_directrix>(out, make, conic, r.e[0], r.e[1]);
      return false;
    case 4:
      if (pinned) return false;
      // Exactly two foci: a third active relation refuses the row, since the construction would
      // not receive it.
      if (r.Class(0) == kClassConicFocus && r.Class(1) == kClassConicFocus && r.e[2] == nullptr)
        return GiveConstruction<construct_central_conic_focus_focus>(out, make, conic, r.e[0], r.e[1], k);
      // The centre goes first, then the third relation ahead of the second; keep that argument
      // order when editing the call.
      if (r.Class(0) == kClassEllipseCenter && r.Class(1) == kClassEllipseAxisPoint &&
          r.Class(2) == kClassEllipseAxisPoint)
        return GiveConstruction<construct_ellipse_c_ax_ax>(out, make, conic, r.e[0], r.e[2], r.e[1]);
      return false;
    case 5:
      if (pinned) return false;
      // The on-curve relation must come before both foci, and its point may not be either of them.
      if (r.Class(0) == kClassOnCurve && r.Class(1) == kClassConicFocus && r.Class(2) == kClassConicFocus &&
          !PointIsFocus(conic, r.e[0]))
        return GiveConstruction<construct_central_conic_oncurve_focus_focus>(out, make, conic, r.e[0], r.e[1],
                                                                             r.e[2], k);
      return false;
    default:
      return false;
  }
}
