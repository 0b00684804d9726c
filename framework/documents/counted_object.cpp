/*
 * Counts references inside the shared objects and keeps one empty object that stands in for unset
 * references. A swap counts the new object before it drops the old one. The counts are plain
 * integers without locking, so references to one object must stay on one thread.
 */
#include "framework/documents/counted_object.h"

namespace {

QVSharedEmptyMaker g_maker = nullptr;
// The shared object, with the one reference of its own.
QVCountedRef& SharedHolder() {
  static QVCountedRef* holder = new QVCountedRef();  // lives for the whole run
  return *holder;
}

void Drop(QVCountedObject* object) {
  if (object == nullptr) return;
  if (object->RefCount > 1) {
    --object->RefCount;
  } else {
    // A count of 0 or 1 both mean that no other reference is left.
    delete object;
  }
}

}  // namespace

void QVCountedRef::Init(QVCountedObject* object) {
  object_ = object;
  if (object_ != nullptr) ++object_->RefCount;
}

void QVCountedRef::Assign(const QVCountedRef& other) {
  if (other.object_ == object_) return;
  QVCountedObject* old = object_;
  Init(other.object_);
  Drop(old);
}

void QVCountedRef::Release() {
  QVCountedObject* old = object_;
  object_ = nullptr;
  Drop(old);
}

void QVCountedRef::Detach() {
  if (object_ == nullptr) return;
  QVCountedObject* old = object_;
  QVCountedObject* copy = old->Clone();
  object_ = nullptr;
  Init(copy);
  Drop(old);
}

QVCountedObject* QVCountedRef::GetObject() const { return object_ != nullptr ? object_ : GetSharedEmptyMathObject(); }

bool QVCountedRef::IsSet() const {
  return object_ != nullptr && object_ != SharedHolder().Raw();
}

void SetSharedEmptyMaker(QVSharedEmptyMaker maker) { g_maker = maker; }

void CreateSharedEmptyMathObject() {
  if (g_maker == nullptr) return;
  // The local reference keeps the new object alive: its count goes from 0 to 1 here, to 2 in
  // Assign, and back to 1 when the local ends.
  QVCountedRef made(g_maker());
  SharedHolder().Assign(made);
}

void ReleaseSharedEmptyMathObject() { SharedHolder().Release(); }

QVCountedObject* GetSharedEmptyMathObject() {
  if (SharedHolder().Raw() == nullptr) CreateSharedEmptyMathObject();
  return SharedHolder().Raw();
}
