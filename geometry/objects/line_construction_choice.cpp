// The construction choice of lines, segments, vectors and rays, by rank and
// by the classes of the first two active relations.
#include "geometry/constraints/conic_constructions.h"
#include "geometry/constraints/line_constructions.h"
#include "geometry/constraints/point_constructions.h"
#include "geometry/constraints/transform_constructions.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"

namespace {

constexpr uint32_t kClassDistance = 21;
constexpr uint32_t kClassAngle = 22;
constexpr uint32_t kClassDirection = 23;
constexpr uint32_t kClassDependency = 24;
constexpr uint32_t kClassImage = 25;
constexpr uint32_t kClassDefinition = 28;
constexpr uint32_t kClassParabolaDirectrix = 36;
constexpr uint32_t kClassEllipseTangency = 37;

// A missing relation gives 0, which matches no class constant, so the switches fall to their
// default and report no construction.
uint32_t ClassOf(const edge* e) { return e != nullptr ? e->GetCurveClass() : 0; }

// A distance is paired with an angle, direction or tangency only when it is the first relation;
// the same pair in the other order finds no case here.
bool ChooseAtRank2(gline* self, edge* r1, edge* r2, construction** out, bool make) {
  switch (ClassOf(r1)) {
    case kClassDistance:
      // A distance between two objects of the line family carries two degrees and uses up the rank
      // alone, so r2 is not looked at.
      if (r1->Degrees() == 2) return GiveConstruction<construct_l_parallel_d>(out, make, self, r1);
      switch (ClassOf(r2)) {
        case kClassDistance: return GiveConstruction<construct_l_d_d>(out, make, self, r1, r2);
        // The relations are handed over in swapped order, because this construction, like the
        // direction one below, takes the distance last.
        case kClassAngle: return GiveConstruction<construct_l_a_d>(out, make, self, r2, r1);
        case kClassDirection: return GiveConstruction<construct_l_dir_d>(out, make, self, r2, r1);
        case kClassEllipseTangency:
          // Other relations share the distance class, so the type code must confirm that the line
          // really passes through a point before the tangent is built there.
          return r1->GetTypeCode() == gtype::kIncidence &&
                 GiveConstruction<construct_l_tp_tangent_to_conic>(out, make, self, r1, r2);
        default: return false;
      }
    case kClassDependency:
      // The tie that owns the dependency computes the line.
      return r2 == nullptr && r1->b == self && GiveConstruction<null_construction>(out, make, self);
    case kClassImage:
      return r2 == nullptr && ChooseImageConstruction(r1, out, make);
    case kClassDefinition:
      return r2 == nullptr && GiveConstruction<construct_ob_definition>(out, make, r1, self);
    default:
      return false;
  }
}

}  // namespace

bool gline::GetConstruction(construction** out, bool make) {
  if (rank == 0) return GiveConstruction<null_construction>(out, make, this);
  edge* r1 = nullptr;
  edge* r2 = nullptr;
  if (relations != nullptr) {
    // One iterator serves both calls: NextActive goes on from where FirstActive stopped.
    gob_iterator it;
    r1 = static_cast<edge*>(relations->FirstActive(it));
    if (r1 != nullptr) r2 = static_cast<edge*>(relations->NextActive(it));
  }
  if (rank == 1) {
    switch (ClassOf(r1)) {
      case kClassDistance: return GiveConstruction<construct_l_d>(out, make, this, r1);
      case kClassAngle: return GiveConstruction<construct_l_a>(out, make, this, r1);
      case kClassDirection: return GiveConstruction<construct_l_dir>(out, make, this, r1);
      case kClassParabolaDirectrix:
        return GiveConstruction<construct_l_parabola_directrix>(out, make, this, r1);
      case kClassEllipseTangency: return GiveConstruction<construct_l_tangent_to_conic>(out, make, this, r1);
      default: return false;
    }
  }
  if (rank == 2) {
    // Tested before the relations, so a pinned line of rank 2 keeps its own value whatever they
    // are.
    if (optionFlags & (goption::kPinned | goption::kPinnedTentatively))
      return GiveConstruction<null_construction>(out, make, this);
    return ChooseAtRank2(this, r1, r2, out, make);
  }
  // A rank above 2 is more than a line can satisfy, as two numbers fix it.
  return false;
}
