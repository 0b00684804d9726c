/*
 * Serves list entries out of a small window over the catalog: ItemText calls Load when an index
 * lies outside first_ to end_, and Load fetches the window starting there.
 */
#include "matheditor/keyboards/cat_list_box_contents.h"

#include <limits>

#include "system/catalog_user_list.h"

CatListBoxContents::CatListBoxContents(uint32_t category) : category_(category) { Load(0, 'A'); }

int16_t CatListBoxContents::Count() {
  // The list counts in 16 bits, so 40000 entries are reported as 32767.
  return static_cast<int16_t>(total_ > static_cast<uint32_t>(std::numeric_limits<int16_t>::max())
                                  ? std::numeric_limits<int16_t>::max()
                                  : total_);
}

const char* CatListBoxContents::ItemText(int16_t index) {
  if (index < 0) return nullptr;
  const uint32_t at = static_cast<uint32_t>(index);
  if (at < first_ || at >= end_) Load(at, 0);
  if (first_ == kCatalogNoPosition || at < first_ || at >= end_) return nullptr;
  // Points into the window, whose text the next Load overwrites.
  return window_[at - first_];
}

void CatListBoxContents::Load(uint32_t first, uint8_t letter) {
  first_ = first;
  // The user functions of "library" belong to every category that merges
  // them in; the shell's user items only to the User category.
  char* functions = CatalogUserFunctions();
  char* items = category_ == kCatalogUser ? shell::CatalogUserList() : nullptr;
  total_ = CatalogPage(window_, functions, items, category_, letter, &first_);
  CatalogFreeList(items);
  CatalogFreeList(functions);
  uint32_t filled = 0;
  while (filled < kCatalogPageSlots && window_[filled][0] != 0) ++filled;
  // Three filled slots from entry 14 give end_ 17. Without a position the window is empty.
  end_ = first_ == kCatalogNoPosition ? first_ : first_ + filled;
}
