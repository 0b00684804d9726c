// A View Window saved as a list variable through the View Window dialog's
// File menu: 14 numbers, the eleven values in row order, then the x-log,
// y-log and Auto flags as TRUE or FALSE.
#pragma once

#include <cstdint>

#include "plot/graphwindow/view_window_record.h"

namespace graphtable {

inline constexpr uint32_t kViewWindowListCount = 14;

// 0, 47 (locked or protected), 64 (in use) or 4 (no memory).
int32_t SaveViewWindowList(const char* folder, const char* name, const ViewWindowRecord& values, bool xLog, bool yLog,
                           bool autoOn);
// 0, 32 (missing, not a list, not 14 numbers, a flag neither TRUE nor
// FALSE) or 4. The out-parameters may hold part of the list on an error.
int32_t LoadViewWindowList(const char* folder, const char* name, ViewWindowRecord& values, bool& xLog, bool& yLog,
                           bool& autoOn);

}  // namespace graphtable
