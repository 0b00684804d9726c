/*
 * Finds a template by searching the third level of the editor's menu description, so the menu
 * stays the only place that holds the texts.
 */
#include "apps/graphtable/editor/built_in_templates.h"

#include "apps/graphtable/editor/generated/editor_menus.h"

namespace graphtable {

const char* BuiltInTemplate(uint16_t command) {
  // Each level ends at an entry whose id and style are both 0.
  for (const PegMenuDescription* menu = kGraphEditorMenusDescription; menu->id != 0 || menu->style != 0; ++menu) {
    if (menu->submenu == nullptr) continue;
    for (const PegMenuDescription* entry = menu->submenu; entry->id != 0 || entry->style != 0; ++entry) {
      if (entry->submenu == nullptr) continue;
      for (const PegMenuDescription* item = entry->submenu; item->id != 0 || item->style != 0; ++item)
        if (item->id == command) return item->text;
    }
  }
  return nullptr;
}

}  // namespace graphtable
