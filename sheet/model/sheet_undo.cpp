#include "sheet/model/sheet_undo.h"

#include <new>

QVSpreadSheetUndoThing::QVSpreadSheetUndoThing(QVSpreadSheetDocument* document) : document_(document) {}

bool QVSpreadSheetUndoThing::Take() {
  std::unique_ptr<QVSpreadSheetDocument> copy(new (std::nothrow) QVSpreadSheetDocument(0, 0));
  if (copy == nullptr || !copy->CopyFrom(*document_)) return false;
  snapshot_ = std::move(copy);
  return true;
}

void QVSpreadSheetUndoThing::Undo() {
  if (snapshot_ == nullptr) return;
  document_->SwapContents(*snapshot_);
  document_->MarkAllDirty();
  document_->SetNeedsRecalculation(true);
}
