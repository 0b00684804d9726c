/*
 * Keeps one static record of the bitmap being drawn into, with the outer targets chained behind it
 * through saved. Begin raises the count for the same bitmap or pushes the record for another, and
 * End counts down and pops. EnsureKit opens the kit's drawing once per target, and kitBegun tells
 * whether it has to be closed.
 */
#include "apps/more/bitmapeditor/bitmap_draw_target.h"

#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

BitmapDrawTarget::Record BitmapDrawTarget::current_;

namespace {

void KitEnd(PegThing* owner, PegBitmap* bitmap) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && bitmap != nullptr) screen->EndDrawToBitmap(owner);
}

}  // namespace

void BitmapDrawTarget::EnsureKit() {
  if (current_.kitBegun || current_.bitmap == nullptr || current_.count == 0) return;
  if (PegScreen* screen = PegGetScreen()) {
    screen->BeginDrawToBitmap(current_.owner, current_.bitmap);
    current_.kitBegun = true;
  }
}

void BitmapDrawTarget::Begin(PegThing* owner, PegBitmap* bitmap) {
  if (current_.count == 0) {
    current_ = Record{owner, bitmap, nullptr, 1, false};
    return;
  }
  if (bitmap == current_.bitmap) {
    ++current_.count;
    return;
  }
  // Another bitmap: the current one is put aside until the new one ends.
  Record* saved = new (std::nothrow) Record(current_);
  if (saved == nullptr) return;
  if (current_.kitBegun) KitEnd(current_.owner, current_.bitmap);
  // The copy still carries the flag from before KitEnd. Cleared, it makes the next EnsureKit after
  // the restore open the kit again for the outer bitmap.
  saved->kitBegun = false;
  current_ = Record{owner, bitmap, saved, 1, false};
}

void BitmapDrawTarget::End(PegThing* owner, PegBitmap* bitmap) {
  if (current_.count == 0 || bitmap != current_.bitmap) return;
  if (--current_.count > 0) return;
  if (current_.kitBegun) KitEnd(owner, bitmap);
  if (Record* saved = current_.saved) {
    current_ = *saved;
    delete saved;
    return;
  }
  current_ = Record{};
}
