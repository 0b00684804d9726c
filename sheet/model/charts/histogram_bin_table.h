// HistogramBinTable: an ordered table of histogram bins, each a bin key, a
// frequency and a colour, that the histogram data fill when they sort
// values into bins and the chart colours read and set. Bins added by
// Insert stay in ascending key order; a full table grows by ten bins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct HistogramBin {
  int32_t key = 0;
  uint32_t frequency = 0;
  uint16_t colour = 25407;
};

class HistogramBinTable {
 public:
  // Capacity bins of key 0, frequency 0 and colour 25407, the first count
  // of them in use with keys 0, 1, ... (count at most capacity).
  HistogramBinTable(int32_t capacity, int32_t count);

  // A bin before the first one of a key not below it; the bins moved up
  // take its colour.
  void Insert(int32_t key, uint32_t frequency, uint16_t colour);
  // The first bin in use of the key, or null.
  HistogramBin* FindKey(int32_t key);
  // The bin at the index (below the capacity).
  HistogramBin& At(int32_t index) { return bins_[static_cast<size_t>(index)]; }
  void GetEntry(int32_t index, int32_t& key, uint32_t& frequency) const;
  void Free();

  int32_t Capacity() const { return static_cast<int32_t>(bins_.size()); }
  int32_t Count() const { return count_; }

 private:
  std::vector<HistogramBin> bins_;
  int32_t count_ = 0;
};
