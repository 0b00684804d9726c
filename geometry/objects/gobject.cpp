/*
 * Holds the state shared by figure objects and relations: flag fields packed into 16-bit words, a
 * short name, one saved copy for undo, and the list of attached relations. Those relations feed
 * the rank, since SumDegrees adds up the degree field stored in each, and they answer how two
 * objects are connected. The first AddRelation makes the list and the destructor deletes it, so
 * code that walks it first makes sure it exists. Much of the rest is default behaviour for derived
 * classes to replace.
 */
#include "geometry/objects/gobject.h"

#include <cstring>
#include <utility>

#include "framework/documents/qv_hot_link.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "storage/objects/calc_chars.h"

gobject* HeldObject(const QVLinkableRef& ref) { return static_cast<gobject*>(ref.Get()); }

// The field initialisers do the work: engineFlags 9 is 1 + (2 << 2), so a new object counts as
// computed and carries 2 degrees.
gobject::gobject() = default;

gobject::~gobject() { delete relations; }

void gobject::SetChangeState(uint32_t state) {
  engineFlags = static_cast<uint16_t>((engineFlags & ~gengine::kChangeMask) |
                                      ((state << gengine::kChangeShift) & gengine::kChangeMask));
}

// Four bits hold 0 to 15 and larger values wrap: 16 << 2 is 0x40, which the mask 0x3C turns into
// 0.
void gobject::SetDegrees(uint32_t degrees) {
  engineFlags = static_cast<uint16_t>((engineFlags & ~gengine::kDegreesMask) |
                                      ((degrees << gengine::kDegreesShift) & gengine::kDegreesMask));
}

// The base IsDefined reads the display bit alone, so both words change here together to keep the
// engine's bit in agreement.
void gobject::SetDefined(bool defined) {
  if (defined) {
    displayFlags |= gdisplay::kDefined;
    engineFlags |= gengine::kComputed;
  } else {
    displayFlags &= static_cast<uint16_t>(~gdisplay::kDefined);
    engineFlags &= static_cast<uint16_t>(~gengine::kComputed);
  }
}

// The word order must match SwapState, which exchanges by index. Engine flags, rank and relations
// are not saved, so an undo leaves them as they are.
void gobject::SaveState() {
  const uint16_t words[7] = {displayFlags, optionFlags, attrA, attrB, attrC, attrD, attrE};
  std::memcpy(savedFlags, words, sizeof words);
  std::memcpy(savedName, name, sizeof name);
}

// Exchanges instead of restoring, so a second call reverses the first and one copy serves both
// undo and redo. Before any SaveState the copy is zeros and an empty name.
int gobject::SwapState() {
  uint16_t* words[7] = {&displayFlags, &optionFlags, &attrA, &attrB, &attrC, &attrD, &attrE};
  for (int i = 0; i < 7; ++i) {
    const uint16_t held = *words[i];
    *words[i] = savedFlags[i];
    savedFlags[i] = held;
  }
  char held[sizeof name];
  std::memcpy(held, name, sizeof name);
  std::memcpy(name, savedName, sizeof name);
  std::memcpy(savedName, held, sizeof name);
  return 0;
}

uint32_t gobject::SumDegrees(bool activeOnly) const {
  uint32_t sum = 0;
  if (relations != nullptr) {
    gob_iterator it;
    for (gobject* r = activeOnly ? relations->FirstActive(it) : relations->First(it); r != nullptr;
         r = activeOnly ? relations->NextActive(it) : relations->Next(it))
      sum += r->Degrees();
  }
  // Either bit adds 2, and both together still add 2: relations of degrees 1 and 2 on such an
  // object give 5.
  if (optionFlags & (goption::kPinned | goption::kPinnedTentatively)) sum += 2;
  return sum;
}

// Also takes the object out of the placed and scheduled states; RecountRank renews the number but
// leaves those bits alone.
void gobject::UpdateRank() {
  engineFlags &= static_cast<uint16_t>(~(gengine::kPlaced | gengine::kScheduled));
  rank = SumDegrees(false);
}

uint32_t gobject::CountDegrees() const { return SumDegrees(true); }

void gobject::RecountRank() { rank = SumDegrees(false); }

OBCDPoint gobject::GetPoint() const { return {GeometryZero(), GeometryZero()}; }

OBCDPoint gobject::GetDirection() const { return {GeometryOne(), GeometryZero()}; }

OBCD gobject::GetRadiusValue() const { return GeometryZero(); }

OBCDPoint gobject::PointAtParameter(OBCDPoint* out, OBCD, int32_t, int32_t) {
  *out = {GeometryZero(), GeometryZero()};
  return *out;
}

// The near point is ignored and the parameter is not written. GetPoint is virtual, so a class that
// overrides it gets its own position here.
OBCDPoint gobject::NearestPointNear(OBCDPoint* out, OBCDPoint, OBCD*) {
  *out = GetPoint();
  return *out;
}

void gobject::DrawHighlight(TZWorldWindow* view) {
  if (IsDefined() && IsShown() && (IsMarked() || (displayFlags & gdisplay::kHighlight))) DrawMarked(view, true);
}

// Compares constraint types, not type codes. A pinned object matches nothing, not even itself,
// while a tentative pin does not count.
bool gobject::IsSameKind(gobject* other) {
  return other != nullptr && other->GetCEType() == GetCEType() && (optionFlags & goption::kPinned) == 0;
}

void gobject::SetName(const QVString& text) {
  // Whole characters only, as many as fit in 14 bytes.
  const char* p = text.Text();
  // With 13 bytes kept, a two-byte character would make 15, so the loop stops at 13 and leaves the
  // last byte unused.
  size_t kept = 0;
  while (p[kept] != 0) {
    const size_t size = static_cast<size_t>(PegCharSize(p + kept));
    if (kept + size > static_cast<size_t>(kGobjectNameBytes)) break;
    kept += size;
  }
  // Clearing all 15 bytes supplies the terminator and removes the tail of a longer earlier name.
  std::memset(name, 0, sizeof name);
  std::memcpy(name, p, kept);
}

// "A" gives "A'". A name already 14 bytes long is taken over unchanged, and a null or nameless
// source leaves this name alone.
void gobject::DeriveNameFrom(gobject* other) {
  if (other == nullptr || other->name[0] == 0) return;
  QVString derived(other->name);
  // A two-byte character counts two, so the byte length is the measure.
  if (std::strlen(other->name) < static_cast<size_t>(kGobjectNameBytes)) derived.AppendCString("'");
  SetName(derived);
}

// The mask is 0xF020: 0x0004 here and 0x9064 in the source give 0x9024, so the defined bit stays
// this object's own.
void gobject::CopyStyleFrom(gobject* other) {
  if (other == nullptr) return;
  constexpr uint16_t kStyle = gdisplay::kLabel | gdisplay::kPenMask | gdisplay::kShown;
  displayFlags = static_cast<uint16_t>((displayFlags & ~kStyle) | (other->displayFlags & kStyle));
}

void gobject::SetOrphanOf(gobject* part, bool on) {
  if (part == nullptr) return;
  if (on) part->engineFlags |= gengine::kOrphan;
  else part->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
}

// Name, rank and relations are not copied here. The clone pointer lasts until ClearCloneCache
// resets it.
gobject* gobject::FinishClone(gobject* copy, gob_list& target) {
  copy->CopyWordsFrom(this);
  target.Append(copy);
  clone = copy;
  return copy;
}

void gobject::CopyWordsFrom(const gobject* other) {
  engineFlags = other->engineFlags;
  displayFlags = other->displayFlags;
  optionFlags = other->optionFlags;
  attrA = other->attrA;
  attrB = other->attrB;
  attrC = other->attrC;
  attrD = other->attrD;
  attrE = other->attrE;
}

// Sorted insertion is what lets HasRelationWith search just one stretch of the list.
void gobject::AddRelation(edge* relation) {
  if (relation == nullptr) return;
  if (relations == nullptr) relations = new sorted_by_ce_type_gob_list();
  relations->InsertSorted(relation);
}

void gobject::RemoveRelation(edge* relation) {
  if (relations != nullptr) relations->Remove(relation);
}

edge* gobject::FindRelationByCEType(uint32_t ceType) const {
  if (relations == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it))
    if (r->GetCEType() == ceType) return static_cast<edge*>(r);
  return nullptr;
}

namespace {

// The end of a relation that is not the object itself.
gobject* OtherEnd(const edge* relation, const gobject* self) {
  // Expects self to be one of the ends; for an unrelated object it would return a.
  return relation->a == self ? relation->b : relation->a;
}

}  // namespace

// Walks active relations only, so a placed relation does not count here, though HasRelationWith
// does find it.
bool gobject::IsRelatedTo(gobject* other) const {
  if (relations == nullptr) return false;
  gob_iterator it;
  for (gobject* r = relations->FirstActive(it); r != nullptr; r = relations->NextActive(it))
    if (OtherEnd(static_cast<edge*>(r), this) == other) return true;
  return false;
}

namespace {

// The list to search for a relation between two objects, and the object
// whose list it is. A relation between two objects that are not relations
// themselves stands in both their lists: the shorter one is taken, so that
// asking about a transformation, which holds a relation to each of its
// images, costs what the other object holds.
std::pair<const gobject*, const gobject*> SearchSides(const gobject* self, const gobject* other) {
  // Callers have checked self's list. With 40 entries there and 3 in other's, the 3 are scanned; a
  // tie keeps self.
  if (other != nullptr && other->relations != nullptr && !self->IsEdge() && !other->IsEdge() &&
      other->relations->RawCount() < self->relations->RawCount())
    return {other, self};
  return {self, other};
}

// A relation of the type in from's list whose other end is to.
bool ScanRelations(const gobject* from, const gobject* to, uint32_t typeCode) {
  gob_iterator it;
  for (gobject* r = from->relations->First(it); r != nullptr; r = from->relations->Next(it))
    if (r->GetTypeCode() == typeCode && OtherEnd(static_cast<edge*>(r), from) == to) return true;
  return false;
}

}  // namespace

bool gobject::HasRelationWith(gobject* other, uint32_t typeCode) const {
  if (relations == nullptr) return false;
  const auto [from, to] = SearchSides(this, other);
  return ScanRelations(from, to, typeCode);
}

bool gobject::HasRelationWith(gobject* other, uint32_t typeCode, uint32_t ceType) const {
  if (relations == nullptr) return false;
  const auto [from, to] = SearchSides(this, other);
  const sorted_by_ce_type_gob_list& list = *from->relations;
  // The stretch search relies on sorted entries, so a list out of order is scanned whole.
  if (!list.InOrder()) return ScanRelations(from, to, typeCode);
  for (size_t i = list.FirstOfCEType(ceType); i < list.RawCount(); ++i) {
    gobject* r = list.RawAt(i);
    if (r->GetCEType() != ceType) break;
    // RawAt also yields removed relations, so they are filtered here. For constraint types 1, 3,
    // 3, 5 and ceType 3, entries 1 and 2 are tested and entry 3 ends the loop.
    if (!r->IsRemoved() && r->GetTypeCode() == typeCode && OtherEnd(static_cast<edge*>(r), from) == to) return true;
  }
  return false;
}

bool gobject::IsTangentTo(gobject* other) const {
  return HasRelationWith(other, gtype::kTangency, gtangency::kCEType);
}

// The seven listed colours form a ring, so seven applications return the starting colour: 0x0000
// goes to 0x0660 and 0xF99B back to 0x0000.
uint16_t MarkedColour(uint16_t colour) {
  switch (colour) {
    case 0x0000: return 0x0660;
    case 0x0660: return 0x633F;
    case 0x633F: return 0x07FF;
    case 0x07FF: return 0xF986;
    case 0xF986: return 0xFFE0;
    case 0xFFE0: return 0xF99B;
    case 0xF99B: return 0x0000;
    case 254:
    case 255: return colour;
    default: return 0x0000;
  }
}
