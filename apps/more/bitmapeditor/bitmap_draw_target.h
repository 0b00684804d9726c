// The bitmap that drawing goes into. The kit draws into one bitmap at a time;
// this record lets drawing into the same bitmap nest, and lets a primitive
// draw into a scratch bitmap in the middle of drawing into another: the
// outer target is put aside and taken up again when the inner one ends.
//
// The kit is asked to draw into the bitmap only when a primitive needs it
// (EnsureKit): it works on a 16-bit copy of the whole bitmap, which costs
// more than a primitive that sets the bits itself.
#pragma once

#include <cstdint>

class PegThing;
struct PegBitmap;

class BitmapDrawTarget {
 public:
  // Drawing into bitmap (null: nothing is drawn, but the nesting counts).
  static void Begin(PegThing* owner, PegBitmap* bitmap);
  static void End(PegThing* owner, PegBitmap* bitmap);
  // Before a kit primitive: the kit draws into the current bitmap from now
  // on until its drawing ends.
  static void EnsureKit();
  // True while the kit draws into the current bitmap: its bits are then
  // the kit's to write.
  static bool KitActive() { return current_.kitBegun; }

  static PegBitmap* Current() { return current_.bitmap; }
  static int32_t Nesting() { return current_.count; }

 private:
  struct Record {
    PegThing* owner = nullptr;
    PegBitmap* bitmap = nullptr;
    Record* saved = nullptr;
    int32_t count = 0;
    bool kitBegun = false;
  };

  static Record current_;
};
