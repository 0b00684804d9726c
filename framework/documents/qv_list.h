// QVList: the framework's list of 32-bit values (object pointers in
// practice), a circular singly linked list addressed through its last node.
// A value of 0 never enters the list: 0 means "none" and "end" in its
// interface. The list owns its nodes, not what the values point to.
// QVListIterator walks it; DuplicateText copies a NUL-terminated text.
#pragma once

#include <cstdint>

struct QVListNode {
  QVListNode* next = nullptr;
  uintptr_t value = 0;
};

class QVList {
 public:
  QVList() = default;
  explicit QVList(uintptr_t value);
  QVList(const QVList&) = delete;
  QVList& operator=(const QVList&) = delete;
  virtual ~QVList();

  void Append(uintptr_t value);
  virtual void Prepend(uintptr_t value);
  void InsertBefore(uintptr_t existing, uintptr_t value);
  // 1 when the new value ended up last.
  int InsertAfter(uintptr_t existing, uintptr_t value);
  void InsertAfterNode(QVListNode* node, uintptr_t value);

  void Remove(uintptr_t value);
  uintptr_t PopFront();
  uintptr_t RemoveLast();
  void RemoveAll();

  uint32_t Count() const { return count_; }
  uintptr_t FirstValue() const { return tail_ != nullptr ? tail_->next->value : 0; }
  uintptr_t LastValue() const { return tail_ != nullptr ? tail_->value : 0; }
  uintptr_t At(int32_t index) const;
  bool Contains(uintptr_t value) const;
  bool ReplaceValue(uintptr_t oldValue, uintptr_t newValue);

  QVListNode* Tail() const { return tail_; }

  // Pointer conveniences.
  template <typename T>
  void AppendPointer(T* p) { Append(reinterpret_cast<uintptr_t>(p)); }

 private:
  QVListNode* NewNode(uintptr_t value);
  QVListNode* tail_ = nullptr;
  uint32_t count_ = 0;
};

class QVListIterator {
 public:
  explicit QVListIterator(const QVList& list) : current_(list.Tail()), list_(&list) {}
  uintptr_t First();
  uintptr_t Next();

 private:
  QVListNode* current_;
  const QVList* list_;
};

// A new heap block (new[]) holding a copy of text; null for a null text or
// when the block cannot be allocated. The size is computed in 32 bits, so a
// text of any length is copied whole.
char* DuplicateText(const char* text);
