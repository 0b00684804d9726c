// The planning's work list: the objects ready to be placed, in the order a
// list sorted by constraint type keeps them (ascending type, the newest of a
// type first), with objects put in front by Prepend. Each operation costs
// no more than the objects put in front that it passes (usually none): the
// sorted part is one stack a type, so that a plan over thousands of
// objects never moves the whole list for one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/documents/qv_hot_link.h"

class gobject;

class plan_work_list {
 public:
  // In front of everything.
  void Prepend(gobject* object);
  // Before the first object (from the front) whose type is at least its own.
  void InsertSorted(gobject* object);
  // Takes the first object into out; false when the list is empty.
  bool PopFirst(QVLinkableRef& out);
  size_t Count() const { return count_; }
  void Clear();

 private:
  // The objects put in front and those sorted before them, the first last.
  std::vector<QVLinkableRef> front_;
  // The rest by type, the newest of a type last.
  std::map<uint32_t, std::vector<QVLinkableRef>> sorted_;
  size_t count_ = 0;
};
