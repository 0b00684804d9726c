// The sheet item protocol of the Spreadsheet's module window: the sheet
// saved into its item when the window closes (only when it changed), read
// back when the window starts (a file another application left pending
// first), with the room check before a load.
#include <cstdint>

#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/documents/kept_document_room.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/spreadsheet_factory.h"
#include "storage/hooks/break_suppress.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

QVFileSignature SheetSignature() { return QVFileSignature("Spreadsheet", "Sheet", 1, 0); }

constexpr uint32_t kRoomMargin = 2048;

uint32_t ItemSize(const char* folder, const char* item) {
  uint32_t size = 0;
  if (McsFindItem(folder, item, nullptr, nullptr, nullptr, &size) != 0) return 0;
  return size;
}

}  // namespace

int32_t SpreadSheetModuleWindow::SaveState() {
  // Saving is never cut short by Break.
  BreakSuppressScope noBreak;
  int32_t error = 0;
  QVSpreadSheetDocument* doc = Sheet();
  // What was made over a kept sheet left unread cannot be saved: the exit
  // warning says so.
  if (closed_ == 0 && keptSheetUnread_ && doc != nullptr && doc->Modified()) error = kKeptDocumentUnsavedCode;
  if (closed_ == 0 && !keptSheetUnread_ && doc != nullptr && doc->Modified() && !sheetItem_.empty() &&
      !sheetFolder_.empty()) {
    const bool content = doc->Modified2();
    QVWriteMCSFile file(sheetItem_.c_str(), sheetFolder_.c_str(), kSheetItemType);
    McsUnlockItem(sheetFolder_.c_str(), sheetItem_.c_str());
    WriteSheet(file);
    error = file.GetError();
    // Writing the sheet clears its mark; a failed save keeps it, so that the
    // next save tries again.
    doc->SetModifiedMarks(error != 0, content);
  }
  if (grid_ != nullptr) grid_->SaveOptions();
  return error;
}

void SpreadSheetModuleWindow::WriteSheet(QVWriteFile& file) {
  // The sizing pass, then the item made with the counted size and written.
  const bool sizing = !file.IsWriterOpen();
  SheetSignature().Write(file);
  file.WriteObject(Sheet());
  if (!sizing) return;
  file.Open();
  if (!file.IsWriterOpen()) return;
  SheetSignature().Write(file);
  file.WriteObject(Sheet());
  file.CloseItem();
}

void SpreadSheetModuleWindow::ReadSheet(QVReadFile& file) {
  file.AddFactory(new SpreadSheetFactory);
  if (file.IsOk() && file.ItemExists() != 0) {
    // What the load may use: the free bytes and the sheet's own items.
    const uint64_t room = static_cast<uint64_t>(McsGetFreeBytes(nullptr)) +
                          ItemSize(kSheetFolderName, kSheetItemName) + ItemSize(kSheetFolderName, kSheetLoadName);
    const uint64_t size = file.GetSize();
    uint8_t warning = 0;
    if (room < size) warning = 1;
    else if (!(room >= kRoomMargin && size <= room - kRoomMargin)) warning = 2;
    if (warning != 0) {
      PegScreen* screen = PegGetScreen();
      if (screen == nullptr || screen->DrawNesting() == 0) ShowMemoryWarning(warning);
      else memoryWarning_ = warning;
    }
  }
  SheetSignature().Read(file);
  QVSpreadSheetDocument* read = nullptr;
  if (file.IsOk()) {
    ResetEditing();
    file.Reacquire();
    SetDocument(new QVSpreadSheetDocument(1, 1));
    read = file.ReadObjectOf<QVSpreadSheetDocument>();
  }
  if (file.IsOk() && read != nullptr) {
    SetDocument(read);
  } else {
    delete read;
    if (!file.IsOk()) file.ReportError();
  }
}

void SpreadSheetModuleWindow::LoadStartupSheet() {
  QVMainFrame* frame = Frame();
  if (frame != nullptr && frame->UndoOwner() == this) frame->SetUndoRecord(nullptr);
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingItem = PegGetPendingFileSecond();
  if (pendingFolder != nullptr && pendingItem != nullptr && *pendingItem != '\0') {
    QVReadMCSFile file(pendingItem, pendingFolder, kSheetItemType);
    PegSetPendingFile(nullptr, nullptr);
    if (file.ItemExists() != 0) ReadSheet(file);
    if (grid_ != nullptr) grid_->LoadOptions();
    return;
  }
  if (!sheetItem_.empty() && !sheetFolder_.empty()) {
    QVReadMCSFile file(sheetItem_.c_str(), sheetFolder_.c_str(), kSheetItemType);
    McsUnlockItem(sheetFolder_.c_str(), sheetItem_.c_str());
    if (persistent_ != 0 && file.ItemExists() != 0) {
      // Consumed while it loads: a sheet that cannot be read is not
      // offered again. One that main memory has no room to rename (the
      // rename copies it) stays kept as it is.
      const int32_t renamed = file.RenameTo(kSheetLoadName, kSheetFolderName);
      file.SetError(0);
      if (IsNoRoomCode(renamed)) {
        keptSheetUnread_ = true;
        TellKeptDocumentNoRoom(file);
        if (grid_ != nullptr) grid_->LoadOptions();
        return;
      }
      ReadSheet(file);
      const bool loaded = file.IsOk() != 0;
      file.SetError(0);
      McsUnlockItem(kSheetFolderName, kSheetLoadName);
      // A loaded sheet goes back under its own name and stays kept until
      // the sheet that replaces it is written when the window closes, so
      // that leaving without saving (no room for the new one) keeps the
      // last one saved; a damaged one is consumed.
      if (loaded &&
          McsMoveItem(kSheetFolderName, kSheetLoadName, sheetFolder_.c_str(), sheetItem_.c_str()) == kMcsOk) {
        if (QVSpreadSheetDocument* doc = Sheet()) doc->SetModifiedMarks(true, true);
        if (grid_ != nullptr) grid_->LoadOptions();
        return;
      }
      file.DeleteItem();
      file.SetNames(kSheetLoadName, kSheetFolderName);
      file.SetError(0);
      McsUnlockItem(kSheetFolderName, kSheetLoadName);
      file.DeleteItem();
      // A loaded sheet is written back when the window closes.
      if (loaded) {
        if (QVSpreadSheetDocument* doc = Sheet()) doc->SetModifiedMarks(true, true);
      }
    } else if (persistent_ == 0 && file.ItemExists() != 0) {
      ReadSheet(file);
    }
  }
  if (grid_ != nullptr) grid_->LoadOptions();
}
