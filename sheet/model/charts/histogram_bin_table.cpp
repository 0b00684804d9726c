/*
 * Keeps histogram bins in one vector whose size is the capacity, with the first count_ slots in
 * use. Insert finds a place by key, shifts the later bins and grows the vector when it is full,
 * while FindKey looks only at the slots in use.
 */
#include "sheet/model/charts/histogram_bin_table.h"

#include <cstddef>
#include <utility>

HistogramBinTable::HistogramBinTable(int32_t capacity, int32_t count) {
  bins_.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), HistogramBin{});
  // Capacity() reads the vector's size, so the vector must be filled first. A count of 12 for 10
  // bins becomes 10.
  count_ = count < 0 ? 0 : count > Capacity() ? Capacity() : count;
  for (int32_t i = 0; i < count_; ++i) bins_[static_cast<size_t>(i)].key = i;
}

void HistogramBinTable::Insert(int32_t key, uint32_t frequency, uint16_t colour) {
  if (count_ == Capacity()) {
    // A table without bins grows in the default colour.
    const uint16_t first = bins_.empty() ? HistogramBin{}.colour : bins_[0].colour;
    // Key and frequency are copied over but not the colour, so after growing, each old bin has the
    // first bin's colour.
    std::vector<HistogramBin> grown(bins_.size() + 10, HistogramBin{0, 0, first});
    for (int32_t i = 0; i < count_; ++i) {
      grown[static_cast<size_t>(i)].key = bins_[static_cast<size_t>(i)].key;
      grown[static_cast<size_t>(i)].frequency = bins_[static_cast<size_t>(i)].frequency;
    }
    bins_ = std::move(grown);
  }
  // The search stops at an equal key, so a duplicate goes in before the older bin.
  int32_t i = 0;
  while (i < count_ && bins_[static_cast<size_t>(i)].key < key) ++i;
  // Runs from the end down so that no bin is overwritten before it has moved. Inserting 4 into 1,
  // 3, 5 moves 5 to slot 3 and leaves slot 2 free.
  for (int32_t j = count_; j > i; --j) {
    bins_[static_cast<size_t>(j)].key = bins_[static_cast<size_t>(j - 1)].key;
    bins_[static_cast<size_t>(j)].frequency = bins_[static_cast<size_t>(j - 1)].frequency;
    bins_[static_cast<size_t>(j)].colour = colour;
  }
  bins_[static_cast<size_t>(i)] = HistogramBin{key, frequency, colour};
  ++count_;
}

HistogramBin* HistogramBinTable::FindKey(int32_t key) {
  // The pointer goes into the vector: an Insert that grows the table, or Free, makes it invalid.
  for (int32_t i = 0; i < count_; ++i)
    if (bins_[static_cast<size_t>(i)].key == key) return &bins_[static_cast<size_t>(i)];
  return nullptr;
}

void HistogramBinTable::GetEntry(int32_t index, int32_t& key, uint32_t& frequency) const {
  key = bins_[static_cast<size_t>(index)].key;
  frequency = bins_[static_cast<size_t>(index)].frequency;
}

void HistogramBinTable::Free() {
  bins_.clear();
  bins_.shrink_to_fit();
  // Capacity is now 0 as well, so the next Insert grows the table to ten bins.
  count_ = 0;
}
