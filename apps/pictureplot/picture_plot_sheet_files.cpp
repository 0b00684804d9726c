/*
 * Runs one files dialog for both opening and saving the sheet, with the validator deciding which
 * folders and items it lists. The dialog's result picks the branch: 1002 replaces the sheet from
 * an item, 1006 writes it to one, and all else ends with 1. Only a run without error returns 0 and
 * stores the chosen names, which fill in the next dialog.
 */
#include "apps/pictureplot/picture_plot_sheet_files.h"

#include <cstring>

#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_services.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/hooks/exchange_export.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

constexpr uint64_t kSheetHeapCheck = 56320;
constexpr uint16_t kMsgSpreadsheetTitle = 1416;
constexpr uint32_t kMsgNotFound = 370;
// The exchange layer's kind of a main-memory sheet.
constexpr uint32_t kSheetExportKind = 0x5F4D4353;

}  // namespace

int PPSpreadSheetValidator::AcceptFolder(const char* folder) {
  // A null folder is refused before strcmp could read it.
  return folder != nullptr && std::strcmp(folder, "system") != 0 ? 1 : 0;
}

int PPSpreadSheetValidator::AcceptItem(const char* folder, const char* item) {
  return MatchDocumentSignature(folder, item, "Spreadsheet", "Sheet") ? 1 : 0;
}

int32_t PicturePlotModuleWindow::OpenSpreadsheetDialog(uint32_t mode) {
  if (!CheckHeapAvailableAndRecover(kSheetHeapCheck, 1, 0)) return 1;
  QVSpreadSheetDocument* doc = Sheet();
  if (doc == nullptr) return 1;
  QVString item(spreadsheetItemName_.c_str());
  QVString folder(spreadsheetFolderName_.c_str());
  // The dialog does not change whether the sheet counts as modified.
  const bool modified = doc->Modified();
  const bool modified2 = doc->Modified2();
  const int32_t result = RunFilesScreen(item, folder, static_cast<int32_t>(mode), kPictDocumentType,
                                        new PPSpreadSheetValidator, kMsgSpreadsheetTitle);
  doc->SetModifiedMarks(modified, modified2);
  const std::string itemName = item.Text();
  const std::string folderName = folder.Text();
  int32_t error = 0;
  if (result == 1002 && !itemName.empty()) {
    if (McsItemExists(folderName.c_str(), itemName.c_str()) == 0) {
      shell::ShowErrorText(kMsgNotFound, "Not Found");
      return 1;
    }
    // Asks only when there is something to lose; a refusal returns with the sheet untouched, since
    // Clear comes later.
    if ((LastFilledRow() != 0 || plottedRows_ != 0) && !shell::AnswerConfirms(shell::ConfirmClearAll())) return 1;
    doc->Clear();
    QVReadMCSFile file(itemName.c_str(), folderName.c_str(), kPictDocumentType);
    error = SpreadSheetFactory(file, true);
    // The graph's data came from the old sheet, so an existing graph window gets it rebuilt, but
    // only after a good read.
    if (error == 0 && xyGraphWindow_ != nullptr) RebuildPlotData(0);
  } else if (result == 1006 && !itemName.empty()) {
    QVWriteMCSFile file(itemName.c_str(), folderName.c_str(), kPictDocumentType);
    WriteDocument(file, true);
    error = file.GetError();
    // The export runs only once the item is written without error, and its own outcome does not
    // affect the result.
    if (error == 0) ExportToExchangeFile(itemName.c_str(), folderName.c_str(), kSheetExportKind);
    else file.ReportError();
  } else {
    return 1;
  }
  // Drawn even after an error, because a failed read comes after the sheet was already cleared.
  Invalidate();
  Draw();
  if (error != 0) return 1;
  spreadsheetItemName_ = itemName;
  spreadsheetFolderName_ = folderName;
  return 0;
}
