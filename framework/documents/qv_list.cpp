/*
 * Keeps a ring of nodes reached through the last one, whose next is the first, so both ends are
 * found without a walk. Searches by value start at the first node and act on the first match,
 * which matters when a value occurs twice. A node that cannot be allocated leaves the list as it
 * was, with no error. An iterator holds the node it returned last and drops it on reaching the
 * tail.
 */
#include "framework/documents/qv_list.h"

#include <cstring>
#include <new>

QVList::QVList(uintptr_t value) { Append(value); }

QVList::~QVList() { RemoveAll(); }

QVListNode* QVList::NewNode(uintptr_t value) {
  QVListNode* node = new (std::nothrow) QVListNode;
  if (node != nullptr) node->value = value;
  return node;
}

void QVList::Append(uintptr_t value) {
  if (value == 0) return;
  QVListNode* node = NewNode(value);
  if (node == nullptr) return;
  if (tail_ == nullptr) {
    // A single node points to itself, which keeps tail_->next valid whenever the list is not
    // empty.
    node->next = node;
  } else {
    // Adding 3 to 1, 2: node 3 points to 1, node 2 points to 3, and the tail moves to 3.
    node->next = tail_->next;
    tail_->next = node;
  }
  tail_ = node;
  ++count_;
}

void QVList::Prepend(uintptr_t value) {
  if (value == 0) return;
  QVListNode* node = NewNode(value);
  if (node == nullptr) return;
  if (tail_ == nullptr) {
    node->next = node;
    tail_ = node;
  } else {
    // Linked at the same place as in Append; leaving tail_ where it is makes the new node the
    // first.
    node->next = tail_->next;
    tail_->next = node;
  }
  ++count_;
}

void QVList::InsertBefore(uintptr_t existing, uintptr_t value) {
  if (value == 0) return;
  // A zero existing value means the end of the list, while one that is not found means the front.
  if (existing == 0 || tail_ == nullptr) {
    if (existing == 0) {
      Append(value);
    } else {
      Prepend(value);
    }
    return;
  }
  // Starting at the tail keeps the predecessor at hand, and the first node examined is the front
  // one.
  QVListNode* prev = tail_;
  do {
    if (prev->next->value == existing) {
      QVListNode* node = NewNode(value);
      if (node == nullptr) return;
      node->next = prev->next;
      prev->next = node;
      ++count_;
      return;
    }
    prev = prev->next;
  } while (prev != tail_);
  Prepend(value);
}

int QVList::InsertAfter(uintptr_t existing, uintptr_t value) {
  if (value == 0) return 0;
  if (existing == 0) {
    Prepend(value);
    return 0;
  }
  if (tail_ != nullptr) {
    QVListNode* node = tail_->next;
    do {
      if (node->value == existing) {
        // Noted before the insertion, which moves tail_ when node is the last.
        bool last = node == tail_;
        InsertAfterNode(node, value);
        return last ? 1 : 0;
      }
      node = node->next;
    } while (node != tail_->next);
  }
  Append(value);
  return 1;
}

// The node must belong to this list; that is not checked.
void QVList::InsertAfterNode(QVListNode* after, uintptr_t value) {
  if (value == 0) return;
  if (after == nullptr || tail_ == nullptr) {
    Append(value);
    return;
  }
  QVListNode* node = NewNode(value);
  if (node == nullptr) return;
  node->next = after->next;
  after->next = node;
  if (after == tail_) tail_ = node;
  ++count_;
}

void QVList::Remove(uintptr_t value) {
  if (tail_ == nullptr) return;
  QVListNode* prev = tail_;
  do {
    QVListNode* node = prev->next;
    if (node->value == value) {
      // A node that is its own predecessor is the only one, so the list becomes empty.
      if (node == prev) {
        tail_ = nullptr;
      } else {
        prev->next = node->next;
        // Removing 9 from 4, 6, 9 links 6 to 4 and makes 6 the tail.
        if (node == tail_) tail_ = prev;
      }
      delete node;
      --count_;
      return;
    }
    prev = node;
  } while (prev != tail_);
}

uintptr_t QVList::PopFront() {
  if (tail_ == nullptr) return 0;
  QVListNode* first = tail_->next;
  uintptr_t value = first->value;
  if (first == tail_) {
    tail_ = nullptr;
  } else {
    tail_->next = first->next;
  }
  delete first;
  --count_;
  return value;
}

uintptr_t QVList::RemoveLast() {
  if (tail_ == nullptr) return 0;
  uintptr_t value = tail_->value;
  Remove(value);
  return value;
}

void QVList::RemoveAll() {
  while (tail_ != nullptr) PopFront();
  count_ = 0;
}

uintptr_t QVList::At(int32_t index) const {
  if (tail_ == nullptr) return 0;
  // Tested before the unsigned comparison, where a negative index would count as huge. For 4, 6,
  // 9, index -1 gives 4, index 2 gives 9 and index 3 gives 0.
  if (index < 1) return FirstValue();
  if (static_cast<uint32_t>(index) >= count_) return 0;
  QVListNode* node = tail_->next;
  for (int32_t i = 0; i < index; ++i) node = node->next;
  return node->value;
}

bool QVList::Contains(uintptr_t value) const {
  if (tail_ == nullptr) return false;
  QVListNode* node = tail_->next;
  do {
    if (node->value == 0) return false;
    if (node->value == value) return true;
    node = node->next;
  } while (node != tail_->next);
  return false;
}

bool QVList::ReplaceValue(uintptr_t oldValue, uintptr_t newValue) {
  // Refusing a zero new value keeps 0 out of the list, where it would read as the end.
  if (oldValue == 0 || newValue == 0 || tail_ == nullptr) return false;
  QVListNode* node = tail_->next;
  do {
    if (node->value == oldValue) {
      node->value = newValue;
      return true;
    }
    node = node->next;
  } while (node != tail_->next);
  return false;
}

uintptr_t QVListIterator::First() {
  // An iterator made on an empty list (or one that has ended) yields nothing.
  if (current_ == nullptr || list_->Tail() == nullptr) {
    current_ = nullptr;
    return 0;
  }
  QVListNode* first = list_->Tail()->next;
  // With one node the position is dropped at once, so the following Next returns 0.
  current_ = first == list_->Tail() ? nullptr : first;
  return first->value;
}

uintptr_t QVListIterator::Next() {
  if (current_ == nullptr) return 0;
  // Reads the link of the node returned last, so that node must still exist; a caller that deletes
  // while walking needs a copy of the values.
  QVListNode* node = current_->next;
  current_ = node == list_->Tail() ? nullptr : node;
  return node->value;
}

char* DuplicateText(const char* text) {
  if (text == nullptr) return nullptr;
  // The extra byte takes the terminating NUL along in the copy.
  size_t size = std::strlen(text) + 1;
  char* copy = new (std::nothrow) char[size];
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}
