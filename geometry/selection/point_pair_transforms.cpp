/*
 * Finds the transformation linking two points by walking the relations of one point, then of the
 * other, and formats its parameter. TransformParameterText rests on TransformBetween, which tries
 * MappingOnto in both directions; a pair without a link gives null or an empty text.
 */
#include "geometry/selection/point_pair_transforms.h"

#include "geometry/math/measure_angle_unit.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/single_selections.h"

namespace geomsel {
namespace {

// The type code of the image relations between a source and its image.
constexpr uint32_t kImageRelation = 40;

// A transformation under which `from` has the image `to`.
gtransform* MappingOnto(const gobject* from, const gobject* to) {
  if (from == nullptr || to == nullptr || from->relations == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = from->relations->First(it); r != nullptr; r = from->relations->Next(it)) {
    // The static cast below relies on this type test.
    if (r->GetTypeCode() != kImageRelation) continue;
    auto* t = dynamic_cast<gtransform*>(static_cast<gimage*>(r)->a);
    // The relation only names a transformation, so FindImageUnder must confirm that it leads to
    // this very object.
    if (t != nullptr && from->FindImageUnder(t) == to) return t;
  }
  return nullptr;
}

}  // namespace

gtransform* TransformBetween(const gobject* p, const gobject* q) {
  gtransform* t = MappingOnto(p, q);
  // The direction is not reported: a 30 degree rotation reads 30 whichever of the points is the
  // image.
  return t != nullptr ? t : MappingOnto(q, p);
}

bool TransformDefinitionIsFixed(const gtransform* t) { return t == nullptr || t->GetTypeCode() != gtype::kTransform; }

QVString TransformParameterText(const gobject* p, const gobject* q, int32_t code) {
  if (code != kRotationCode && code != kDilationCode) return QVString();
  const auto* t = dynamic_cast<const gcentral_transform*>(TransformBetween(p, q));
  if (t == nullptr) return QVString();
  if (code == kRotationCode && t->GetTypeCode() == gtype::kRotation) {
    OBCD angle{};
    // The stored parameter is in radians: pi/6 becomes 30 when the unit is degrees.
    RadiansToMeasureAngleUnit(&angle, t->parameter);
    return RoundedValueText(angle);
  }
  if (code == kDilationCode && t->GetTypeCode() == gtype::kDilatation) return RoundedValueText(t->parameter);
  return QVString();
}

}  // namespace geomsel
