// Folder apps/graphtable/records: what the function-graph applications keep
// in main memory — the settings records, the graph functions with their
// attribute blocks and names, the sheet names, the graph memories and the
// small operations the editors, the graph window and the Program language
// share. It calls the kernel, storage, the shell and the graph window layer;
// the dialogs of apps/graphtable/dialogs call it.
//
// The settings records "Graph2D", "Graph3D" and "Sequence" of folder
// "system": one getter and one setter a field, over the element format of
// storage/memory/settings_records.h (byte 0 the value, read sign-extended).
// The "ViewWindow" record's fields are the graph window layer's
// GetViewWindowStateFlag, IsViewWindowXLog, IsViewWindowYLog and their
// setters (plot/graphwindow/graph_app_services.h), over the same format.
#pragma once

#include <cstdint>

namespace graphtable {

// "Graph2D" 0: the current sheet of the Graph & Table editor (0 to 4).
int32_t GetGraphSheetIndex();
void SetGraphSheetIndex(int32_t sheet);
// "Graph2D" 1: the Dynamic Graph mode (1 Auto, 0 Manual).
int32_t GetDynamicGraphAuto();
void SetDynamicGraphAuto(int32_t automatic);
// "Graph3D" 0: the current sheet of the 3D Graph editor.
int32_t GetGraph3DSheetIndex();
void SetGraph3DSheetIndex(int32_t sheet);
// "Sequence" 0: the Sequence editor's page (0 Recursive, 1 Explicit).
int32_t GetSequenceEditorPage();
void SetSequenceEditorPage(int32_t page);
// "Sequence" 4: the chosen table command, 3104 + the value.
int32_t GetSequenceDisplayChoice();
void SetSequenceDisplayChoice(int32_t choice);

}  // namespace graphtable
