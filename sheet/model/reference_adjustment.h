// Reference adjustments of a formula tree, in place: when cells are copied,
// filled or moved (every relative part moves by the offset; a part leaving
// the sheet becomes 0, an invalid reference), and when rows or columns are
// inserted or deleted (the block b1..b2 in the changed direction and a
// signed count: n > 0 inserts n at b1, n < 0 deletes the block). Both answer
// whether a reference changed.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/app_trees.h"

bool AdjustReferencesByOffset(CasAppNode* tree, int16_t rowOffset, int16_t columnOffset);

enum SheetDirection : int32_t { kSheetDirectionRows = 0, kSheetDirectionColumns = 1 };
bool AdjustReferencesForInsertDelete(CasAppNode* tree, int32_t direction, int16_t b1, int16_t b2, int16_t n);
