// The flash drive's storage file dialog that the CSV commands choose their
// file with; flash_file_dialog_standin.cpp stands in for it.
#pragma once

#include <string>

// Runs the dialog of the kind (19 import, 20 export) with the title message
// on the device: its answer (1002 open, 1006 export, 1003 cancel) and the
// chosen folder (empty for the root) and file in calculator text.
int RunFlashFileDialog(int kind, int titleMessage, int device, std::string& folder, std::string& file);
