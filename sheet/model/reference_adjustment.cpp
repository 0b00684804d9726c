/*
 * Rewrites the cell and range references inside an expression tree when a formula is moved or when
 * rows or columns are inserted or deleted. Both entry points walk the tree, decode a reference's
 * corners from its 8-byte name, shift them and encode the name again in place. The answer tells
 * whether any name really changed. Positions are handled as magnitudes, with the sign of the old
 * coordinate put back afterwards.
 */
#include "sheet/model/reference_adjustment.h"

#include <algorithm>
#include <cstring>

#include "sheet/model/cell_address.h"
#include "sheet/model/cell_reference_nodes.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"

namespace {

int16_t& Part(CellAddress& a, int32_t direction) { return direction == kSheetDirectionRows ? a.row : a.column; }

int16_t Limit(int32_t direction) { return direction == kSheetDirectionRows ? kSheetRows : kSheetColumns; }

int32_t MagnitudeOrOne(int16_t v) { return v == 0 ? 1 : CellMagnitude(v); }

// The magnitude value clamped to 1..limit with the old sign.
int16_t Signed(int16_t old, int32_t value, int32_t direction) {
  // Clamping keeps the result on the sheet: row 998 moved down by 5 stops at 999, and -998 at
  // -999.
  const int32_t v = std::clamp(value, 1, static_cast<int32_t>(Limit(direction)));
  return static_cast<int16_t>(old < 0 ? -v : v);
}

// Cell reference: false when it falls into a deleted block.
bool AdjustCell(CellAddress& a, int32_t direction, int32_t b1, int32_t b2, int32_t n) {
  int16_t& part = Part(a, direction);
  const int32_t p = MagnitudeOrOne(part);
  if (n > 0) {
    // Inserting 2 rows at row 3 moves row 5 to 7 and leaves row 2 alone; b2 plays no part.
    if (p >= b1) part = Signed(part, p + n, direction);
    return true;
  }
  // For a deletion only the sign of n matters, as the distance comes from the block. Deleting rows
  // 3 to 5 moves row 8 to 5.
  const int32_t size = b2 - b1 + 1;
  if (p > b2) {
    part = Signed(part, p - size, direction);
  } else if (p >= b1) {
    return false;
  }
  return true;
}

// Range reference: false when it lies wholly inside a deleted block.
bool AdjustRange(CellAddress& first, CellAddress& second, int32_t direction, int32_t b1, int32_t b2, int32_t n) {
  int16_t* lo = &Part(first, direction);
  int16_t* hi = &Part(second, direction);
  // The corners may come in either order. Swapping the pointers, not the values, lets each corner
  // keep its own place and sign.
  if (MagnitudeOrOne(*lo) > MagnitudeOrOne(*hi)) std::swap(lo, hi);
  const int32_t p1 = MagnitudeOrOne(*lo), p2 = MagnitudeOrOne(*hi);
  if (n > 0) {
    if (p1 >= b1) {
      *lo = Signed(*lo, p1 + n, direction);
      *hi = Signed(*hi, p2 + n, direction);
    } else if (p2 >= b1) {
      *hi = Signed(*hi, p2 + n, direction);
    }
    return true;
  }
  // With rows 3 to 5 deleted, 7:9 becomes 4:6, 4:8 becomes 3:5, 2:8 becomes 2:5, and 2:4 shrinks
  // to 2:2.
  const int32_t size = b2 - b1 + 1;
  if (p1 > b2) {
    *lo = Signed(*lo, p1 - size, direction);
    *hi = Signed(*hi, p2 - size, direction);
  } else if (p2 < b1) {
    // No overlap.
  } else if (p1 >= b1 && p2 <= b2) {
    return false;
  } else if (p1 >= b1) {
    *lo = Signed(*lo, b1, direction);
    *hi = Signed(*hi, p2 - size, direction);
  } else {
    *hi = Signed(*hi, p2 <= b2 ? b1 - 1 : p2 - size, direction);
  }
  return true;
}

}  // namespace

bool AdjustReferencesByOffset(CasAppNode* tree, int16_t rowOffset, int16_t columnOffset) {
  bool changed = false;
  const bool picturePlot = SheetPicturePlotMode();
  ForEachAppNode(tree, [&](CasAppNode* n) {
    const int kind = ReferenceKind(n);
    if (kind == 0) return true;
    CellAddress corners[2] = {RawReferenceCorner(n->value, 0), RawReferenceCorner(n->value, 1)};
    // kind doubles as the number of corners to shift, so a cell reference leaves the second one
    // unused.
    for (int i = 0; i < kind; ++i) {
      CellAddress& a = corners[i];
      // In picture plot mode the column is converted before the shift and back after it, so both
      // conversions must stay paired around CellAddRelative.
      if (picturePlot) a.column = PicturePlotColumnIn(a.column);
      a = CellAddRelative(a, {rowOffset, columnOffset});
      if (picturePlot) a.column = PicturePlotColumnOut(a.column);
    }
    uint8_t name[8];
    if (kind == kCellReferenceKind)
      EncodeCellReferenceName(corners[0], name);
    else
      EncodeRangeReferenceName(corners[0], corners[1], name);
    // Writing only on a difference keeps changed exact: a shift that leaves the name the same does
    // not count.
    if (std::memcmp(name, n->value, 8) != 0) {
      std::memcpy(n->value, name, 8);
      changed = true;
    }
    return true;
  });
  return changed;
}

bool AdjustReferencesForInsertDelete(CasAppNode* tree, int32_t direction, int16_t b1, int16_t b2, int16_t n) {
  bool changed = false;
  if (n == 0) return false;
  ForEachAppNode(tree, [&](CasAppNode* node) {
    const int kind = ReferenceKind(node);
    if (kind == 0) return true;
    CellAddress first = RawReferenceCorner(node->value, 0), second = RawReferenceCorner(node->value, 1);
    uint8_t name[8];
    if (kind == kCellReferenceKind) {
      // A reference whose target was deleted gets zero for both row and column, whichever
      // direction was deleted.
      if (!AdjustCell(first, direction, b1, b2, n)) first = {0, 0};
      EncodeCellReferenceName(first, name);
    } else {
      if (!AdjustRange(first, second, direction, b1, b2, n)) first = second = {0, 0};
      EncodeRangeReferenceName(first, second, name);
    }
    if (std::memcmp(name, node->value, 8) != 0) {
      std::memcpy(node->value, name, 8);
      changed = true;
    }
    return true;
  });
  return changed;
}
