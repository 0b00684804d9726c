#include "exchange/reexport.h"

#include "exchange/exported_data_file.h"
#include "exchange/exported_data_import.h"
#include "exchange/reexport_finder.h"
#include "storage/hooks/exchange_export.h"

namespace exchange {
namespace {

void ReexportSavedItem(const char* item, const char* folder, uint32_t kind) {
  UpdateExportedDataFile(folder != nullptr ? folder : "", item != nullptr ? item : "", kind);
}

}  // namespace

void UpdateExportedDataFile(const std::string& folder, const std::string& name, uint32_t tag) {
  const ExportedDataOrigin& origin = CurrentExportedDataOrigin();
  if (origin.folder.empty() || origin.name.empty() || origin.tag != tag || origin.folder != folder ||
      origin.name != name)
    return;
  std::string header, data;
  if (!FindReexportItem(folder, name, tag, header, data)) return;
  WriteExportedDataFile(origin.path, tag, folder, name, header, data);
}

void InstallExportedDataReexport() { SetExportToExchangeFileHook(ReexportSavedItem); }

}  // namespace exchange
