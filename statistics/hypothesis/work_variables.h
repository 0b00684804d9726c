// Work variables of the chi-square tests and the analyses of variance: the
// lists and matrices they keep in the folder "@APLWORK" while they run,
// read and written as packed arrays of 12-byte reals, and a guard that
// deletes the ones a call created on every path out of it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "numbers/engine/bcd_records.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/list_routines.h"

inline constexpr const char* kStatWorkFolder = "@APLWORK";

// The count of a list: 0, or 4 when it cannot be reached.
uint16_t StatListCount(StatListRef list, uint16_t* count);
// An error value's code, 0 for any other value.
uint16_t StatErrorValueCode(const OBCD& x);

// Element (0, 0) of a matrix whose rows x columns elements are all 12-byte
// reals, row by row: 0, 8 when it holds anything else, 4 when it cannot be
// reached. Valid until the next change of main memory.
uint16_t StatPackedMatrix(const char* folder, const char* name, uint16_t* rows, uint16_t* columns, OBCD** data);

// Element 0 of a work list of count reals in "@APLWORK" (4 when it is not
// one).
uint16_t StatWorkList(const char* name, uint16_t count, OBCD** data);

// Creates work lists or matrices of 12-byte reals and deletes the ones it
// created when it goes out of scope (or on Release).
class StatWorkVariables {
 public:
  StatWorkVariables() = default;
  StatWorkVariables(const StatWorkVariables&) = delete;
  StatWorkVariables& operator=(const StatWorkVariables&) = delete;
  ~StatWorkVariables() { Release(); }

  // 0, or 4 when the list cannot be created.
  uint16_t CreateList(const char* name, uint32_t count);
  uint16_t CreateMatrix(const char* name, uint32_t rows, uint32_t columns);
  // Deletes every variable created so far, the latest first.
  void Release();
  // Forgets the variables without deleting them (they are handed on).
  void Keep() { count_ = 0; }
  // Takes an existing work variable into the guard's care.
  void Adopt(const char* name) {
    if (count_ < kMost) names_[count_++] = name;
  }

 private:
  static constexpr int kMost = 12;
  const char* names_[kMost] = {};
  int count_ = 0;
};
