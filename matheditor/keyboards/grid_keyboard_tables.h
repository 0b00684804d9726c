// The cell tables of the grid keyboards (generated from data/ by
// tools/gen/gen_grid_keyboard_tables.py): for each layout its normal table,
// the line table of the math layouts, and the landscape tables.
#pragma once

#include "matheditor/keyboards/key_grid.h"

#include "matheditor/keyboards/generated/grid_keyboard_tables.inc"
