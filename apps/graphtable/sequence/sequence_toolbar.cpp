/*
 * Builds the shared item table of the display drop-down on first use and returns the same static
 * array afterwards.
 */
#include "apps/graphtable/sequence/sequence_toolbar.h"

#include "apps/graphtable/sequence/recursion_table_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/controls/toolbar_label_picture.h"
#include "apps/graphtable/editor/editor_commands.h"

namespace graphtable {

const QVDropDownItem* SequenceDisplayItems() {
  static QVDropDownItem items[kSequenceDisplayCount + 1] = {};
  // A null first picture marks the table as not yet filled. Index 2 pairs "QUOT" with command 3104
  // + 2 = 3106.
  if (items[0].bitmap == nullptr) {
    const char* const labels[kSequenceDisplayCount] = {"TBL", "DFRN", "QUOT", "D+Q", "SUM"};
    for (uint16_t i = 0; i < kSequenceDisplayCount; ++i)
      items[i] = {ToolbarLabelPicture(labels[i]), static_cast<uint16_t>(kSeqCmdDisplayFirst + i)};
    items[kSequenceDisplayCount] = {nullptr, 0};
  }
  return items;
}

}  // namespace graphtable
