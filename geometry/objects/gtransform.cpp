/*
 * Stores, reloads, saves and rebuilds the matrices of the plane maps, and picks the construction
 * that can recompute them. The derived kinds treat their own parameters (centre and number, mirror
 * line or vector) as the source, and UpdateTransform derives the matrix from them and marks the
 * object defined. Writing, reading, saving and swapping pass through gtransform, so parameters and
 * matrix travel together and need no rebuild afterwards. GetConstruction chooses by rank first,
 * then by the leading active relations.
 */
#include "geometry/objects/gtransform.h"

#include <utility>

#include "geometry/constraints/construction.h"
#include "geometry/constraints/transform_constructions.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/objects/active_relations.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/image_relations.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr uint32_t kClassImage = 25;
constexpr uint32_t kClassDefinition = 26;

void WriteMatrix(QVWriteFile& file, const OBCDMatrix3& m) {
  for (const auto& row : m.m)
    for (const OBCD& x : row) file.WriteOBCD(x);
}

// Row by row, the order in which WriteMatrix emits them, so out[3] is the first entry of the
// second row.
void ReadNine(QVReadFile& file, OBCD out[9]) {
  for (int i = 0; i < 9; ++i) file.ReadOBCD(&out[i]);
}

void WritePoint(QVWriteFile& file, const OBCDPoint& p) {
  file.WriteOBCD(p.x);
  file.WriteOBCD(p.y);
}

void ReadPoint(QVReadFile& file, OBCDPoint* p) {
  file.ReadOBCD(&p->x);
  file.ReadOBCD(&p->y);
}

// The tolerance is absolute, not scaled to the operands, and a difference equal to it already
// counts as apart.
bool Near(const OBCD& x, const OBCD& y) { return ObcdLess(ObcdAbs(ObcdMinus(x, y)), GeometryTolerance()); }

// The active relation of the given class that comes first, else null.
edge* FirstActiveOfClass(const gobject* o, uint32_t curveClass) {
  const ActiveRelations r = FirstActiveRelations(o);
  // Just the leading active relation is tested: one of the wanted class in second place still
  // gives null.
  return r.Class(0) == curveClass ? r.e[0] : nullptr;
}

}  // namespace

// Looks at the linear part alone, so a translation never matters. With rows (0, −2) and (2, 0), d
// equals a and c equals −b, a quarter turn scaled by 2, which passes; rows (2, 0) and (0, 1) fail
// both forms.
bool IsSimilarity(const OBCDTransform& t) {
  const OBCD& a = t.matrix.m[0][0];
  const OBCD& b = t.matrix.m[0][1];
  const OBCD& c = t.matrix.m[1][0];
  const OBCD& d = t.matrix.m[1][1];
  // A rotation by s: d = a, c = −b; its mirror: d = −a, c = b.
  return (Near(d, a) && Near(c, ObcdNegate(b))) || (Near(d, ObcdNegate(a)) && Near(c, b));
}

// ---- gtransform ---------------------------------------------------------------------

int gtransform::Write(QVWriteFile& file) {
  // The stream order is base fields, matrix, inverse. Read and the derived classes rely on it,
  // since they add their own fields behind these.
  gobject::Write(file);
  WriteMatrix(file, transform.matrix);
  WriteMatrix(file, transform.inverse);
  return 1;
}

int gtransform::Read(QVReadFile& file) {
  gobject::Read(file);
  OBCD m[9], i[9];
  ReadNine(file, m);
  ReadNine(file, i);
  // The entries lie in rows, so m[2] and m[5] are the translation column. The last row (m[6] to
  // m[8]) goes unused, but it has to be read for the inverse to start at the right place.
  transform = OBCDTransform({m[0], m[1]}, {m[3], m[4]}, {m[2], m[5]}, {i[0], i[1]}, {i[3], i[4]}, {i[2], i[5]});
  // The flag is not stored: a plain map that is a similarity (a translation
  // the user entered, say) keeps mapping circles to circles after a reload.
  if (GetTypeCode() == 21) preservesCircles = IsSimilarity(transform);
  return 1;
}

// Walks the whole relation list, not just the active relations, and takes the doomed flag over
// from the object at end b of a definition relation. A definition without a definer is passed
// over.
void gtransform::InheritDoomed() {
  if (relations == nullptr) return;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it)) {
    if (r->GetCEType() != kClassDefinition) continue;
    const gobject* definer = static_cast<edge*>(r)->b;
    if (definer != nullptr && definer->IsDoomed()) engineFlags |= gengine::kDoomed;
  }
}

void gtransform::SaveState() {
  savedTransform = transform;
  gobject::SaveState();
}

// Exchanges rather than restores, so a second call brings the first state back. The derived
// versions swap their parameters as well, which keeps them matched to the matrix without a
// rebuild.
int gtransform::SwapState() {
  std::swap(transform, savedTransform);
  gobject::SwapState();
  return 0;
}

bool gtransform::GetConstruction(construction** out, bool make) {
  if (rank == 0) return GiveConstruction<null_construction>(out, make, static_cast<gobject*>(this));
  return false;
}

// ---- gcentral_transform ---------------------------------------------------------------

int gcentral_transform::Write(QVWriteFile& file) {
  gtransform::Write(file);
  WritePoint(file, centre);
  file.WriteOBCD(parameter);
  return 1;
}

int gcentral_transform::Read(QVReadFile& file) {
  // The base read has already restored the matrix, so UpdateTransform is not called once the
  // centre and parameter are in.
  gtransform::Read(file);
  ReadPoint(file, &centre);
  file.ReadOBCD(&parameter);
  return 1;
}

void gcentral_transform::SaveState() {
  savedCentre = centre;
  savedParameter = parameter;
  gtransform::SaveState();
}

int gcentral_transform::SwapState() {
  std::swap(centre, savedCentre);
  std::swap(parameter, savedParameter);
  return gtransform::SwapState();
}

bool gcentral_transform::GetConstruction(construction** out, bool make) {
  if (rank == 0) return gtransform::GetConstruction(out, make);
  if (rank != 2) return false;
  // Rank 2 fits a single gtransform_definition, which carries two degrees; its end b is the object
  // that supplies the centre.
  edge* e = FirstActiveOfClass(this, kClassDefinition);
  return e != nullptr && GiveConstruction<construct_central_transform_p>(out, make, e->b, static_cast<gobject*>(this));
}

void gcentral_transform::ApplyTransform(const OBCDTransform& t) {
  // Maps the saved centre, not the current one, so the steps of a drag do not add up: from a saved
  // (1, 0), moves by (2, 0) and then (3, 0) end at (4, 0), not (6, 0). SaveState must therefore
  // run before the drag starts. The parameter stays as it is.
  centre = OBCDTransform::ApplyToPoint(t, savedCentre);
  UpdateTransform();
}

void grotation::UpdateTransform() {
  transform = OBCDTransform::RotationAbout(parameter, centre);
  MarkRebuilt();
}

void gdilatation::UpdateTransform() {
  transform = OBCDTransform::DilationAbout(parameter, centre);
  MarkRebuilt();
}

// ---- greflection ------------------------------------------------------------------------

greflection::greflection() = default;

// A virtual call inside a constructor reaches this class's own UpdateTransform, so the matrix is
// ready at once. The default constructor does no such rebuild.
greflection::greflection(const OBCDLine& line) : mirror(line) { UpdateTransform(); }

int greflection::Write(QVWriteFile& file) {
  gtransform::Write(file);
  file.WriteOBCD(mirror.a);
  file.WriteOBCD(mirror.b);
  file.WriteOBCD(mirror.c);
  return 1;
}

int greflection::Read(QVReadFile& file) {
  gtransform::Read(file);
  file.ReadOBCD(&mirror.a);
  file.ReadOBCD(&mirror.b);
  file.ReadOBCD(&mirror.c);
  return 1;
}

void greflection::SaveState() {
  savedMirror = mirror;
  gtransform::SaveState();
}

int greflection::SwapState() {
  std::swap(mirror, savedMirror);
  return gtransform::SwapState();
}

bool greflection::GetConstruction(construction** out, bool make) {
  if (rank == 0) return gtransform::GetConstruction(out, make);
  if (rank == 2) {
    edge* e = FirstActiveOfClass(this, kClassDefinition);
    return e != nullptr && GiveConstruction<construct_reflection_l>(out, make, e->b, static_cast<gobject*>(this));
  }
  // Rank 4 is the sum of two gimage relations of two degrees each: the mirror is then found from
  // an object and its image.
  if (rank != 4) return false;
  const ActiveRelations r = FirstActiveRelations(this);
  // The cast to gimage below rests on this class test.
  if (r.Class(0) != kClassImage || r.Class(1) != kClassImage) return false;
  gobject* first = r.e[0]->b;
  gobject* second = r.e[1]->b;
  if (first == nullptr || second == nullptr || first->GetTypeCode() != 7 || second->GetTypeCode() != 7) return false;
  // The source is the end of the relation on the source side.
  const bool firstIsSource = static_cast<gimage*>(r.e[0])->direction != 0;
  // Direction is read from the first relation alone; the end of the second takes the other role.
  // If the first has direction 0, its end is the image and the second's end the source.
  gobject* source = firstIsSource ? first : second;
  gobject* image = firstIsSource ? second : first;
  return GiveConstruction<construct_reflection_p_p>(out, make, source, image, static_cast<gobject*>(this));
}

void greflection::UpdateTransform() {
  transform = OBCDTransform::ReflectionInLine(mirror);
  MarkRebuilt();
}

// ---- gtranslation -----------------------------------------------------------------------

int gtranslation::Write(QVWriteFile& file) {
  gtransform::Write(file);
  WritePoint(file, vector);
  return 1;
}

int gtranslation::Read(QVReadFile& file) {
  gtransform::Read(file);
  ReadPoint(file, &vector);
  return 1;
}

void gtranslation::SaveState() {
  savedVector = vector;
  gtransform::SaveState();
}

int gtranslation::SwapState() {
  std::swap(vector, savedVector);
  return gtransform::SwapState();
}

bool gtranslation::GetConstruction(construction** out, bool make) {
  if (rank == 0) return gtransform::GetConstruction(out, make);
  // As with the central maps, two degrees come from one definition relation, here to the object
  // that gives the vector.
  if (rank != 2) return false;
  edge* e = FirstActiveOfClass(this, kClassDefinition);
  return e != nullptr && GiveConstruction<construct_translation_v>(out, make, e->b, static_cast<gobject*>(this));
}

void gtranslation::UpdateTransform() {
  transform = OBCDTransform::Translation(vector);
  MarkRebuilt();
}
