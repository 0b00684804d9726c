// The record of one prepared statistics graph: what the graph preparation
// fills and the statistics graph window draws (graph 0 the graph of the last
// regression, 1 to 9 StatGraph1 to StatGraph9), its formula builder and the
// readers of its box-plot and list data.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The graph types of the statistics graph entries.
enum : uint16_t {
  kStatGraphScatter = 1,
  kStatGraphXyLine = 2,
  kStatGraphNPPlot = 3,
  kStatGraphHistogram = 4,
  kStatGraphMedBox = 5,
  kStatGraphModBox = 6,
  kStatGraphNDist = 7,
  kStatGraphBroken = 8,
  kStatGraphLinearR = 9,
  kStatGraphLogisticR = 19,
  kStatGraphLinearABx = 23,  // a+b·x, only for the graph of the last regression
};

inline constexpr int kStatGraphRecordCount = 10;
inline constexpr uint16_t kStatGraph0Colour = 0x633F;

// The block that receives the box statistics result in one copy of 31
// 32-bit words.
struct StatBoxBlock {
  uint32_t boxResultWord;
  int32_t lowOutlierCount;
  int32_t highOutlierCount;
  OBCD boxMin, lowWhiskerEnd, q1, med, q3, highWhiskerEnd, boxMax;
  OBCD lowerFence, upperFence;
  uint8_t hasLowOutliers;
  uint8_t hasHighOutliers;
  uint8_t reserved[2];
};
static_assert(sizeof(StatBoxBlock) == 31 * 4);

struct StatGraphSetting {
  uint8_t on = 0;
  uint16_t graphType;
  uint32_t mark;
  uint32_t formulaLength = 0;
  char* formula = nullptr;  // owned calculator text, or null
  char* label = nullptr;    // owned calculator text, or null
  StatBoxBlock box;
  OBCD halfBinWidth;
  char list1Folder[9] = "", list1Name[9] = "";
  char list2Folder[9] = "", list2Name[9] = "";
  char list3Folder[9] = "", list3Name[9] = "";
  uint16_t colour = kStatGraph0Colour;

  // Frees formula and label; the owner calls it before the record goes.
  void FreeBuffers();
  // text is never null (the empty text for no formula); formula stays null
  // when its buffer cannot be allocated.
  void SetFormula(const char* text);
  void SetLabel(const char* text);
  // A folder or name longer than 8 bytes is stored as the empty text.
  void SetList1(const char* folder, const char* name);
  void SetList2(const char* folder, const char* name);
  void SetList3(const char* folder, const char* name);

  // The readers of the prepared data (rows from 1). Box types are MedBox
  // and ModBox; "inner" picks the whisker end over the data end.
  int32_t GetPointCount() const;
  bool GetList1Value(int32_t row, OBCD* value) const;
  bool GetList2Value(int32_t row, OBCD* value) const;
  bool GetBoxLow(OBCD* value, bool outer) const;
  bool GetBoxQ1(OBCD* value) const;
  bool GetBoxMed(OBCD* value) const;
  bool GetBoxQ3(OBCD* value) const;
  bool GetBoxHigh(OBCD* value, bool outer) const;
  // side 0 the low outliers, 1 the high ones; index from 1.
  bool GetOutlier(int32_t index, OBCD* value, int32_t side) const;
  bool IsBoxEndListed(int32_t side, bool inner) const;
  int32_t GetLowPointCount() const;
  int32_t GetHighPointCount() const;
  bool GetLowPoint(int32_t index, OBCD* value, bool inner) const;
  bool GetHighPoint(int32_t index, OBCD* value, bool inner) const;

  bool IsBoxType() const { return graphType == kStatGraphMedBox || graphType == kStatGraphModBox; }
};

// The ten records a preparation hands to the statistics graph window.
using StatGraphRecords = StatGraphSetting**;

// Ten constructed records on the heap; null when out of memory.
StatGraphRecords NewStatGraphRecords();
// Frees every record and the array; records becomes null.
void FreeStatGraphRecords(StatGraphRecords& records);
// A copy of the ten records into a new table in *out (nothing happens when
// out is null): every field copied, the formula and label duplicated (an
// empty or absent text becomes null), so the copy shares no text with its
// source. *out is null when memory runs short.
void CopyStatGraphSettings(StatGraphSetting* const source[10], StatGraphRecords* out);

// Builds the curve formula of a regression type (9 to 19, 23) from its
// coefficients a to e into the record; false, with the empty formula, when
// a coefficient the type uses is not finite or the type has no formula.
bool BuildRegressionFormula(int32_t graphType, const OBCD coefficients[5], StatGraphSetting* record);
// The normal density formula of mean m and population deviation sigma;
// false, with the empty formula, when either is not finite.
bool BuildNormalDensityFormula(const OBCD& mean, const OBCD& sigma, StatGraphSetting* record);
