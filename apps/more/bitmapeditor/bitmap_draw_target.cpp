#include "apps/more/bitmapeditor/bitmap_draw_target.h"

#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"

BitmapDrawTarget::Record BitmapDrawTarget::current_;

namespace {

void KitBegin(PegThing* owner, PegBitmap* bitmap) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && bitmap != nullptr) screen->BeginDrawToBitmap(owner, bitmap);
}

void KitEnd(PegThing* owner, PegBitmap* bitmap) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && bitmap != nullptr) screen->EndDrawToBitmap(owner);
}

}  // namespace

void BitmapDrawTarget::Begin(PegThing* owner, PegBitmap* bitmap) {
  if (current_.count == 0) {
    current_.owner = owner;
    current_.bitmap = bitmap;
    current_.count = 1;
    KitBegin(owner, bitmap);
    return;
  }
  if (bitmap == current_.bitmap) {
    ++current_.count;
    return;
  }
  // Another bitmap: the current one is put aside until the new one ends.
  Record* saved = new (std::nothrow) Record(current_);
  if (saved == nullptr) return;
  KitEnd(current_.owner, current_.bitmap);
  current_ = Record{owner, bitmap, saved, 1};
  KitBegin(owner, bitmap);
}

void BitmapDrawTarget::End(PegThing* owner, PegBitmap* bitmap) {
  if (current_.count == 0 || bitmap != current_.bitmap) return;
  if (--current_.count > 0) return;
  KitEnd(owner, bitmap);
  if (Record* saved = current_.saved) {
    current_ = *saved;
    delete saved;
    KitBegin(current_.owner, current_.bitmap);
    return;
  }
  current_ = Record{};
}
