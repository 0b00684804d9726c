// The spreadsheet's undo record: a snapshot of the document taken before an
// edit (sharing the document's cells); undoing exchanges the snapshot and
// the document, so that undoing again redoes, and leaves every cell Dirty.
#pragma once

#include <memory>

#include "framework/qv_undo_thing.h"
#include "sheet/model/sheet_document.h"

// The memory check before a snapshot (the framework's heap check): the
// default always passes; tests install a failing one.
using SheetMemoryCheckFn = bool (*)();
void SetSheetMemoryCheck(SheetMemoryCheckFn check);

class QVSpreadSheetUndoThing : public QVUndoThing {
 public:
  explicit QVSpreadSheetUndoThing(QVSpreadSheetDocument* document);
  // False when no snapshot could be taken (the edit is then skipped).
  bool Take();
  void Undo() override;
  bool IsOwnedElsewhere() const override { return false; }
  void OnDiscard() override { snapshot_.reset(); }
  bool HasSnapshot() const { return snapshot_ != nullptr; }

 private:
  QVSpreadSheetDocument* document_;
  std::unique_ptr<QVSpreadSheetDocument> snapshot_;
};

// Before an edit: a record of the sheet made the frame's current one (with
// no frame the caller keeps it through *made when given, else it is
// dropped). False when memory is short: the edit is then skipped.
bool PushUndo(QVSpreadSheetDocument* sheet, std::unique_ptr<QVSpreadSheetUndoThing>* made = nullptr);
