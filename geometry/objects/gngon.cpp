// The regular n-gon: its parts, the removal cascade and selection, copies,
// the stream form and the choice of its construction.
#include "geometry/objects/gngon.h"

#include "geometry/constraints/ngon_constructions.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {


// Calls f with the point of every gngon_point relation attached.
template <typename F>
void ForEachVertexPoint(const gobject* ngon, F f) {
  // A missing relation list means no points. First and Next skip removed relations but still
  // deliver placed ones, which the active walk in GetConstruction leaves out.
  if (ngon->relations == nullptr) return;
  gob_iterator it;
  for (gobject* r = ngon->relations->First(it); r != nullptr; r = ngon->relations->Next(it))
    if (r->GetTypeCode() == gtype::kNgonPoint && static_cast<edge*>(r)->a != nullptr) f(static_cast<edge*>(r)->a);
}

}  // namespace

OBCD NgonTurn(uint32_t k, uint32_t n) {
  // The division comes last, so k = 1 and n = 4 give 2π·1/4 = π/2. n must not be zero;
  // VertexPosition tests sideCount before it calls.
  return ObcdDivideByInt(ObcdTimesInt(GeometryTwoPi(), static_cast<int32_t>(k)), static_cast<int32_t>(n));
}

gngon::gngon(gpoint* centrePoint, gpoint* firstVertexPoint, uint32_t sides)
    : centre(centrePoint), firstVertex(firstVertexPoint), sideCount(sides) {}

gngon::~gngon() {
  firstVertex.Assign(nullptr);
  centre.Assign(nullptr);
}

// The casts here are unchecked, so centre and firstVertex must hold nothing but gpoints. Either
// result can be null, and the methods below test for that before use.
gpoint* gngon::CentrePoint() const { return static_cast<gpoint*>(HeldObject(centre)); }
gpoint* gngon::FirstVertex() const { return static_cast<gpoint*>(HeldObject(firstVertex)); }

OBCDPoint gngon::VertexPosition(uint32_t k) const {
  // An n-gon that lacks a point or has no sides yields a default point. The zero test also keeps
  // NgonTurn from dividing by zero.
  if (CentrePoint() == nullptr || FirstVertex() == nullptr || sideCount == 0) return OBCDPoint();
  // With four sides, vertex 1 is the first vertex turned by −π/2 about the centre, and vertex 0
  // has a turn of zero.
  const OBCDTransform turn =
      OBCDTransform::RotationAbout(ObcdNegate(NgonTurn(k, sideCount)), CentrePoint()->GetPoint());
  return OBCDTransform::ApplyToPoint(turn, FirstVertex()->GetPoint());
}

// The order of the fields is the stream format: base part, centre, first vertex, side count. Read
// takes them in the same order, so the two must change together.
int gngon::Write(QVWriteFile& file) {
  gobject::Write(file);
  file.WriteObject(HeldObject(centre));
  file.WriteObject(HeldObject(firstVertex));
  file.WriteU32(sideCount);
  return 1;
}

int gngon::Read(QVReadFile& file) {
  gobject::Read(file);
  // Once the stream has failed, the references and the side count not yet read keep their values.
  // The return value is 1 either way, so a failure shows only in file.IsOk().
  for (QVLinkableRef* ref : {&centre, &firstVertex}) {
    if (!file.IsOk()) break;
    gobject* o = ReadKeptObject<gpoint>(file);
    ref->Assign(o);
  }
  if (file.IsOk()) sideCount = file.ReadU32();
  return 1;
}

// One doomed point is enough, be it the centre, the first vertex or a related vertex point,
// because the n-gon cannot outlive a point it is built on.
void gngon::InheritDoomed() {
  bool doomed = (CentrePoint() != nullptr && CentrePoint()->IsDoomed()) ||
                (FirstVertex() != nullptr && FirstVertex()->IsDoomed());
  ForEachVertexPoint(this, [&doomed](gobject* p) { doomed = doomed || p->IsDoomed(); });
  if (doomed) engineFlags |= gengine::kDoomed;
}

void gngon::InheritMarkedThroughOwner() {
  bool all = true;
  ForEachVertexPoint(this, [&all](gobject* p) { all = all && p->IsMarkedOrThroughOwner(); });
  if (all) displayFlags |= gdisplay::kMarkedThroughOwner;
}

void gngon::OrphanParts() {
  // The points are only marked as orphans here. gob_list::MarkDoomedRemoved later turns an orphan
  // into a doomed object, unless RescueParts has cleared the bit.
  if (!IsDoomed()) return;
  for (gpoint* p : {CentrePoint(), FirstVertex()})
    if (p != nullptr) p->engineFlags |= gengine::kOrphan;
}

void gngon::RescueParts() {
  // A surviving n-gon takes back the orphan bit from points it shares with a doomed one. This
  // works only after OrphanParts has run on the whole list, or a later owner would set the bit
  // again.
  if (IsDoomed()) return;
  for (gpoint* p : {CentrePoint(), FirstVertex()})
    if (p != nullptr) p->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
}

void gngon::PassMarkToParts() {
  // The mark goes to the centre alone; the first vertex does not get it.
  if (IsMarked() && CentrePoint() != nullptr) CentrePoint()->displayFlags |= gdisplay::kMarkedThroughOwner;
}

gngon* gngon::CreateLike(gpoint* centrePoint, gpoint* firstVertexPoint) const {
  return new gngon(centrePoint, firstVertexPoint, sideCount);
}

gobject* gngon::CloneInto(gob_list& target) {
  // The clone field remembers the copy, so a second call returns the same object, and a point
  // shared by two n-gons can stay shared between their copies.
  if (clone != nullptr) return clone;
  gpoint* c = CentrePoint() != nullptr ? static_cast<gpoint*>(CentrePoint()->CloneInto(target)) : nullptr;
  gpoint* v = FirstVertex() != nullptr ? static_cast<gpoint*>(FirstVertex()->CloneInto(target)) : nullptr;
  gngon* copy = CreateLike(c, v);
  copy->CopyWordsFrom(this);
  target.Append(copy);
  clone = copy;
  return copy;
}

void gngon::CopyValueFrom(gobject* other) {
  // Only the side count is taken over, and an object that is not an n-gon changes nothing.
  if (auto* n = dynamic_cast<gngon*>(other)) sideCount = n->sideCount;
}

bool gngon::GetConstruction(construction** out, bool make) {
  edge* r[2] = {nullptr, nullptr};
  if (relations != nullptr) {
    gob_iterator it;
    int i = 0;
    // Only the first two active relations decide the construction; removed and placed ones are
    // passed over.
    for (gobject* x = relations->FirstActive(it); x != nullptr && i < 2; x = relations->NextActive(it))
      r[i++] = static_cast<edge*>(x);
  }
  const uint32_t c1 = r[0] != nullptr ? r[0]->GetCurveClass() : 0;
  // Rank selects how many relations are consulted: none at 0, the first at 2, both at 4. A
  // combination without a case returns false.
  switch (rank) {
    case 0: return GiveConstruction<null_construction>(out, make, this);
    case 2:
      if (c1 == kNgonCenterClass) return GiveConstruction<null_construction>(out, make, this);
      if (c1 == kNgonPointClass) return GiveConstruction<construct_ngon_p>(out, make, this, r[0]);
      return false;
    case 4:
      // The centre relation has to come first in this pair. It adds no argument: the construction
      // is built from the vertex point relation r[1] alone.
      if (c1 == kNgonCenterClass && r[1] != nullptr && r[1]->GetCurveClass() == kNgonPointClass)
        return GiveConstruction<construct_ngon_p>(out, make, this, r[1]);
      if (c1 == kNgonPointClass && r[1] != nullptr && r[1]->GetCurveClass() == kNgonPointClass)
        return GiveConstruction<construct_ngon_p_p>(out, make, this, r[0], r[1]);
      return false;
    default: return false;
  }
}
