// The objects that planning may free from their tentative pins, kept in the
// order of the figure's list as the planning goes: an object pinned
// tentatively (and not pinned for good) joins once its rank is in reach and
// leaves when it is placed. Ranks only fall while a plan is made, so an
// object that joined stays until it is placed; the planner's search then
// costs what it tries, not a walk over the rest of the figure a round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

class gob_list;
class gobject;

// The score with which the unpin search prefers a point: 2 at two objects
// tangent to each other, 0 on two segments an angle joins, else 1. It holds
// while a plan is made (the relations do not change), so each candidate is
// scored once.
int32_t UnpinScore(gobject* object);

class unpin_candidates {
 public:
  // Starts a plan over the list: every object that qualifies now joins.
  void Reset(const gob_list& objects);
  void Clear();
  // An object whose rank fell joins when it qualifies now.
  void Consider(gobject* object);
  // The candidates in list order, the placed ones left out; with twoOnly
  // only those of score 2. Stops when visit answers true and returns that
  // object, else nullptr.
  template <typename Visit>
  gobject* FirstWhere(bool twoOnly, Visit visit);
  int32_t ScoreOf(size_t position) const { return scores_[position]; }

 private:
  bool Qualifies(const gobject* object) const;
  void Add(size_t position, gobject* object);

  std::unordered_map<const gobject*, size_t> positions_;
  std::vector<gobject*> byPosition_;
  std::vector<int8_t> scores_;
  std::vector<uint8_t> joined_;
  std::set<size_t> all_;
  std::set<size_t> scoreTwo_;
};

template <typename Visit>
gobject* unpin_candidates::FirstWhere(bool twoOnly, Visit visit) {
  std::set<size_t>& from = twoOnly ? scoreTwo_ : all_;
  for (auto it = from.begin(); it != from.end();) {
    gobject* o = byPosition_[*it];
    if (!Qualifies(o)) {
      it = from.erase(it);
      continue;
    }
    if (visit(o, *it)) return o;
    ++it;
  }
  return nullptr;
}
