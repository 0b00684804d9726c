/*
 * Makes toolbar buttons out of text labels and puts them on a toolbar. The toolbar's runtime class
 * decides how: a QVWindow takes the button through AppendButton, while another kind gets it as an
 * ordinary child.
 */
#include "apps/graphtable/editor/editor_toolbar.h"

#include "apps/graphtable/editor/editor_commands.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"

namespace graphtable {

PegBitmapButton* LabelledToolButton(uint16_t id, const char* label) {
  return new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(label), id, kToolButtonStyle, kToolButtonType,
                             true);
}

void AppendToolbarButton(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else {
    toolbar->AddChild(button, false);
  }
}

}  // namespace graphtable
