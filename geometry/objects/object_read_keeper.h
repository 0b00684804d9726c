// The objects a list read met, held while the read runs: a relation's ends
// are read inside the relation and the relation holds them only by plain
// pointers, so every object the geometry reader gets (new or again) goes
// into a counted handle here at once. The list reader releases them when it
// has taken what it keeps; nothing read is lost or left without an owner,
// whatever the stream holds.
#pragma once

class gobject;
class gob_list;

// Holds the object (null ignored) until the outermost list read ends.
void KeepReadObject(gobject* object);
// Marks a list read; the outermost one's end releases what was kept.
class ObjectReadScope {
 public:
  ObjectReadScope();
  ~ObjectReadScope();
  ObjectReadScope(const ObjectReadScope&) = delete;
  ObjectReadScope& operator=(const ObjectReadScope&) = delete;
  // Whether the object is held by the keeper.
  static bool IsKept(const gobject* object);
};
