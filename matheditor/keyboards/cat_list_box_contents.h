// The contents of the catalog's list: the entries of one category, read
// from the catalog service seven at a time into a small window that is
// reloaded whenever the list asks for an entry outside it.
#pragma once

#include <cstdint>

#include "algebra/core/input/catalog_lists.h"
#include "framework/controls/qv_list_box.h"

class CatListBoxContents : public QVListBoxContents {
 public:
  // Loads the first window of category's entries, from the letter "A".
  explicit CatListBoxContents(uint32_t category);
  CatListBoxContents(const CatListBoxContents&) = default;
  CatListBoxContents& operator=(const CatListBoxContents&) = default;

  // Entries in the category.
  int16_t Count() override;
  // The insert text of an entry, or null when there is none at index.
  const char* ItemText(int16_t index) override;
  QVListBoxContents* Clone() override { return new CatListBoxContents(*this); }

  // Reads the window from entry first on; with a letter (not 0) from the
  // first entry that does not sort before it, and First() then tells that
  // entry's index (kCatalogNoPosition when there is none).
  void Load(uint32_t first, uint8_t letter);
  // Marks the window empty so that its entries are read afresh.
  void Forget() { end_ = first_; }

  uint32_t Category() const { return category_; }
  uint32_t Total() const { return total_; }
  uint32_t First() const { return first_; }
  uint32_t End() const { return end_; }

 private:
  uint32_t category_;
  uint32_t total_ = 0;
  uint32_t first_ = 0;
  uint32_t end_ = 0;
  char window_[kCatalogPageSlots][kCatalogSlotBytes] = {};
};
