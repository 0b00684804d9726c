/*
 * Tracks which objects of a list planning may free from tentative pins, as bit sets over list
 * positions. Reset binds a list, Gather fills the sets once, and Consider adds later arrivals by
 * the planPosition that Gather stored in them. Add records the score and sets the bits that the
 * search then walks in list order.
 */
#include "geometry/constraints/unpin_candidates.h"

#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"

// Only the first two relations count, and a point with fewer scores 1. Tangency is tested first,
// so it wins over the angle case.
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
  // Rank 5 is still in reach for CE type 10 only; the others stop at 4.
  const uint32_t limit = o->GetCEType() == 10 ? 5 : 4;
  return tentative && o->rank <= limit;
}

gobject* unpin_candidates::At(size_t position) const { return list_->RawAt(position); }

void unpin_candidates::Clear() {
  list_ = nullptr;
  gathered_ = false;
  joined_.clear();
  all_ = Bits();
  scoreTwo_ = Bits();
}

void unpin_candidates::Reset(const gob_list& objects) {
  Clear();
  list_ = &objects;
}

void unpin_candidates::Gather(size_t from) {
  if (gathered_ || list_ == nullptr) return;
  gathered_ = true;
  const size_t n = list_->RawCount();
  joined_.assign(n, 0);
  // Rounded up to whole words: 65 positions take 2 words.
  all_.words.assign((n + 63) / 64, 0);
  all_.first = from / 64;
  scoreTwo_.words.assign(all_.words.size(), 0);
  scoreTwo_.first = all_.first;
  for (size_t i = from; i < n; ++i) {
    gobject* o = list_->RawAt(i);
    o->planPosition = static_cast<uint32_t>(i);
    if (Qualifies(o)) Add(i, o);
  }
}

void unpin_candidates::Consider(gobject* object) {
  if (!gathered_ || object == nullptr) return;
  const size_t position = object->planPosition;
  // Objects before the gathered range may carry an old planPosition, hence the comparison with the
  // list entry. An object the search has dropped keeps its joined_ mark and does not join twice.
  if (position >= joined_.size() || joined_[position] != 0 || At(position) != object || !Qualifies(object)) return;
  Add(position, object);
}

void unpin_candidates::Add(size_t position, gobject* object) {
  const int32_t score = UnpinScore(object);
  joined_[position] = static_cast<uint8_t>(score + 1);
  const size_t w = position / 64;
  const uint64_t bit = uint64_t{1} << (position % 64);
  all_.words[w] |= bit;
  // The search moves first past empty words, so a late joiner in an earlier word must pull it
  // back.
  if (w < all_.first) all_.first = w;
  if (score == 2) {
    scoreTwo_.words[w] |= bit;
    if (w < scoreTwo_.first) scoreTwo_.first = w;
  }
}
