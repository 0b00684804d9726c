// Conic equations drawn by the graph window: the kernel's conicsForm
// classifies the equation and rewrites it as one or two functions of x or y,
// or a parametric pair in t; the records made from its answer are appended
// to the engine's drawn graphs.
#pragma once

#include <cstdint>
#include <string>

class GraphPlotEngine;

// The colour of a drawn conic (blue).
constexpr uint16_t kConicColour = 0x633F;

// Classifies the equation (calculator text) and appends its record or
// records; 0, else the error code (shown unless quiet).
uint32_t AddConicGraph(const char* equation, GraphPlotEngine& engine, bool quiet = false);

// The text of element index (from 0) of a list text {a,b,...}; false when
// the text is no list or the element is missing. Elements end at the commas
// and the closing brace outside parentheses, brackets, braces and strings.
bool ConicListElement(const std::string& list, int index, std::string* out);
