#include "geometry/constraints/unpin_candidates.h"

#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"

int32_t UnpinScore(gobject* o) {
  if (o->GetTypeCode() != gtype::kPoint || o->relations == nullptr) return 1;
  gob_iterator it;
  auto* r1 = static_cast<edge*>(o->relations->First(it));
  auto* r2 = r1 != nullptr ? static_cast<edge*>(o->relations->Next(it)) : nullptr;
  if (r1 == nullptr || r2 == nullptr) return 1;
  gobject* p = r1->OtherEnd(o);
  gobject* q = r2->OtherEnd(o);
  if (p != nullptr && q != nullptr && p->IsTangentTo(q)) return 2;
  if (r1->GetTypeCode() == gtype::kIncidence && r2->GetTypeCode() == gtype::kIncidence && p != nullptr &&
      q != nullptr && p->GetTypeCode() == gtype::kSegment && q->GetTypeCode() == gtype::kSegment &&
      p->HasRelationWith(q, gtype::kAngle, gangle::kCEType))
    return 0;
  return 1;
}

bool unpin_candidates::Qualifies(const gobject* o) const {
  if (o->IsRemoved() || o->IsPlaced()) return false;
  const bool tentative = (o->optionFlags & goption::kPinnedTentatively) && !(o->optionFlags & goption::kPinned);
  const uint32_t limit = o->GetCEType() == 10 ? 5 : 4;
  return tentative && o->rank <= limit;
}

void unpin_candidates::Clear() {
  positions_.clear();
  byPosition_.clear();
  scores_.clear();
  joined_.clear();
  all_.clear();
  scoreTwo_.clear();
}

void unpin_candidates::Reset(const gob_list& objects) {
  Clear();
  const size_t n = objects.RawCount();
  positions_.reserve(n);
  byPosition_.resize(n);
  scores_.assign(n, 1);
  joined_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    gobject* o = objects.RawAt(i);
    byPosition_[i] = o;
    positions_.emplace(o, i);
    if (Qualifies(o)) Add(i, o);
  }
}

void unpin_candidates::Consider(gobject* object) {
  if (object == nullptr || !Qualifies(object)) return;
  const auto found = positions_.find(object);
  if (found == positions_.end() || joined_[found->second]) return;
  Add(found->second, object);
}

void unpin_candidates::Add(size_t position, gobject* object) {
  joined_[position] = 1;
  scores_[position] = static_cast<int8_t>(UnpinScore(object));
  all_.insert(position);
  if (scores_[position] == 2) scoreTwo_.insert(position);
}
