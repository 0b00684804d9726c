// The math object of a cell's value, as the charts, the cell viewer and the
// clipboard show it: the value tidied for display and printed in Normal 1,
// then laid out as a natural-display formula; the cell's text as a text
// object when the value is absent, a string or an error.
#pragma once

#include "mathobjects/linear_math_object.h"

class SheetDataCell;

LMORef CellValueMathObject(const SheetDataCell& cell);
