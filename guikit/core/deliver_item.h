// The text delivered through main memory (item "Deliver" of folder
// "@APLWORK", type 5) from a modal window to the focus it returns to.
//
// Stand-in: main memory is built by another step. Until the kit calls the
// main-memory store (find, store and delete of an item) this keeps the one
// item in process with the same answers; replace the three functions below
// with McsFindItem, McsStoreItem and McsDeleteItem when the store lands.
#pragma once

#include <cstdint>
#include <string>

namespace deliver_item_stand_in {

// 0 when the item exists (type and text filled in), else 48 (no item).
int Find(uint8_t& type, std::string& text);
// 0, or 80 when main memory is full (never, in the stand-in).
int Store(uint8_t type, const std::string& padded_bytes);
void Delete();

}  // namespace deliver_item_stand_in
