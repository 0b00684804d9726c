// Stand-in: the spreadsheet's number-format dialog (format kind and digits,
// OK or not), which the measurement and expression commands share. Until
// the sheet's dialog is merged in it answers "cancelled" and changes
// nothing.
#pragma once

#include <cstdint>

namespace geomapp {

inline bool ChooseNumberFormat(int32_t* /*kind*/, int32_t* /*digits*/) { return false; }

}  // namespace geomapp
