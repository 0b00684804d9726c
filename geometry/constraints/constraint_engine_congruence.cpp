// The engine's congruence marks: making a mark for two segments and the
// group numbers that tell each mark how many ticks to draw.
#include <map>
#include <set>
#include <vector>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/type_codes.h"

namespace {

gcongruence* AsMark(gobject* o) {
  const uint32_t code = o->GetTypeCode();
  return code == gtype::kCongruence3 || code == gtype::kCongruence4 ? static_cast<gcongruence*>(o) : nullptr;
}

}  // namespace

gobject* constraint_engine::AddCongruenceMark(gsegment* p, gsegment* q) {
  if (p == nullptr || q == nullptr) return nullptr;
  gobject* mark = nullptr;
  if (gpoint* common = p->CommonEndpoint(q)) mark = new gcongruence3(p, q, common);
  else mark = new gcongruence4(p, q);
  Register(mark);
  userObjects.Append(mark);
  return mark;
}

gobject* constraint_engine::FindCongruenceMark(gobject* a, gobject* b) const {
  gob_iterator it;
  for (gobject* o = objects.First(it); o != nullptr; o = objects.Next(it)) {
    const gcongruence* mark = AsMark(o);
    if (mark == nullptr) continue;
    const gobject* s = mark->GetSegmentA();
    const gobject* t = mark->GetSegmentB();
    if ((s == a && t == b) || (s == b && t == a)) return o;
  }
  return nullptr;
}

void constraint_engine::RenumberCongruenceGroups() {
  std::vector<gcongruence*> marks;
  gob_iterator it;
  for (gobject* o = objects.First(it); o != nullptr; o = objects.Next(it)) {
    const uint32_t code = o->GetTypeCode();
    if (code == gtype::kSegment || code == gtype::kVector) static_cast<gsegment*>(o)->congruenceGroup = 0;
    if (gcongruence* mark = AsMark(o)) marks.push_back(mark);
  }
  uint32_t next = 0;
  for (gcongruence* mark : marks) {
    ++next;
    for (gsegment* s : {mark->GetSegmentA(), mark->GetSegmentB()})
      if (s != nullptr) s->congruenceGroup = next;
  }
  // Joined groups take the smaller number until nothing changes; each round
  // lowers at least one number, so the rounds are bounded.
  for (bool changed = true; changed;) {
    changed = false;
    for (gcongruence* mark : marks) {
      gsegment* s = mark->GetSegmentA();
      gsegment* t = mark->GetSegmentB();
      if (s == nullptr || t == nullptr || s->congruenceGroup == t->congruenceGroup) continue;
      const uint32_t low = s->congruenceGroup < t->congruenceGroup ? s->congruenceGroup : t->congruenceGroup;
      s->congruenceGroup = t->congruenceGroup = low;
      changed = true;
    }
  }
  // The numbers in use, compacted to 1 … k in their order.
  std::set<gsegment*> marked;
  for (gcongruence* mark : marks)
    for (gsegment* s : {mark->GetSegmentA(), mark->GetSegmentB()})
      if (s != nullptr) marked.insert(s);
  std::map<uint32_t, uint32_t> compact;
  for (gsegment* s : marked) compact[s->congruenceGroup] = 0;
  uint32_t k = 0;
  for (auto& [group, number] : compact) number = ++k;
  for (gsegment* s : marked) s->congruenceGroup = compact[s->congruenceGroup];
}
