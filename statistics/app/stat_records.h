// The Statistics application's records of the folder "system": "STATANS"
// (the reference value of the last one-sample test), "STATCALC" (type and
// flags of the last calculation) and "STATSYS" (the statistics graph
// entries: entry 0 the graph of the last regression, 1 to 9 StatGraph1 to
// StatGraph9). Nothing is cached: every operation finds the item anew.
//
// This folder (statistics/app/) holds what the Statistics application keeps
// in main memory and what other layers call on it for: the records, the list
// variables and columns of the list editor, the result variables and the
// list cell value. It uses the kernel and main memory only.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

inline constexpr const char* kStatSystemFolder = "system";
inline constexpr const char* kStatCalcName = "STATCALC";
inline constexpr const char* kStatAnswerName = "STATANS";
inline constexpr const char* kStatSysName = "STATSYS";
inline constexpr uint8_t kStatRecordItemType = 78;
inline constexpr uint8_t kStatCalcItemType = kStatRecordItemType;

// "STATANS": created when missing; true when written. StatAnsStore answers
// the store's code instead.
bool StatAnsWrite(const OBCD& value);
int32_t StatAnsStore(const OBCD& value);
bool StatAnsRead(OBCD* value);
void StatAnsDelete();
// Data size + 20 (the item record), 0 when missing.
uint32_t StatAnsFootprint();

// "STATCALC" (8 bytes: u32 type, u32 flags): created when missing; false on
// any store error. StatCalcStore answers the store's code instead.
bool StatCalcWrite(uint32_t type, uint32_t flags);
int32_t StatCalcStore(uint32_t type, uint32_t flags);
uint32_t StatCalcGetType();
uint32_t StatCalcGetFlags();
void StatCalcClear();
uint32_t StatCalcFootprint();

// One 60-byte entry of "STATSYS", in memory.
inline constexpr uint32_t kStatSysEntrySize = 60;
inline constexpr uint16_t kStatSysDefaultCount = 10;

struct StatSysEntry {
  uint32_t on = 0;
  uint32_t graphType = 1;
  char xFolder[9] = "system";
  char yFolder[9] = "system";
  char fFolder[9] = "system";
  char xName[9] = "\xE4\x5D";
  char yName[9] = "\xE4\x5E";
  char fName[9] = "";
  uint32_t mark = 1;

  // 0; -1 (this entry becomes the default) when index is not below the
  // count; the store's code when "STATSYS" is missing or too short for the
  // entry (this entry then stays as it was).
  int32_t Load(uint32_t index);
  // 0, -1 when index is not below the count (nothing written), or the
  // store's code.
  int32_t Save(uint32_t index) const;
  // A record of count fresh entries unless one with that count exists:
  // entry 0 Off with graph type 0, entry 1 On, the others Off.
  static int32_t CreateRecord(uint16_t count);
  static int32_t ResetRecord(uint16_t count);
};

// The graph-function switch (bytes 2-3); false when "STATSYS" is missing.
bool StatSysGetGraphSwitch();
bool StatSysSetGraphSwitch(bool on);

// The statistics graph type that draws a calculation's regression: 3..13 to
// 9..19, 14 to 23; 0 for every other type.
uint32_t CalcTypeToGraphType(uint32_t type);
void StatSysClearCalcGraph();
// Entry 0 after a calculation of type (neither 1 nor 2): On with the
// regression's graph type and the lists, or Off for a type without one.
struct StatListNames {
  const char* xFolder;
  const char* xName;
  const char* yFolder;
  const char* yName;
  const char* fFolder;
  const char* fName;
};
void StatSysSetCalcGraph(uint32_t type, const StatListNames& lists);
