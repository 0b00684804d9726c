#include "framework/documents/qv_undo_thing.h"

#include <new>

#include "framework/qv_main_frame.h"

QVUndoThing::~QVUndoThing() {
  if (QVMainFrame* frame = GetMainFrame()) frame->DiscardUndoRecord(this);
}

void QVUndoThing::MakeCurrent() {
  if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(this);
}

QVUndoGroup::~QVUndoGroup() { FreeAll(false); }

void QVUndoGroup::Add(QVUndoThing* record) {
  if (record == nullptr) return;
  Node* node = new (std::nothrow) Node{record, first_};
  if (node == nullptr) {
    delete record;
    return;
  }
  first_ = node;
}

int32_t QVUndoGroup::Count() const {
  int32_t count = 0;
  for (const Node* node = first_; node != nullptr; node = node->next) ++count;
  return count;
}

void QVUndoGroup::Reverse() {
  Node* reversed = nullptr;
  while (first_ != nullptr) {
    Node* next = first_->next;
    first_->next = reversed;
    reversed = first_;
    first_ = next;
  }
  first_ = reversed;
}

void QVUndoGroup::Undo() {
  QVMainFrame* frame = GetMainFrame();
  const bool wasCurrent = frame != nullptr && frame->UndoRecord() == this;
  busy_ = 1;
  for (Node* node = first_; node != nullptr; node = node->next) node->record->Undo();
  Reverse();
  busy_ = 0;
  if (wasCurrent && frame == GetMainFrame() && frame->UndoRecord() != this) frame->SetUndoRecord(this);
}

void QVUndoGroup::OnDiscard() {
  Reverse();
  FreeAll(true);
}

void QVUndoGroup::FreeAll(bool discard) {
  while (Node* node = first_) {
    first_ = node->next;
    if (discard) node->record->OnDiscard();
    if (!node->record->IsOwnedElsewhere()) delete node->record;
    delete node;
  }
}
