// Graph memories: one main-memory item of type 80 holding a whole Graph &
// Table set-up — the five sheet names, the View Window, the table range,
// the zoom factors, the current sheet, the View Window flags and all 100
// functions with their attributes. Layout (main memory's byte order):
//   0     5 × 16  sheet names (16 bytes beginning with four zero bytes for a
//                 sheet with its default name)
//   80    132     the View Window record
//   212   3 × 12  FStart, FEnd, FStep
//   248   12      xfact;   260  12  yfact
//   272   4 × 4   current sheet, x log, y log, View Window state flag
//   288   100 × 9 directory: kind of the main variable (0 none, 1 y, 2 x,
//                 3 r, 4 xt, 5 the shade name), its data size, yt's size
//   1188  ...     the variables' item data in order of number, the main
//                 variable before yt<n>
#pragma once

#include <cstdint>

namespace graphtable {

inline constexpr uint8_t kGraphMemoryItemType = 80;
inline constexpr uint32_t kGraphMemoryHeadSize = 1188;

// Writes the current set-up: 0, or 47 (locked or protected), 64 (in use)
// or 4 (any other storage failure).
int32_t StoreGraphMemory(const char* folder, const char* name);
// Replaces the current set-up by the stored one: 0; 32 when the item is
// missing, foreign or malformed (nothing is changed); 4 when main memory
// cannot hold it (checked before anything is deleted, and when a variable
// cannot be created: the numbers before it are recalled); 1 on Break (the
// numbers from the one polled on keep their functions).
int32_t RecallGraphMemory(const char* folder, const char* name);
// Whether main memory has room to recall it (false for a missing, foreign
// or malformed item).
bool GraphMemoryFits(const char* folder, const char* name);

}  // namespace graphtable
