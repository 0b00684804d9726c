// The Program editor as the loader opens it: on folder/name, with the caret
// at a logical line, creating the item when create is set, of a program type
// (0 text program, 1 normal, 2 function). The editor's window; null when
// none opened.
#pragma once

#include <cstdint>

class ProgFileComboBox;
class ProgLoader;
class QVMainFrame;
class QVModuleWindow;

QVModuleWindow* OpenProgEditor(ProgLoader* loader, QVMainFrame* frame, const char* folder, const char* name,
                               ProgFileComboBox* fileCombo, uint32_t cursor, uint8_t create, uint8_t type);
