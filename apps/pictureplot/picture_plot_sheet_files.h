// Open and Save Spreadsheet from Picture Plot: plain sheets (type 78 items
// signed "Spreadsheet" / "Sheet", the Spreadsheet application's own form)
// offered by the Files screen outside the folder "system".
#pragma once

#include "storage/flash/screens/storage_manager_services.h"

class PPSpreadSheetValidator : public FileValidater {
 public:
  int AcceptFolder(const char* folder) override;
  int AcceptItem(const char* folder, const char* item) override;
};
