// Rewriting the exported-data file an item was opened from when an
// application saves that item again, so that the .qxz file behaves like the
// item's document.
#pragma once

#include <cstdint>
#include <string>

namespace exchange {

// Called right after an application saved an item (tag '_MCS' for a
// variable, '_FLS' for a storage file). Only when the item is the one last
// opened from an exported-data file (same tag, folder and name, compared
// exactly) is that file written again with the item's present header and
// data; anything else, or an item that cannot be read, changes no file.
// A write that fails (the file, or the file a link there names, may not be
// written) leaves the file as it was and says so in a box, with the reason;
// nothing else is reported.
void UpdateExportedDataFile(const std::string& folder, const std::string& name, uint32_t tag);

// Installs the re-export as the applications' ExportToExchangeFile hook.
void InstallExportedDataReexport();

}  // namespace exchange
