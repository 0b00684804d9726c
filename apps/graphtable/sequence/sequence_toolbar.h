// The toolbar piece the Sequence application's windows share: the table
// display drop-down's items (commands 3104 to 3108). The labelled tool
// button and the append come from the editors' shared toolbar helpers.
#pragma once

#include <cstdint>

#include "apps/graphtable/editor/editor_toolbar.h"

struct QVDropDownItem;

namespace graphtable {

inline constexpr uint16_t kSequenceDisplayCount = 5;

// The five display items, ended by an empty item.
const QVDropDownItem* SequenceDisplayItems();

}  // namespace graphtable
