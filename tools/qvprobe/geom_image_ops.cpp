// `qvprobe geom` figure lines for the transformations and images:
// `translation LABEL V`, `rotation LABEL C ANGLE`, `dilatation LABEL C
// FACTOR`, `reflection LABEL L` make a transformation defined by an object
// of the figure (the engine's Add* operations), `affine LABEL M00 M01 M02
// M10 M11 M12` a plain map by its matrix; `image LABEL T SOURCE` the
// source's image under T (the object's CreateTransformedCopy: the engine's
// CreateImage for a point or line, a copy on the images of its points for
// a segment, circle, arc or conic on points), named LABEL.
#include <string>

#include "geometry/objects/ganimation.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "tools/qvprobe/geom_probe.h"

namespace geomprobe {

std::string FigureTransformLine(const gtransform* t) {
  std::string line = std::string(t->GetNameString().Text()) + " " + FigureClassWord(t) +
                     " defined=" + (t->IsDefined() ? "1" : "0");
  if (const auto* c = dynamic_cast<const gcentral_transform*>(t))
    line += " centre=" + Text(c->centre) + " parameter=" + Text(c->parameter);
  else if (const auto* r = dynamic_cast<const greflection*>(t))
    line += " mirror=" + Text(r->mirror);
  else if (const auto* v = dynamic_cast<const gtranslation*>(t))
    line += " vector=" + Text(v->vector);
  return line + " matrix=" + MatrixEntries(t->transform);
}

namespace {

gtransform* FindTransformation(Reader& r, State& s) {
  gobject* o = FigureFindLabel(r, s);
  auto* t = dynamic_cast<gtransform*>(o);
  if (o != nullptr && t == nullptr) r.Fail("'" + std::string(o->GetNameString().Text()) + "' is not a transformation");
  return t;
}

std::string Named(gtransform* t, const std::string& label) {
  if (t == nullptr) return "";
  t->SetName(QVString(label.c_str()));
  return FigureTransformLine(t);
}

std::string Translation(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* v = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  return Named(s.figure->AddTranslation(v), label);
}

std::string Rotation(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* c = FigureFindLabel(r, s);
  const OBCD angle = r.Number();
  if (!r.Error().empty()) return "";
  return Named(s.figure->AddRotation(c, angle), label);
}

std::string Dilatation(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* c = FigureFindLabel(r, s);
  const OBCD factor = r.Number();
  if (!r.Error().empty()) return "";
  return Named(s.figure->AddDilatation(c, factor), label);
}

std::string Reflection(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* l = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  return Named(s.figure->AddReflection(l), label);
}

std::string Affine(Reader& r, State& s) {
  const std::string label = r.Word();
  const OBCD m00 = r.Number(), m01 = r.Number(), m02 = r.Number();
  const OBCD m10 = r.Number(), m11 = r.Number(), m12 = r.Number();
  if (!r.Error().empty()) return "";
  const OBCDTransform map = OBCDTransform::FromAffine({m00, m01}, {m10, m11}, {m02, m12});
  auto* t = new gtransform(IsSimilarity(map));
  t->transform = map;
  t->SetDefined(true);
  s.figure->AddObject(t);
  return Named(t, label);
}

std::string Image(Reader& r, State& s) {
  const std::string label = r.Word();
  gtransform* t = FindTransformation(r, s);
  gobject* source = FigureFindLabel(r, s);
  if (!r.Error().empty()) return "";
  // An image the source has already keeps its name.
  if (gobject* existing = source->FindImageUnder(t)) return FigureObjectLine(existing);
  // Points and lines get an image tied to them; objects built on points
  // (segments, circles, arcs, conics on points) are rebuilt on the images
  // of their points, and the copy is the last object the figure took.
  const size_t before = s.figure->userObjects.RawCount();
  s.figure->CreateTransformedCopyOf(source, t, nullptr, source->attrA, source->attrB, source->attrC);
  gobject* image = source->FindImageUnder(t);
  for (size_t i = s.figure->userObjects.RawCount(); image == nullptr && i-- > before;)
    if (!s.figure->userObjects.RawAt(i)->IsEdge()) image = s.figure->userObjects.RawAt(i);
  if (image == nullptr) {
    r.Fail("the object has no image");
    return "";
  }
  image->SetName(QVString(label.c_str()));
  return FigureObjectLine(image);
}

// A new point of the figure named LABEL.
gpoint* NewPoint(State& s, const std::string& label, const OBCDPoint& at) {
  auto* p = new gpoint(at);
  p->SetName(QVString(label.c_str()));
  s.figure->AddObject(p);
  return p;
}

std::string CurvePoint(Reader& r, State& s) {
  const std::string label = r.Word();
  gobject* curve = FigureFindLabel(r, s);
  const OBCDPoint at = r.Point();
  if (!r.Error().empty()) return "";
  gpoint* p = NewPoint(s, label, at);
  s.figure->AddObject(new gon_curve(p, curve, 72));
  return FigureObjectLine(p);
}

std::string VectorPoint(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* from = FigureFindPoint(r, s);
  const OBCDPoint v = r.Point();
  if (!r.Error().empty()) return "";
  gpoint* p = NewPoint(s, label, from->GetPoint() + v);
  s.figure->AddObject(new gvector_difference(from, p, v));
  return FigureObjectLine(p);
}

std::string Opposite(Reader& r, State& s) {
  gpoint* p = FigureFindPoint(r, s);
  gpoint* q = FigureFindPoint(r, s);
  if (!r.Error().empty()) return "";
  s.figure->AddObject(new gopposite(p, q));
  return "ok";
}

// The animation relation named LABEL.
ganimation* FindAnimation(Reader& r, State& s) {
  const std::string label = r.Word();
  gob_iterator it;
  for (gobject* o = s.figure->objects.First(it); o != nullptr; o = s.figure->objects.Next(it))
    if (o->GetTypeCode() == gtype::kAnimation && label == o->GetNameString().Text()) return static_cast<ganimation*>(o);
  r.Fail("no animation labelled '" + label + "'");
  return nullptr;
}

std::string Animate(Reader& r, State& s) {
  const std::string label = r.Word();
  gpoint* p = FigureFindPoint(r, s);
  gobject* path = FigureFindLabel(r, s);
  const OBCD start = r.Number(), end = r.Number();
  if (!r.Error().empty()) return "";
  auto* animation = new ganimation(p, path);
  animation->SetName(QVString(label.c_str()));
  animation->SetRange(start, end);
  s.figure->AddObject(animation);
  return FigureObjectLine(p);
}

std::string Frame(Reader& r, State& s) {
  ganimation* animation = FindAnimation(r, s);
  const OBCD t = r.Number();
  if (!r.Error().empty()) return "";
  animation->SetPositionFromFraction(t);
  s.figure->dirty = 1;
  s.figure->Solve();
  return FigureObjectLine(animation->a);
}

const std::vector<Op> kImageOps = {
    {"translation", Translation}, {"rotation", Rotation}, {"dilatation", Dilatation},
    {"reflection", Reflection},   {"affine", Affine},     {"image", Image},
    {"curvepoint", CurvePoint},   {"vectorpoint", VectorPoint}, {"opposite", Opposite},
    {"animate", Animate},         {"frame", Frame},
};

}  // namespace

const std::vector<Op>& ImageOps() { return kImageOps; }

}  // namespace geomprobe
