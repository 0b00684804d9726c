/*
 * Keeps the listener chains of a root, one doubly linked chain per update code, and runs
 * announcements over them. Notify walks a chain with a cursor on its own stack, whose address the
 * chain lists while the walk lasts, so that AddListener and RemoveListener can correct it when a
 * callback changes the chain.
 */
#include "exchange/objects/qwx_listeners.h"

#include <algorithm>

QWXListenerRegistry::~QWXListenerRegistry() {
  for (Chain& chain : chains_) {
    for (Node* node = chain.first; node != nullptr;) {
      Node* next = node->next;
      delete node;
      node = next;
    }
  }
}

void QWXListenerRegistry::AddListener(int code, QWXObjectListener* listener) {
  if (code < 0 || code >= QWXUpdates::kCodeCount || listener == nullptr) return;
  Chain& chain = chains_[code];
  Node* node = new Node{listener, chain.last, nullptr};
  if (chain.last != nullptr) {
    chain.last->next = node;
  } else {
    chain.first = node;
  }
  chain.last = node;
  // An announcement of the code that has reached its end calls it too.
  for (Cursor* cursor : chain.cursors)
    if (cursor->next == nullptr) cursor->next = node;
}

// Takes out the first node with this listener; one registered twice for a code stays registered
// once. A listener that is not in the chain changes nothing.
void QWXListenerRegistry::RemoveListener(int code, QWXObjectListener* listener) {
  if (code < 0 || code >= QWXUpdates::kCodeCount) return;
  Chain& chain = chains_[code];
  Node* node = chain.first;
  while (node != nullptr && node->listener != listener) node = node->next;
  if (node == nullptr) return;
  (node->previous != nullptr ? node->previous->next : chain.first) = node->next;
  (node->next != nullptr ? node->next->previous : chain.last) = node->previous;
  // With A and B in the chain and A being called, removing B moves the cursor's next past it, and
  // removing A clears current but leaves next at B. Without this the walk would step onto a
  // deleted node.
  for (Cursor* cursor : chain.cursors) {
    if (cursor->next == node) cursor->next = node->next;
    if (cursor->current == node) cursor->current = nullptr;
  }
  delete node;
}

void QWXListenerRegistry::Notify(int code, QWXObjectRef object) {
  if (code < 0 || code >= QWXUpdates::kCodeCount) return;
  Chain& chain = chains_[code];
  Cursor cursor{chain.first, chain.first != nullptr ? chain.first->next : nullptr};
  chain.cursors.push_back(&cursor);
  while (cursor.current != nullptr) {
    cursor.current->listener->OnUpdate(code, object);
    // The step reads only the cursor, since the node just called may be gone.
    cursor.current = cursor.next;
    cursor.next = cursor.current != nullptr ? cursor.current->next : nullptr;
  }
  chain.cursors.erase(std::find(chain.cursors.begin(), chain.cursors.end(), &cursor));
}

QWXRegisteredObjectListener::QWXRegisteredObjectListener(QWXObjectRef object, int code)
    : root_(object ? object->GetRoot() : QWXObjectRef()), code_(code) {
  if (root_) root_->AddListener(code_, this);
}

// The counted root_ guarantees that the chains still exist here.
QWXRegisteredObjectListener::~QWXRegisteredObjectListener() {
  if (root_) root_->RemoveListener(code_, this);
}
