// The objects a list read met, held while the read runs: a relation's ends
// are read inside the relation and the relation holds them only by plain
// pointers, so every object the geometry reader gets (new or again) goes
// into a counted handle here at once, once each. The list reader takes into
// the list what only the keeper holds and what a kept element reached; the
// keeper releases the rest (objects of an element whose read failed) when
// the outermost read ends, the last read first, so that an owner goes
// before the objects it names.
#pragma once

#include <cstddef>

#include "geometry/objects/gobject.h"
#include "storage/stream/qv_read_file.h"

// Holds the object (null ignored; an object held already stays held once)
// until the outermost list read ends.
void KeepReadObject(gobject* object);
// How many objects are held, and the one at an index (in the order met).
size_t KeptReadObjectCount();
gobject* KeptReadObjectAt(size_t index);
// Whether the keeper's handle is the object's only holder.
bool OnlyKeptByReader(const gobject* object);
// The next object of the stream (a figure object, else refused), held by
// the keeper at once; holder says how the reading object keeps it. A
// counted hold that would close a loop of counted references (the object
// holding itself, or an object still being read that holds, through
// counted references alone, the one reading it) is a format error (1509):
// the loop would never be released. The object stays with the keeper all
// the same, since what it read may name it.
enum class ReadHold { kCounted, kPlain };
gobject* ReadKeptFigure(QVReadFile& file, ReadHold holder);
// Marks the object whose own read has begun (gobject::Read calls it).
void NoteObjectReadBegun(gobject* object);
// Releases, the last met first, the handles of the objects met from index
// on (those of an element whose read failed), before the list decides what
// to keep: what they held counts no more. Only the outermost list read may
// do it, since an inner one's elements may name an object still being read
// that the keeper takes only later.
void ReleaseKeptFrom(size_t index);

// ReadKeptFigure for a counted reference to a T; another class is a
// format error (1509).
template <typename T>
T* ReadKeptObject(QVReadFile& file) {
  gobject* figure = ReadKeptFigure(file, ReadHold::kCounted);
  T* typed = dynamic_cast<T*>(figure);
  if (figure != nullptr && typed == nullptr) file.SetFormatError();
  return typed;
}
// The same for a plain pointer (a relation's end, a partner), which may
// name an object still being read, since it keeps nothing alive.
template <typename T>
T* ReadKeptEnd(QVReadFile& file) {
  gobject* figure = ReadKeptFigure(file, ReadHold::kPlain);
  T* typed = dynamic_cast<T*>(figure);
  if (figure != nullptr && typed == nullptr) file.SetFormatError();
  return typed;
}
// Marks a list read; the outermost one's end releases what was kept.
class ObjectReadScope {
 public:
  ObjectReadScope();
  ~ObjectReadScope();
  ObjectReadScope(const ObjectReadScope&) = delete;
  ObjectReadScope& operator=(const ObjectReadScope&) = delete;
  // Whether the object is held by the keeper.
  static bool IsKept(const gobject* object);
  // Whether the scope is the only one open (the outermost list read).
  static bool IsOutermost();
  // Whether any scope is open (a figure's read is running).
  static bool IsOpen();
};
