/*
 * Links an application's save to the exported-data file its item came from. The hook hands over
 * the item, the remembered origin decides whether a file is concerned, the finder supplies fresh
 * blocks, and only a failed write shows a box.
 */
#include "exchange/reexport.h"

#include "exchange/exported_data_file.h"
#include "exchange/exported_data_import.h"
#include "exchange/objects/data_files.h"
#include "exchange/reexport_finder.h"
#include "storage/hooks/exchange_export.h"
#include "system/messages.h"

namespace exchange {
namespace {

// The hook passes the item before the folder, the reverse of UpdateExportedDataFile. A null
// becomes an empty string, which can match no origin, since empty origins are turned away first.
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
  int error = 0;
  if (WriteExportedDataFile(origin.path, tag, folder, name, header, data, &error)) return;
  // The file stays as it was; the box says which and why.
  const std::string text = "Unable to update " + LastPathComponent(origin.path) + ": " + WriteFailureReason(error);
  shell::ShowMessageBox("Veltrane Manager", text.c_str(), shell::kBoxStyleError);
}

void InstallExportedDataReexport() { SetExportToExchangeFileHook(ReexportSavedItem); }

}  // namespace exchange
