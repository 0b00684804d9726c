// The drawn-graph records made from texts: a function of x, y or theta, a
// parametric pair, a graph over an x range and a statistics graph; and the
// values of a statistics graph's point and of a matrix element.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

// A function text: the flags (0x8 the text owned), the list count and flag
// 0x2000 from one evaluation (a list of n elements), the flags of the token
// scans ('|' 0x4000, 0xE0A7 0x20000, 0xE08A 0x40000), the type byte (1, 2, 4
// by kind; 5, 6, 8 without a number) and the display kind (1, or 2 in
// theta).
std::unique_ptr<PlotGraphRecord> MakeFunctionGraphRecord(uint32_t flags, const std::string& text, int32_t number,
                                                         int32_t style, uint16_t colour);
// Both texts in t; 0x2000 when both give lists of one length; type byte 14
// (15 without a number), display kind 3.
std::unique_ptr<PlotGraphRecord> MakeParametricGraphRecord(uint32_t flags, const std::string& xText,
                                                           const std::string& yText, int32_t number, int32_t style,
                                                           uint16_t colour);
// A graph drawn over lower to upper only (the text owned): type byte 5,
// display kind 1, the kind byte kept.
std::unique_ptr<PlotGraphRecord> MakeRangeGraphRecord(uint32_t flags, const std::string& text, int32_t style,
                                                      const OBCD& lower, const OBCD& upper, uint16_t colour,
                                                      uint8_t kind);
// A statistics graph of its setting record (not owned).
std::unique_ptr<PlotGraphRecord> MakeStatGraphRecord(void* setting, uint16_t colour);

// Element (row, column) of a matrix as a number: 0 (undefined when it is
// not a number), or 4 when the matrix or the element is missing.
uint32_t ReadMatrixElementNumber(const char* folder, const char* name, uint32_t row, uint32_t column, OBCD* out);
