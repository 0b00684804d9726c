// The checked and current marks of main-memory folders and variables, kept
// in main memory itself so that they outlive the dialogs that show them:
// folder attribute bit 7 checked and bit 6 current, item flag bit 7 checked
// and bit 6 current. The user folders are the table entries 2 to 89.
#pragma once

#include <cstdint>

namespace shell {

constexpr uint8_t kMarkChecked = 0x80;
constexpr uint8_t kMarkCurrent = 0x40;

// Checks the folder and every variable in it (0, or the memory's code).
int32_t MarkFolderSelected(const char* folder);
int32_t UnmarkFolderSelected(const char* folder);
void MarkAllFoldersSelected();
void UnmarkAllFoldersSelected();
int32_t MarkFolderCurrent(const char* folder);
void ClearFolderCurrentMarks();
int32_t MarkVariableCurrent(const char* folder, const char* name);
void ClearVariableCurrentMarks(const char* folder);
// 0 with the name of the folder's current variable, 48 when none.
int32_t GetCurrentVariable(const char* folder, char name[9]);
int32_t MarkVariableSelected(const char* folder, const char* name);
int32_t UnmarkVariableSelected(const char* folder, const char* name);

}  // namespace shell
