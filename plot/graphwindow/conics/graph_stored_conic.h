// The Conics application's draw and ReDraw in the graph window: the
// equation stored in "ConicsEq" (folder "system") replaces the drawn graphs.
#pragma once

#include <cstdint>

class GraphWindow;

// The name of the stored conics equation.
inline constexpr const char* kConicsEquationItem = "ConicsEq";

// 0 when the stored conic was drawn; else 1 after the error was shown (49
// "No Item(s) Checked" without the item, 2 "Invalid Syntax" for a text that
// cannot be read, the classification's code).
uint32_t DrawStoredConic(GraphWindow& window);
