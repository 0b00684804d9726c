// The Conics application's draw and ReDraw in the graph window: the
// equation stored in "ConicsEq" (folder "system") replaces the drawn graphs;
// in Dynamic Graph the equation with the sliders' values does.
#pragma once

#include <cstdint>
#include <string>

class GraphWindow;

// The name of the stored conics equation.
inline constexpr const char* kConicsEquationItem = "ConicsEq";

// 0 when the stored conic was drawn; else 1 after the error was shown (49
// "No Item(s) Checked" without the item, 2 "Invalid Syntax" for a text that
// cannot be read, the classification's code).
uint32_t DrawStoredConic(GraphWindow& window);

// The conic of the modified equation (a calculator text with keyword
// tokens: the plot engine's slider expression) in place of the drawn
// graphs: 0 drawn, also empty when the values make it degenerate; 1 after
// the error was shown (49 without the stored equation, 2 for a text that
// cannot be read) or after a Break.
uint32_t DrawModifiedConic(GraphWindow& window, const std::string& tokens);
