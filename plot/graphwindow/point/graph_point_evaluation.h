// The cursor variables of folder "system" that a graph evaluation writes,
// and the curve point of a parametric or polar record.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

inline constexpr char kCursorX[] = "\xE4\x30";
inline constexpr char kCursorY[] = "\xE4\x31";
inline constexpr char kCursorR[] = "\xE4\x33";
inline constexpr char kCursorTheta[] = "\xE4\x34";
inline constexpr char kCursorT[] = "\xE4\x35";

// The text of a recursion as a function of x (the web graph and its
// trace): its term (the letter and the subscript n, 0xEC 0xFE) read as x
// and 0xEE 0x92 as a product.
std::string WebTraceText(const std::string& text, char letter);
// One token text evaluated with its variable bound to the argument (element
// 0, or the element of a list result): 0 (undefined where the kernel has no
// value) or the code, value then an error value.
uint32_t EvaluateGraphText(const std::string& text, const char* variable, const OBCD& argument, uint32_t element,
                           OBCD* value);
void WriteCursorVariable(const char* token, const OBCD& value);
// x and y (and r of a polar record) at t or theta from the record's texts,
// written to tc, xc, yc (parametric) or rc, theta-c, xc, yc (polar): 0 (an
// undefined point counts as success) or the code, x then an error value.
uint32_t EvaluateRecordCurvePoint(const PlotGraphRecord& graph, const OBCD& t, uint32_t element, OBCD* x, OBCD* y,
                                  OBCD* r);
