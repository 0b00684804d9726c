// The images that each class puts into the figure under a transformation.
// Points, lines and plain conics are tied to their source by an image pair;
// the objects built on points (segments, circles, arcs, the conics on
// points) are rebuilt on the images of their points, which carry the pairs.
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "numbers/obcd_values.h"

// Images one defining part in the part's own three colours, passed through ImageColour, not in the
// colours the caller was given for the whole copy. A null engine or part gives null, which the
// callers that rebuild on points treat as a reason to make no copy.
gobject* ImageOfPart(constraint_engine* engine, gtransform* t, gobject* part, gobject* stop) {
  if (engine == nullptr || part == nullptr) return nullptr;
  return engine->CreateImage(t, part, stop, ImageColour(part, part->attrA), ImageColour(part, part->attrB),
                             ImageColour(part, part->attrC));
}

// The three attributes are written last, so the caller's values stand whatever CopyStyleFrom put
// there. The name is derived for copies rebuilt on points and for the ellipse made from a gcircle;
// the plain circle and plain ellipse pass false.
void StyleImageCopy(gobject* copy, gobject* source, uint16_t a, uint16_t b, uint16_t c, bool deriveName) {
  if (deriveName) copy->DeriveNameFrom(source);
  copy->CopyStyleFrom(source);
  copy->attrA = a;
  copy->attrB = b;
  copy->attrC = c;
}

namespace {

// The cast folds two cases into one null: no image was made, or the image is not a point. One test
// in the caller covers both.
gpoint* PointImage(constraint_engine* engine, gtransform* t, const QVLinkableRef& part, gobject* stop) {
  return dynamic_cast<gpoint*>(ImageOfPart(engine, t, HeldObject(part), stop));
}

// Adds the copy of an object to the figure, or drops it without an engine.
void AddCopy(constraint_engine* engine, gobject* copy) {
  if (engine != nullptr) engine->AddObject(copy);
  else delete copy;
}

// Removes an owned relation of a copy through the engine and clears its handle.
void RemoveOwned(constraint_engine* engine, QVLinkableRef& handle) {
  // The object is fetched before the handle is cleared, because the engine needs it for the
  // removal. An empty handle makes the call do nothing.
  gobject* o = HeldObject(handle);
  if (o == nullptr) return;
  engine->RemoveQuickAndPurge(o);
  handle.Assign(nullptr);
}

}  // namespace

// Reaches the same CreateImage that ImageOfPart uses, but with the colours passed in, since here
// the point is itself the object being copied and not a part of one.
void gpoint::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                                   uint16_t c) {
  if (engine != nullptr && t != nullptr) engine->CreateImage(t, this, stop, a, b, c);
}

void gline::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                                  uint16_t c) {
  if (engine != nullptr && t != nullptr) engine->CreateImage(t, this, stop, a, b, c);
}

void gsegment::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                                     uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  gpoint* p = dynamic_cast<gpoint*>(ImageOfPart(engine, t, StartPoint(), stop));
  gpoint* q = dynamic_cast<gpoint*>(ImageOfPart(engine, t, EndPoint(), stop));
  // Both ends are needed: a segment with one missing image is not built at all.
  if (p == nullptr || q == nullptr) return;
  gsegment* copy = CreateLike(p, q);
  StyleImageCopy(copy, this, a, b, c, true);
  engine->AddObject(copy);
}

void gbasic_circle::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* /*stop*/, uint16_t a,
                                          uint16_t b, uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  auto* copy = new gbasic_circle(OBCDTransform::ApplyToCircle(t->transform, GetCircle()));
  StyleImageCopy(copy, this, a, b, c, false);
  // The copy joins the figure before the image relation that refers to it, the order used wherever
  // an image pair is added here.
  engine->AddObject(copy);
  engine->AddImageRelation(t, this, copy);
}

void gcircle::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                                    uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  gpoint* centre2 = PointImage(engine, t, centre, stop);
  gpoint* through2 = PointImage(engine, t, through, stop);
  // The two point images are requested above this branch, so they are made for an affine map as
  // well. The ellipse itself is computed from the circle and does not use them, which is why their
  // null test stands below the branch.
  if (!t->PreservesCircles()) {
    // An affine map turns the circle into an ellipse, tied by its own pair.
    auto* copy = new gellipse(OBCDEllipse::Transformed(t->transform, OBCDEllipse::FromCircle(GetCircle())));
    StyleImageCopy(copy, this, a, b, c, true);
    engine->AddObject(copy);
    engine->AddImageRelation(t, this, copy);
    return;
  }
  if (centre2 == nullptr || through2 == nullptr) return;
  auto* copy = new gcircle(centre2, through2);
  StyleImageCopy(copy, this, a, b, c, true);
  engine->AddObject(copy);
}

void garc::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a, uint16_t b,
                                 uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  gpoint* start2 = PointImage(engine, t, through, stop);
  gpoint* end2 = PointImage(engine, t, end, stop);
  gpoint* centre2 = PointImage(engine, t, centre, stop);
  if (start2 == nullptr || end2 == nullptr || centre2 == nullptr) return;
  // A mirroring map turns the arc round: its ends change places so that the
  // image runs counter-clockwise again.
  const bool keeps = ObcdGreater(t->transform.GetDeterminant(), 0) != 0;
  // Take the quarter arc from (1,0) to (0,1) about the origin, mirrored by (x,y) to (x,-y),
  // determinant -1. Its ends map to (1,0) and (0,-1); run counter-clockwise in that order they
  // would span three quarters, but exchanged they give the quarter from (0,-1) to (1,0). A
  // determinant of 0 also takes the exchanged branch.
  auto* copy = keeps ? new garc(start2, end2, centre2, semicircle, variant)
                     : new garc(end2, start2, centre2, semicircle, variant);
  StyleImageCopy(copy, this, a, b, c, true);
  // A map that preserves circles keeps equal distances equal, so ends equally far from the centre
  // have images equally far from its image. Under other maps the flag stays as the constructor set
  // it.
  if (t->PreservesCircles()) copy->endFree = false;
  // The copy is still read and changed after AddObject, so a handle holds it until the method
  // returns.
  QVLinkableRef hold(copy);
  engine->AddObject(copy);
  if (semicircle == 0) {
    // The image end point is bound by its own image relations.
    RemoveOwned(engine, copy->endIncidence);
    return;
  }
  // The chord is an object of its own that styling the arc does not reach, so it gets the first
  // two attributes here; its attrC is left alone.
  if (gobject* chordOfCopy = HeldObject(copy->chord)) {
    chordOfCopy->attrA = a;
    chordOfCopy->attrB = b;
  }
  // As with the end incidence of a plain arc, the tie goes because the points of the copy, centre
  // included, are already bound as images.
  RemoveOwned(engine, copy->midpointTie);
}

void gellipse::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* /*stop*/, uint16_t a,
                                     uint16_t b, uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  // No test of the map is needed as in gcircle: the transformed conic is held by the same class
  // whatever the map, and the image pair ties it to its source.
  auto* copy = new gellipse(OBCDEllipse::Transformed(t->transform, conic));
  StyleImageCopy(copy, this, a, b, c, false);
  engine->AddObject(copy);
  engine->AddImageRelation(t, this, copy);
}

void gellipse3points::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a,
                                            uint16_t b, uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  gpoint* axis1 = PointImage(engine, t, axisPoint1, stop);
  gpoint* axis2 = PointImage(engine, t, axisPoint2, stop);
  gpoint* centre2 = PointImage(engine, t, centrePoint, stop);
  if (axis1 == nullptr || axis2 == nullptr || centre2 == nullptr) return;
  auto* copy = new gellipse3points(centre2, axis1, axis2);
  StyleImageCopy(copy, this, a, b, c, true);
  // A transform of type code 23 leaves secondAxisFree as constructed even when it preserves
  // circles.
  if (t->GetTypeCode() != 23 && t->PreservesCircles()) copy->secondAxisFree = false;
  QVLinkableRef hold(copy);
  engine->AddObject(copy);
  // The axis points are bound as images, and a right angle need not survive the map: the shear
  // (x,y) to (x+y,y) sends the directions (1,0) and (0,1) to (1,0) and (1,1), which meet at 45
  // degrees.
  RemoveOwned(engine, copy->rightAngle);
}

void gcentral_conic::CreateTransformedCopy(constraint_engine* engine, gtransform* t, gobject* stop, uint16_t a,
                                           uint16_t b, uint16_t c) {
  if (engine == nullptr || t == nullptr) return;
  gobject* copy = nullptr;
  // For a parabola focus2 holds the directrix, a line, so PointImage would answer null for it;
  // hence the separate casts. The constructor takes the directrix before the focus.
  if (IsParabola()) {
    auto* focus = dynamic_cast<gpoint*>(ImageOfPart(engine, t, HeldObject(focus1), stop));
    auto* directrix = dynamic_cast<gline*>(ImageOfPart(engine, t, HeldObject(focus2), stop));
    if (focus == nullptr || directrix == nullptr) return;
    copy = new gcentral_conic(directrix, focus);
  } else {
    gpoint* f1 = PointImage(engine, t, focus1, stop);
    gpoint* f2 = PointImage(engine, t, focus2, stop);
    gpoint* p = PointImage(engine, t, curvePoint, stop);
    if (f1 == nullptr || f2 == nullptr || p == nullptr) return;
    copy = CreateLike(f1, f2, p);
  }
  // CreateLike may give null, and StyleImageCopy dereferences its argument without a test.
  if (copy == nullptr) return;
  StyleImageCopy(copy, this, a, b, c, true);
  AddCopy(engine, copy);
}
