// One drawn graph of the plot engine's table (at most 32): its texts, type
// flags and type byte, style and colour; and the type flags of the graph
// functions' type ids.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

// Type flags.
enum : uint32_t {
  kGraphParametric = 0x1,
  kGraphPolar = 0x2,
  kGraphOwnedText = 0x8,
  kGraphShadeAbove = 0x10,
  kGraphBoundaryIncluded = 0x20,
  kGraphRegionShading = 0x40,
  kGraphInequality = 0x80,
  kGraphFunctionOfX = 0x100,
  kGraphFunctionOfY = 0x200,
  kGraphInT = 0x400,
  kGraphTable = 0x800,
  kGraphConic = 0x1000,
  kGraphListDefined = 0x2000,
  kGraphEvaluatedInX = 0x8000,
  kGraphStatistics = 0x10000,
  kGraphWeb = 0x80000,
  kGraphBetweenGraphs = 0x100000,  // an integral region shaded to the paired graph, not to y = 0
  kGraphAlwaysConnect = 0x4000000,
};

constexpr uint16_t kGraphFunctionParametric = 3124;
constexpr uint16_t kGraphFunctionListInX = 3199;

struct PlotGraphRecord {
  std::string text;        // tokenised expression (the x-text of a parametric graph)
  int32_t count = 0;       // elements of a list-defined graph; rows of the result matrix of a table graph
  OBCD rangeLow{}, rangeHigh{};  // the x range of a graph drawn over one
  int32_t rowBase = 0;     // box plots: the row of the box
  int32_t number = 0;      // function number
  int32_t markStyle = 0;   // table graphs: 20, or 21 for no line
  void* statistics = nullptr;  // the statistics graph setting (not owned yet)
  std::string second;      // the y-text of a parametric graph
  std::string extra;       // type byte 13
  int32_t lineStyle = 0;   // 21 draws nothing
  uint32_t typeFlags = 0;
  uint8_t typeByte = 0;
  uint8_t displayKind = 0;
  uint32_t flags2 = 0;     // bit 1 table points connected, bit 2 the creation option
  uint16_t stateBits = 0;
  uint16_t colour = 0;
  int32_t pointCapacity = 0;  // entries of its recorded points in the point pool
  uint32_t pointFirst = 0;    // the first of them
  int32_t pointCurves = 0;    // curves sharing them, each an equal room
  int32_t pointStyle = 0;
  uint8_t kindByte = 0;       // graphs over an x range: what they serve
};

// The type flags of a graph function's type id (0 for an id without them).
uint32_t FunctionTypeFlags(uint16_t typeId);
