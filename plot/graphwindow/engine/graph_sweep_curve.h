// One curve of a plot: the parsed expression and the kernel's answers about
// it, kept for the whole sweep, the previous sample and the room of its
// recorded points. A list-defined graph gives one curve per element.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "algebra/core/entries/expressions/app_trees.h"
#include "numbers/engine/bcd_records.h"

struct ImageDeleter {
  void operator()(uint8_t* p) const { std::free(p); }
};
using CurveImagePtr = std::unique_ptr<uint8_t, ImageDeleter>;

struct AppTreeDeleter {
  void operator()(CasAppNode* p) const { FreeExprTreeWith(p, CasAppHeapRelease); }
};
using CurveTreePtr = std::unique_ptr<CasAppNode, AppTreeDeleter>;

// Where a curve's recorded points go in the point pool: entries first to
// first + size, used of them filled.
struct PointRoom {
  uint32_t first = 0, size = 0, used = 0;
};

struct SweepCurve {
  int32_t graph = 0;       // index into the graph table
  uint32_t element = 0;    // 1, 2, ... for a list-defined graph, else 0
  uint16_t colour = 0;
  int32_t style = 0;
  uint32_t flags = 0;      // the record's type flags
  int32_t shadeIndex = 0;  // the inequality's place among the shaded graphs
  CurveImagePtr image, second;  // second: the y-text of a parametric graph
  CurveTreePtr singular;   // the points where the function has no value
  CurveTreePtr steps;      // its integer-part subterms
  bool constn = false;     // the singular points hold an integer-parameter family
  // The previous sample: along the sweep (column or row), across it, the
  // outside code and the world value of the sweep variable.
  int32_t along = 0, across = 0;
  uint32_t code = 0;
  OBCD value{};
  int32_t lastDelta = 0;   // the previous step's movement across
  bool firstSegment = true;
  PointRoom room;
};

// Allocation of the parsed images (freed with std::free).
void* CurveAllocate(uint32_t size);
// Kernel codes that mean "undefined here": the sample is not drawn and
// breaks the curve, the plot goes on.
bool IsUndefinedSampleCode(uint32_t code);
// Whether a tree of the kernel's answers holds opcode (the constn family).
bool TreeHoldsOpcode(const CasAppNode* tree, uint8_t opcode);
