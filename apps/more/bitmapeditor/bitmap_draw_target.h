// The bitmap that drawing goes into. The kit draws into one bitmap at a time;
// this record lets drawing into the same bitmap nest, and lets a primitive
// draw into a scratch bitmap in the middle of drawing into another: the
// outer target is put aside and taken up again when the inner one ends.
#pragma once

#include <cstdint>

class PegThing;
struct PegBitmap;

class BitmapDrawTarget {
 public:
  // Drawing into bitmap (null: nothing is drawn, but the nesting counts).
  static void Begin(PegThing* owner, PegBitmap* bitmap);
  static void End(PegThing* owner, PegBitmap* bitmap);

  static PegBitmap* Current() { return current_.bitmap; }
  static int32_t Nesting() { return current_.count; }

 private:
  struct Record {
    PegThing* owner = nullptr;
    PegBitmap* bitmap = nullptr;
    Record* saved = nullptr;
    int32_t count = 0;
  };

  static Record current_;
};
