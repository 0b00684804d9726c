// Where CollectStatResults puts the result variables of the statistics
// engine's calculations (types 100 to 143: the tests, intervals and
// distributions) in a result record: a header of 0, 4 or 8 bytes with the
// summary, pooled and one-sided bytes and the alternative, then the slots
// (slot k at header + 12k), each read from a result variable or "STATANS".
// Generated from data/stat_collect_layouts.tsv.
#pragma once

#include <cstdint>

// Header fields.
inline constexpr uint8_t kCollectSummaryAt0 = 1;      // byte 0: flags bit 0
inline constexpr uint8_t kCollectPooledAt1 = 2;       // byte 1: flags bit 3
inline constexpr uint8_t kCollectOneSidedAt0 = 4;     // byte 0: flags bit 4
inline constexpr uint8_t kCollectAlternativeAt0 = 8;  // u32 at 0: AlternativeFromFlags
inline constexpr uint8_t kCollectAlternativeAt4 = 16; // u32 at 4

// When a slot is read.
inline constexpr uint8_t kCollectAlways = 0;
inline constexpr uint8_t kCollectUnlessSummary = 1;   // flags bit 0 clear
inline constexpr uint8_t kCollectIfPooled = 2;        // flags bit 3 set
inline constexpr uint8_t kCollectUnlessOneSided = 3;  // flags bit 4 clear

struct StatCollectSlot {
  uint8_t slot;
  uint8_t when;
  uint16_t token;  // 0: "STATANS"
};

struct StatCollectLayout {
  uint8_t type;
  uint8_t header;
  uint8_t fields;
  const StatCollectSlot* slots;
  uint8_t count;
};

inline constexpr int kStatCollectLayoutCount = 43;
// In type order; type 123 has none.
extern const StatCollectLayout kStatCollectLayouts[kStatCollectLayoutCount];
