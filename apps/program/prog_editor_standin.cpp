// Stand-in for the Program editor (window 214), until it is built: no
// editor opens, and the loader stays as it is.
#include "apps/program/prog_editor.h"

QVModuleWindow* OpenProgEditor(ProgLoader*, QVMainFrame*, const char*, const char*, ProgFileComboBox*, uint32_t,
                               uint8_t, uint8_t) {
  return nullptr;
}
