// The Picture Plot document: its writer and reader (the signature, the
// sheet object, the picture path, the display setting, the plotted rows,
// the plot colour, the times, a reserved word, the view window and the five
// graph formulas), the save at close and the restore at start, and the
// plain-spreadsheet form that Open and Save Spreadsheet share.
#include <cstring>
#include <string>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/documents/kept_document_room.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/hooks/break_suppress.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr int32_t kPlainLastRow = 999;
constexpr int16_t kPlainLastColumn = 64;
constexpr int32_t kReenteredRows = 50;

}  // namespace

void PicturePlotModuleWindow::ReadStoredFunctions(StoredFunction (&functions)[5]) const {
  for (int32_t i = 0; i < 5; ++i) {
    if (ReadStoredFunction(i + 1, &functions[i]) == 0) functions[i].text.clear();
  }
}

void PicturePlotModuleWindow::WriteDocument(QVWriteFile& file, bool plain) {
  PictDocumentRecord record;
  record.sheet = Sheet();
  QVSpreadSheetDocument copy(1, 1);
  if (plain && record.sheet != nullptr) {
    // A plain sheet: x and y of the table's rows.
    SheetRange range{};
    range.row1 = 1;
    range.col1 = 1;
    range.row2 = static_cast<int16_t>(rowCount_);
    range.col2 = 2;
    copy.CopyRangeFrom(*record.sheet, range);
    record.sheet = &copy;
  }
  if (!plain) {
    plottedRows_ = CountPlottedRows();
    record.path = PicturePathText();
    record.geometry = static_cast<uint8_t>(geometryDisplaySetting_);
    record.plotted = static_cast<uint8_t>(plottedRows_);
    record.colour = plotColour_;
    record.start = timeStart_;
    record.step = timeStep_;
    record.view = viewWindow_;
    ReadStoredFunctions(record.functions);
  }
  // The sizing pass, then the item made with the counted size and written.
  const bool sizing = !file.IsWriterOpen();
  WritePictDocument(file, record, plain);
  if (!sizing) return;
  file.Open();
  if (!file.IsWriterOpen()) return;
  WritePictDocument(file, record, plain);
  file.CloseItem();
}

void PicturePlotModuleWindow::RestoreStoredFunctions(const StoredFunction (&functions)[5]) const {
  for (int32_t i = 0; i < 5; ++i) {
    if (functions[i].text.empty()) continue;
    const std::string name = "py" + std::to_string(i + 1);
    uint32_t errorPos = 0;
    // Stored with the name's parameter list (x), as the Graph Editor stores
    // it: without it the store refuses a formula such as a·x+b.
    const char* params = LookupSpecialVarName(name.c_str());
    StoreTokenisedText("system", name.c_str(), functions[i].text.c_str(), params != nullptr ? params : "",
                       functions[i].attributes, &errorPos);
  }
}

void PicturePlotModuleWindow::TrimPlainSheet() {
  // A plain sheet keeps only x and y of the table's rows.
  QVSpreadSheetDocument* doc = Sheet();
  if (doc == nullptr) return;
  for (int32_t row = 1; row <= kPlainLastRow; ++row) {
    for (int16_t column = 1; column <= kPlainLastColumn; ++column) {
      if ((column >= 3 || row > rowCount_) && doc->CellAt(row, column) != nullptr) doc->SetCellAt(row, column, nullptr);
    }
  }
  doc->UpdateExtents();
  // Every kept cell entered again from its text, as typed.
  for (int32_t row = 1; row <= kReenteredRows; ++row) {
    for (int16_t column = 1; column <= 3; ++column) {
      SheetDataCell* cell = doc->DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      const std::string text = cell->EditText();
      doc->SetTextAt(text.c_str(), row, column, 2);
    }
  }
  FillTimeColumn();
}

int32_t PicturePlotModuleWindow::SpreadSheetFactory(QVReadFile& file, bool plain) {
  ResetPicturePlotState();
  if (!file.IsOk() || file.ItemExists() == 0) return file.GetError();
  PictDocumentRecord record;
  if (ReadPictDocument(file, plain, &record) != 0) {
    file.ReportError();
    return file.GetError() != 0 ? file.GetError() : 1;
  }
  SetDocument(record.sheet);
  if (plain) {
    TrimPlainSheet();
  } else {
    SetPicturePathText(record.path);
    picturePresent_ = record.path.empty() ? 0 : 1;
    geometryDisplaySetting_ = record.geometry;
    plottedRows_ = record.plotted;
    plotColour_ = record.colour;
    timeStart_ = record.start;
    timeStep_ = record.step;
    viewWindow_ = record.view;
    RestoreStoredFunctions(record.functions);
  }
  SelectDataRange();
  return 0;
}

int32_t PicturePlotModuleWindow::SaveDocument() {
  BreakSuppressScope noBreak;
  int32_t error = 0;
  QVSpreadSheetDocument* doc = Sheet();
  // What was made over a kept document left unread cannot be saved: the
  // exit warning says so.
  if (closing_ == 0 && keptDocumentUnread_ && doc != nullptr && doc->Modified()) error = kKeptDocumentUnsavedCode;
  if (closing_ == 0 && !keptDocumentUnread_ && doc != nullptr && doc->Modified() && !documentItemName_.empty() &&
      !documentFolderName_.empty()) {
    const bool content = doc->Modified2();
    QVWriteMCSFile file(documentItemName_.c_str(), documentFolderName_.c_str(), kPictDocumentType);
    McsUnlockItem(documentFolderName_.c_str(), documentItemName_.c_str());
    WriteDocument(file, false);
    error = file.GetError();
    // Writing the sheet clears its mark; a failed save keeps it, so that
    // the next save tries again.
    doc->SetModifiedMarks(error != 0, content);
  }
  return error;
}

void PicturePlotModuleWindow::RestoreDocument() {
  QVMainFrame* frame = Frame();
  if (frame != nullptr && frame->UndoOwner() == this) frame->SetUndoRecord(nullptr);
  for (int32_t i = 1; i <= 5; ++i) McsDeleteItem("system", ("py" + std::to_string(i)).c_str());
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingItem = PegGetPendingFileSecond();
  if (pendingFolder != nullptr && pendingItem != nullptr && *pendingItem != '\0') {
    QVReadMCSFile file(pendingItem, pendingFolder, kPictDocumentType);
    PegSetPendingFile(nullptr, nullptr);
    if (file.ItemExists() != 0) SpreadSheetFactory(file, false);
    return;
  }
  if (documentItemName_.empty() || documentFolderName_.empty()) return;
  const std::string item = documentItemName_;
  const std::string folder = documentFolderName_;
  QVReadMCSFile file(item.c_str(), folder.c_str(), kPictDocumentType);
  McsUnlockItem(folder.c_str(), item.c_str());
  if (file.ItemExists() == 0) return;
  if (loadSaved_ == 0) {
    if (SpreadSheetFactory(file, false) == 0) {
      if (QVSpreadSheetDocument* doc = Sheet()) doc->SetModifiedMarks(true, true);
    }
    return;
  }
  // While it is read the document is "PPLoad"; it goes only once it has
  // been read, and a document that cannot be read keeps its own name (its
  // error shows again at the next start).
  McsUnlockItem(kPictSaveFolder, kPictLoadName);
  McsDeleteItem(kPictSaveFolder, kPictLoadName);
  const int32_t renameCode = file.RenameTo(kPictLoadName, kPictSaveFolder);
  const bool renamed = renameCode == 0;
  file.SetError(0);
  // The rename copies the item: without room for the copy the document is
  // not read and stays kept as it is.
  if (IsNoRoomCode(renameCode)) {
    keptDocumentUnread_ = true;
    TellKeptDocumentNoRoom(file);
    return;
  }
  const int32_t code = SpreadSheetFactory(file, false);
  if (!renamed) {
    if (code == 0) {
      if (QVSpreadSheetDocument* doc = Sheet()) doc->SetModifiedMarks(true, true);
    }
    return;
  }
  if (code == 0) {
    // Back under its own name: it stays kept until the document that
    // replaces it is written at close, so that leaving without saving (no
    // room for the new one) keeps the last one saved.
    McsUnlockItem(kPictSaveFolder, kPictLoadName);
    if (McsMoveItem(kPictSaveFolder, kPictLoadName, folder.c_str(), item.c_str()) != kMcsOk)
      McsDeleteItem(kPictSaveFolder, kPictLoadName);
    if (QVSpreadSheetDocument* doc = Sheet()) doc->SetModifiedMarks(true, true);
  } else {
    McsMoveItem(kPictSaveFolder, kPictLoadName, folder.c_str(), item.c_str());
    ResetPicturePlotState();
  }
}
