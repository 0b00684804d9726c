// Data sets: named read-only sequences of decimals indexed from 0. A
// SimpleDataSet holds its values in an OBCDArray; a RangeDataSet is the
// arithmetic sequence start + i · step, and locates a value between two of
// its members for the data plot's curve parameter.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_range.h"
#include "plot/framework/graphs/obcd_array.h"
#include "storage/objects/qv_string.h"

class DataSet {
 public:
  DataSet() = default;
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  virtual int32_t Count() const = 0;
  virtual OBCD Get(int32_t i) const = 0;
  // A new set owned by the caller.
  virtual DataSet* Clone() const = 0;
  virtual ~DataSet() = default;

  QVString GetName() const { return name; }
  // Get(i) · (1 − f) + Get(i + 1) · f.
  OBCD InterpolateAt(int32_t i, OBCD f) const;

  QVString name;
};

class SimpleDataSet : public DataSet {
 public:
  // An empty set of capacity n.
  explicit SimpleDataSet(int32_t n);
  int32_t Count() const override { return values.count; }
  // 0 outside the capacity.
  OBCD Get(int32_t i) const override;
  DataSet* Clone() const override;

  OBCDArray values;
};

class RangeDataSet : public DataSet {
 public:
  RangeDataSet(int32_t n, OBCD first, OBCD by) : count(n), start(first), step(by) {}
  int32_t Count() const override { return count; }
  OBCD Get(int32_t i) const override;
  DataSet* Clone() const override;

  // The interval i and the fraction f of t in it; a t on member k ≥ 1 lands
  // at the end of interval k − 1 (f = 1). False outside [first, last].
  bool Locate(OBCD t, int32_t& i, OBCD& f) const;
  // [start, Get(count − 1)].
  OBCDRange GetRange() const;

  int32_t count;
  OBCD start;
  OBCD step;
};
