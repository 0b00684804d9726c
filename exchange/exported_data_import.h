// Storing an exported-data record into the running calculator, and what the
// desktop program does after: remembering which file the item came from and
// starting the application that shows it, or telling the user where it went.
#pragma once

#include <string>

#include "exchange/exported_data_file.h"

namespace exchange {

// Stores the record's item: a variable ('_MCS') into its main-memory folder
// (created when missing; a folder that cannot be created, "system" and the
// "@" folders give "main", and the record's folder becomes "main"), a file
// ('_FLS') into its storage folder. An old item or file of that name is
// replaced only once the new one is complete, so a failure (no room, a bad
// name, any other tag) answers false with nothing changed. Sets appIndex:
// Program for a program, Geometry for a geometry item, Spreadsheet for a
// memory-data item with the spreadsheet signature, Worksheaf for a file;
// 0 when none applies or that application is not in this build.
bool ImportExportedData(ExportedDataRecord& record);

// After an import: with appIndex > 0 the item becomes the pending file of
// the application, which is the one started next; otherwise an information
// box titled "Veltrane Manager" says "Install TYPE "NAME" to "FOLDER"".
// Always true.
bool FinishExportedDataOpen(ExportedDataRecord& record);

// The file the last opened item came from (empty names and tag 0: none).
struct ExportedDataOrigin {
  std::string path;
  std::string folder;
  std::string name;
  uint32_t tag = 0;
};

const ExportedDataOrigin& CurrentExportedDataOrigin();
void RememberExportedDataOrigin(const std::string& path, const ExportedDataRecord& record);
void ForgetExportedDataOrigin();

}  // namespace exchange
