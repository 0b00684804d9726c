/*
 * Computes the images of objects under transformations, and the centres, mirrors and vectors that
 * define the transformations themselves. Each construction keeps references to its inputs, answers
 * through InputsDefined whether they are ready, and writes to its output object in Compute. The
 * ones that set a parameter end with UpdateTransform, because the image construction reads the
 * finished transform and not the centre, mirror or vector behind it.
 */
#include "geometry/constraints/transform_constructions.h"

#include "geometry/constraints/distance_routines.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "numbers/obcd_values.h"

namespace {

// An empty reference counts as undefined. Several Compute methods below dereference their input
// without a null check, so they must run only after InputsDefined has answered true.
bool IsDefinedObject(const QVLinkableRef& ref) {
  const gobject* o = Held(ref);
  return o != nullptr && o->IsDefined();
}

}  // namespace

// ---- construct_transformation_image ---------------------------------------------------

bool ChooseImageConstruction(edge* relation, construction** out, bool make) {
  auto* image = dynamic_cast<gimage*>(relation);
  if (image == nullptr) return false;
  // In an image relation a is the transformation and b the image; the source is the b end of the
  // partner relation, or null when there is no partner.
  gobject* from = image->partner != nullptr ? image->partner->b : nullptr;
  return GiveConstruction<construct_transformation_image>(out, make, image->a, from, image->b,
                                                          static_cast<int32_t>(image->direction));
}

construct_transformation_image::construct_transformation_image(gobject* t, gobject* src, gobject* image, int32_t dir)
    : output_construction(image), transformation(t), source(src), direction(dir) {}

bool construct_transformation_image::InputsDefined() { return AllComputed({&source, &transformation}); }

// Fixes the sign that keeps a line-like image pointing the way it already does. If the mapped
// normal is (0, 1) and the output's normal is (0, -1), their product is -1 and orientation becomes
// -1; a product of exactly 0 gives -1 too. Sources that are not line-like keep 1.
void construct_transformation_image::Bind() {
  orientation = 1;
  gobject* src = Held(source);
  auto* t = dynamic_cast<gtransform*>(Held(transformation));
  gobject* out = Held(output);
  if (src == nullptr || t == nullptr || out == nullptr || !IsLineLike(src)) return;
  const OBCDTransform m = direction != 0 ? t->transform.Inverse() : t->transform;
  const OBCDLine r = m.ApplyToLine(src->GetLine());
  orientation = ObcdGreater(OBCDPoint::Dot(r.Normal(), out->GetLine().Normal()), 0) ? 1 : -1;
}

void construct_transformation_image::Compute() {
  gobject* src = Held(source);
  auto* t = dynamic_cast<gtransform*>(Held(transformation));
  gobject* out = Held(output);
  if (src == nullptr || t == nullptr || out == nullptr) return MarkUndefined();
  // Unlike in Bind, the transform is handed on uninverted, with the direction as a flag beside it;
  // inverting it here as well would apply the inverse twice.
  const OBCDTransform m = t->transform;
  src->ApplyTransformTo(out, m, direction != 0, orientation);
}

// ---- the transformations' parameters ----------------------------------------------------

construct_central_transform_p::construct_central_transform_p(gobject* p, gobject* t) : output_construction(t), point(p) {}

bool construct_central_transform_p::InputsDefined() { return IsDefinedObject(point); }

void construct_central_transform_p::Compute() {
  auto* t = dynamic_cast<gcentral_transform*>(Held(output));
  if (t == nullptr) return;
  t->centre = Held(point)->GetPoint();
  t->UpdateTransform();
}

construct_p_central_transform::construct_p_central_transform(gobject* t, gobject* out)
    : output_construction(out), transformation(t) {}

bool construct_p_central_transform::InputsDefined() { return IsDefinedObject(transformation); }

void construct_p_central_transform::Compute() {
  auto* t = dynamic_cast<gcentral_transform*>(Held(transformation));
  gbasic_geomobj* out = Out();
  if (t == nullptr || out == nullptr) return MarkUndefined();
  out->AssignPoint(t->centre.x, t->centre.y);
}

construct_reflection_p_p::construct_reflection_p_p(gobject* p, gobject* q, gobject* reflection)
    : output_construction(reflection), point(p), image(q) {}

bool construct_reflection_p_p::InputsDefined() { return AllComputed({&point, &image}); }

void construct_reflection_p_p::Compute() {
  auto* r = dynamic_cast<greflection*>(Held(output));
  if (r == nullptr) return;
  OBCDLine mirror = r->mirror;
  // The old mirror's normal goes in as the reference for the new line, and the result is built in
  // a copy that replaces the mirror only afterwards.
  PerpendicularBisector(&mirror, Held(point)->GetPoint(), Held(image)->GetPoint(), r->mirror.Normal());
  r->mirror = mirror;
  r->UpdateTransform();
}

construct_reflection_l::construct_reflection_l(gobject* l, gobject* reflection) : output_construction(reflection), line(l) {}

bool construct_reflection_l::InputsDefined() { return IsDefinedObject(line); }

void construct_reflection_l::Compute() {
  auto* r = dynamic_cast<greflection*>(Held(output));
  if (r == nullptr) return;
  // The line is taken over with its own normal; the previous mirror has no influence here, unlike
  // in the point pair construction.
  r->mirror = Held(line)->GetLine();
  r->UpdateTransform();
}

construct_translation_v::construct_translation_v(gobject* v, gobject* translation)
    : output_construction(translation), vectorObject(v) {}

bool construct_translation_v::InputsDefined() { return IsDefinedObject(vectorObject); }

void construct_translation_v::Compute() {
  auto* t = dynamic_cast<gtranslation*>(Held(output));
  if (t == nullptr) return;
  t->vector = Held(vectorObject)->GetDirection();
  t->UpdateTransform();
}
