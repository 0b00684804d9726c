// The text of an expression dropped on a graph or table window: the drop
// source (the object holding the focus while the drag goes on) is asked
// for its clipboard object (message 3854); a math object gives its linear
// text, a text clipboard its text; the text is then normalised by the
// kernel's print. False when there is no drop source or no usable data.
#pragma once

#include <string>

bool GetDroppedGraphText(std::string* out);
