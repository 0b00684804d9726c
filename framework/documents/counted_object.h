// Counted objects shared through references that copy before writing. The
// count lives in the object (16 bits); a reference that is not set reads as
// one shared empty object. The natural-display math objects are counted
// objects, so the framework's clipboards and undo records can hold them
// without knowing their classes.
#pragma once

#include <cstdint>

class QVCountedObject {
 public:
  QVCountedObject() = default;
  // A copy starts unreferenced.
  QVCountedObject(const QVCountedObject&) : RefCount(0) {}
  QVCountedObject& operator=(const QVCountedObject&) { return *this; }
  virtual ~QVCountedObject() = default;
  // A new deep copy with RefCount 0.
  virtual QVCountedObject* Clone() const = 0;

  uint16_t RefCount = 0;
};

// One counted pointer. Adding a reference adds 1 to the count; releasing the
// last one (count 1 or less) deletes the object without lowering the count.
class QVCountedRef {
 public:
  QVCountedRef() = default;
  explicit QVCountedRef(QVCountedObject* object) { Init(object); }
  QVCountedRef(const QVCountedRef& other) { InitCopy(other); }
  QVCountedRef& operator=(const QVCountedRef& other) {
    Assign(other);
    return *this;
  }
  ~QVCountedRef() { Release(); }

  // Holds object (null allowed) and counts it; the previous object is not released.
  void Init(QVCountedObject* object);
  void InitCopy(const QVCountedRef& other) { Init(other.object_); }
  void CopyTo(QVCountedRef& out) const { out.Init(object_); }
  // Nothing when both hold the same object; else counts the new object, then
  // releases the old one.
  void Assign(const QVCountedRef& other);
  void Release();
  // Replaces the object by its clone; the replaced object is deleted when
  // this was its last reference. Nothing for a reference that holds nothing.
  void Detach();
  // The object, or the shared empty object when nothing is held.
  QVCountedObject* GetObject() const;
  // The object held, null when none.
  QVCountedObject* Raw() const { return object_; }
  // True for a reference to an object other than the shared empty one.
  bool IsSet() const;

 private:
  QVCountedObject* object_ = nullptr;
};

// The shared empty object: its maker is installed by the layer that owns the
// object's class (the 2D math objects install an empty character run).
using QVSharedEmptyMaker = QVCountedObject* (*)();
void SetSharedEmptyMaker(QVSharedEmptyMaker maker);
// Makes the shared object with the installed maker (a previous one is
// released); nothing when no maker is installed.
void CreateSharedEmptyMathObject();
// Releases the shared object and clears it.
void ReleaseSharedEmptyMathObject();
// The shared object, made first when there is none yet and a maker is
// installed; null otherwise.
QVCountedObject* GetSharedEmptyMathObject();
