// The objects that planning may free from their tentative pins, kept in the
// order of the figure's list as the planning goes: an object pinned
// tentatively (and not pinned for good) joins once its rank is in reach and
// leaves when it is placed. Ranks only fall while a plan is made, so an
// object that joined stays until it is placed; the planner's search then
// costs what it tries, not a walk over the rest of the figure a round.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // Starts a plan over the list (which keeps its order while the plan is
  // made).
  void Reset(const gob_list& objects);
  void Clear();
  // At the first search of the plan, the objects from the list position on
  // (every one before it is placed) that qualify then join; a plan whose
  // work list places everything never walks the figure for them.
  void Gather(size_t from);
  // After the first search, an object whose rank fell joins when it
  // qualifies now.
  void Consider(gobject* object);
  // The candidates in list order, the placed ones left out; with twoOnly
  // only those of score 2. Stops when visit(object, score) answers true and
  // returns that object, else nullptr.
  template <typename Visit>
  gobject* FirstWhere(bool twoOnly, Visit visit);

 private:
  // One bit a position of the list, with the first word that may hold one.
  struct Bits {
    std::vector<uint64_t> words;
    size_t first = 0;
  };
  bool Qualifies(const gobject* object) const;
  gobject* At(size_t position) const;
  void Add(size_t position, gobject* object);
  template <typename Visit>
  gobject* Scan(Bits& bits, Visit visit);

  const gob_list* list_ = nullptr;
  bool gathered_ = false;
  // 0 for an object that has not joined, else its score + 1.
  std::vector<uint8_t> joined_;
  Bits all_;
  Bits scoreTwo_;
};

template <typename Visit>
gobject* unpin_candidates::FirstWhere(bool twoOnly, Visit visit) {
  return Scan(twoOnly ? scoreTwo_ : all_, visit);
}

template <typename Visit>
gobject* unpin_candidates::Scan(Bits& bits, Visit visit) {
  while (bits.first < bits.words.size() && bits.words[bits.first] == 0) ++bits.first;
  for (size_t w = bits.first; w < bits.words.size(); ++w) {
    for (uint64_t left = bits.words[w]; left != 0; left &= left - 1) {
      const size_t position = w * 64 + static_cast<size_t>(__builtin_ctzll(left));
      gobject* o = At(position);
      if (!Qualifies(o)) {
        bits.words[w] &= ~(uint64_t{1} << (position % 64));
        continue;
      }
      if (visit(o, static_cast<int32_t>(joined_[position]) - 1)) return o;
    }
  }
  return nullptr;
}
