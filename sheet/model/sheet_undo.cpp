/*
 * Snapshots a sheet before an edit: PushUndo makes a record, Take fills it after the memory check,
 * and Undo swaps it with the live document.
 */
#include "sheet/model/sheet_undo.h"

#include <new>

#include "framework/qv_main_frame.h"

namespace {

bool AlwaysRoom() { return true; }
SheetMemoryCheckFn g_memoryCheck = AlwaysRoom;

}  // namespace

void SetSheetMemoryCheck(SheetMemoryCheckFn check) { g_memoryCheck = check != nullptr ? check : AlwaysRoom; }

QVSpreadSheetUndoThing::QVSpreadSheetUndoThing(QVSpreadSheetDocument* document) : document_(document) {}

bool QVSpreadSheetUndoThing::Take() {
  if (!g_memoryCheck()) return false;
  std::unique_ptr<QVSpreadSheetDocument> copy(new (std::nothrow) QVSpreadSheetDocument(0, 0));
  if (copy == nullptr || !copy->CopyFrom(*document_)) return false;
  // Assigned only once the copy is complete, so a failed Take leaves an earlier snapshot as it
  // was.
  snapshot_ = std::move(copy);
  return true;
}

void QVSpreadSheetUndoThing::Undo() {
  if (snapshot_ == nullptr) return;
  document_->SwapContents(*snapshot_);
  document_->MarkAllDirty();
  document_->SetNeedsRecalculation(true);
  document_->MarkChanged();
}

bool PushUndo(QVSpreadSheetDocument* sheet, std::unique_ptr<QVSpreadSheetUndoThing>* made) {
  auto record = std::make_unique<QVSpreadSheetUndoThing>(sheet);
  if (!record->Take()) return false;
  if (GetMainFrame() != nullptr) {
    // Ownership is given up here, so the record is not freed when this function returns.
    record.release()->MakeCurrent();
  } else if (made != nullptr) {
    *made = std::move(record);
  }
  return true;
}
