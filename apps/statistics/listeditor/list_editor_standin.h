// The list editor's commands whose dialogs and windows later parts of the
// Statistics application build; list_editor_standin.cpp stands in for them.
#pragma once

#include <cstdint>

// The statistics graph setup dialog ("Setting...").
void RunSetStatGraphs();
// Prepares the statistics graphs of the stored setups and opens the
// statistics graph window; false when the preparation failed or was
// abandoned.
bool ShowStatGraphs();
