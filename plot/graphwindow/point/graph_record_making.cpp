// The drawn-graph records made from texts, and the statistics point values
// written to the cursor variables.
#include "plot/graphwindow/point/graph_record_making.h"

#include <cstring>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint32_t kMissing = 4;
constexpr char kSecondY[] = "\xE4\xC4";

// The list length of a text evaluated with its variable (1 for no list).
uint32_t ListLength(const std::string& text, const char* variable) {
  int32_t status = 0;
  CurveImagePtr image(CasParseFunctionText(text.c_str(), CurveAllocate, &status));
  uint32_t n = 0;
  // A text that doesn't parse, a failed count and a list of one element all give 1, so making a
  // record never reports an error; a bad text only shows up when the graph is evaluated.
  const bool list = image != nullptr && CasCountListResult(image.get(), variable, &n) == 0 && n > 1;
  CasHeapReset();
  return list ? n : 1;
}

// Whether the token text holds a token (one byte, or two from 0xE0 on).
bool HoldsToken(const std::string& text, uint16_t token) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    // Walking token by token keeps a second byte from being taken for a token: in E0 7C the byte
    // 7C is not the token 124. A lead byte at the very end of the text counts as a token of one
    // byte.
    const bool twoBytes = b >= 0xE0 && i + 1 < text.size();
    const uint16_t t = twoBytes ? static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(text[i + 1])) : b;
    if (t == token) return true;
    if (twoBytes) ++i;
  }
  return false;
}

}  // namespace

std::unique_ptr<PlotGraphRecord> MakeFunctionGraphRecord(uint32_t flags, const std::string& text, int32_t number,
                                                         int32_t style, uint16_t colour) {
  auto r = std::make_unique<PlotGraphRecord>();
  r->text = text;
  r->number = number;
  r->lineStyle = style;
  r->colour = colour;
  r->typeFlags = flags;
  const bool ofX = (flags & kGraphFunctionOfX) != 0, ofY = (flags & kGraphFunctionOfY) != 0;
  // The count needs the variable the text is written in: y or x by the flags, otherwise theta.
  // With the wrong one the text would be evaluated with its own variable unbound.
  const uint32_t n = ListLength(text, ofY ? "y" : ofX ? "x" : "\xED\x6E");
  // Without a list, count keeps its default and the list flag stays as the caller passed it.
  if (n > 1) {
    r->typeFlags |= kGraphListDefined;
    r->count = static_cast<int32_t>(n);
  }
  if (HoldsToken(text, 124)) r->typeFlags |= 0x4000;
  if (HoldsToken(text, 0xE0A7)) r->typeFlags |= 0x20000;
  if (HoldsToken(text, 0xE08A)) r->typeFlags |= 0x40000;
  const uint8_t kind = ofX ? 1 : ofY ? 2 : 4;
  r->typeByte = static_cast<uint8_t>(number != 0 ? kind : kind + 4);
  r->displayKind = ofX || ofY ? 1 : 2;
  return r;
}

std::unique_ptr<PlotGraphRecord> MakeParametricGraphRecord(uint32_t flags, const std::string& xText,
                                                           const std::string& yText, int32_t number, int32_t style,
                                                           uint16_t colour) {
  auto r = std::make_unique<PlotGraphRecord>();
  r->text = xText;
  r->second = yText;
  r->number = number;
  r->lineStyle = style;
  r->colour = colour;
  r->typeFlags = flags;
  const uint32_t nx = ListLength(xText, "t"), ny = ListLength(yText, "t");
  // Elements are drawn in pairs, so both texts must give the same length: 3 and 3 make a list of
  // 3, while 3 and 2, or 3 and 1, leave the record without the list flag.
  if (nx > 1 && nx == ny) {
    r->typeFlags |= kGraphListDefined;
    r->count = static_cast<int32_t>(nx);
  }
  r->typeByte = number != 0 ? 14 : 15;
  r->displayKind = 3;
  return r;
}

std::unique_ptr<PlotGraphRecord> MakeRangeGraphRecord(uint32_t flags, const std::string& text, int32_t style,
                                                      const OBCD& lower, const OBCD& upper, uint16_t colour,
                                                      uint8_t kind) {
  auto r = std::make_unique<PlotGraphRecord>();
  r->text = text;
  // The text is neither evaluated nor scanned here, so unlike in MakeFunctionGraphRecord the list
  // and token flags are just those in flags, and count is not set.
  r->typeFlags = flags | kGraphOwnedText;
  r->lineStyle = style;
  r->colour = colour;
  r->rangeLow = lower;
  r->rangeHigh = upper;
  r->typeByte = 5;
  r->displayKind = 1;
  r->stateBits = 0;
  r->kindByte = kind;
  return r;
}

std::unique_ptr<PlotGraphRecord> MakeStatGraphRecord(void* setting, uint16_t colour) {
  auto r = std::make_unique<PlotGraphRecord>();
  // Only the pointer is kept, and StatGraphPointValues reads through it later, so the setting must
  // outlive the record.
  r->statistics = setting;
  r->typeFlags = kGraphStatistics | kGraphTable;  // a data graph drawn point by point
  r->colour = colour;
  return r;
}

uint32_t ReadMatrixElementNumber(const char* folder, const char* name, uint32_t row, uint32_t column, OBCD* out) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetMatrixElement(folder, name, row, column, &size, &data, &type) != 0 || data == nullptr) return kMissing;
  // The size test comes before the copy so that it can't read past a short element. Such an
  // element, like one of another type, is a success with an undefined number; of a complex element
  // only the leading bytes that fill one number are taken.
  if ((type != kMcsTypeReal && type != kMcsTypeComplex) || size < sizeof out->b) {
    BcdSetUndefined(out);
    return 0;
  }
  std::memcpy(out->b, data, sizeof out->b);
  return 0;
}

uint32_t GraphPlotEngine::StatGraphPointValues(int32_t graph, int32_t element, OBCD* x, OBCD* y) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return kMissing;
  // An error returns before the writes below, so the cursor variables keep the previous point.
  if (uint32_t code = StatGraphElementValues(g->statistics, element, x, y)) return code;
  StatGraphSummary summary;
  // Without a summary the type counts as 0, which sends y to yc. Types 4 and 8 use the second y
  // variable instead, and yc then keeps its earlier value.
  const int32_t type = StatGraphSummaryOf(g->statistics, &summary) ? summary.type : 0;
  WriteCursorVariable(kCursorX, *x);
  WriteCursorVariable(type == 4 || type == 8 ? kSecondY : kCursorY, *y);
  return 0;
}
